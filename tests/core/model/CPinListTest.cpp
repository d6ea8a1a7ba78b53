#include <core/model/CPinList.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

CPinRecord MakePin(int id, const std::string& owner, Point pos) {
  CPinRecord pin;
  pin.m_nId = id;
  pin.m_strOwner = owner;
  pin.m_ptPos = pos;
  return pin;
}

TEST(CPinListTest, testEmptyListFindsNothingAndStartsIdsAtOne) {
  const CPinList list;
  EXPECT_EQ(list.GetMaxPinId(), 0);
  EXPECT_EQ(list.FindPinAt(0, 0), -1);
}

struct HitCase {
  int x, y;
  int expectedId;
};

class CPinListFindTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(CPinListFindTest, testFindPinAtEdges) {
  CPinList list;
  list.Append(MakePin(7, "B001", {100, 100}));
  list.Append(MakePin(8, "B002", {104, 100}));  // overlaps B001's square: the earlier wins
  list.Append(MakePin(9, "1001", {300, 300}));  // a split point's pin is never found
  EXPECT_EQ(list.FindPinAt(GetParam().x, GetParam().y), GetParam().expectedId);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edges, CPinListFindTest, ::testing::Values(
  HitCase{ 96, 100, 7},   // 4 left: inside
  HitCase{100,  96, 7},   // 4 above: inside
  HitCase{103, 103, 7},   // overlap: the earlier pin
  HitCase{107, 100, 8},   // 7 right of B001 is in B002's square
  HitCase{108, 100, -1},  // 4 right of B002: outside
  HitCase{100, 104, -1},  // 4 below: outside
  HitCase{ 95, 100, -1},
  HitCase{300, 300, -1}));  // split point pin
// clang-format on

TEST(CPinListTest, testErasedIdsComeBackOnlyFromTheTop) {
  CPinList list;
  for (int id = 1; id <= 3; ++id) list.Append(MakePin(id, "B001", {}));
  list.EraseAt(1);  // id 2: a higher id remains
  EXPECT_EQ(list.GetMaxPinId() + 1, 4);
  list.Append(MakePin(4, "B001", {}));
  list.EraseAt(2);  // id 4, the highest: the next pin takes 4 again
  EXPECT_EQ(list.GetMaxPinId() + 1, 4);
  EXPECT_EQ(list.m_nCount, 2);
  EXPECT_EQ(list.IndexOfId(4), -1);
  EXPECT_EQ(list.IndexOfId(3), 1);
}

TEST(CPinListTest, testIndexesFollowAppendEraseAndCopies) {
  CPinList list;
  list.Append(MakePin(1, "A", {}));
  list.Append(MakePin(2, "B", {}));
  EXPECT_EQ(list.IndexOfId(2), 1);  // builds the indexes
  list.Append(MakePin(3, "A", {}));
  EXPECT_EQ(list.IndexesOfOwner("A"), (std::vector<int>{0, 2}));
  list.EraseAt(0);
  EXPECT_EQ(list.IndexOfId(3), 1);
  EXPECT_EQ(list.IndexesOfOwner("A"), (std::vector<int>{1}));

  CPinList copy = list;
  copy.m_aPins[0].m_strSource = "X";
  copy.EraseOwner("A");
  EXPECT_EQ(copy.m_nCount, 1);
  EXPECT_EQ(list.m_nCount, 2);
  EXPECT_EQ(list.m_aPins[0].m_strSource, "");
  EXPECT_EQ(list.IndexOfId(3), 1);
}

}  // namespace
}  // namespace qm::tests
