#include <core/ui/ListCellNavigation.h>

#include <gtest/gtest.h>

#include <optional>

namespace qm::tests {
namespace {

TEST(ListCellNavigationTest, cellEditTargets) {
  struct Row {
    ListNavKey key;
    ListCell at;
    std::optional<ListCell> target;
  };
  constexpr int kRows = 20;
  constexpr int kPerPage = 8;
  // clang-format off
  const Row rows[] = {
      {ListNavKey::Tab,      {3, 0}, ListCell{3, 1}},
      {ListNavKey::Tab,      {3, 4}, ListCell{4, 0}},   // which the list refuses
      {ListNavKey::BackTab,  {3, 5}, ListCell{3, 4}},
      {ListNavKey::BackTab,  {3, 0}, ListCell{2, 2}},
      {ListNavKey::BackTab,  {0, 0}, std::nullopt},
      {ListNavKey::Enter,    {3, 2}, ListCell{4, 0}},
      {ListNavKey::Up,       {0, 2}, std::nullopt},
      {ListNavKey::Up,       {3, 2}, ListCell{2, 2}},
      {ListNavKey::Down,     {3, 2}, ListCell{4, 2}},
      {ListNavKey::FirstRow, {9, 2}, ListCell{0, 2}},
      {ListNavKey::LastRow,  {3, 2}, ListCell{19, 2}},
      {ListNavKey::PageUp,   {9, 2}, ListCell{1, 2}},
      {ListNavKey::PageUp,   {8, 2}, ListCell{0, 2}},
      {ListNavKey::PageDown, {3, 2}, ListCell{11, 2}},
      {ListNavKey::PageDown, {15, 2}, ListCell{19, 2}}};
  // clang-format on
  for (const Row& r : rows) {
    EXPECT_EQ(ListCellNavigation::cellEditTarget(r.key, r.at, kRows, kPerPage), r.target)
        << static_cast<int>(r.key) << " at " << r.at.row << "," << r.at.column;
  }
  EXPECT_EQ(ListCellNavigation::listEditTarget(ListNavKey::Tab, {3, 3}, kRows), std::nullopt);
}

}  // namespace
}  // namespace qm::tests
