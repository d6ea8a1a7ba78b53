#include <core/ui/CommentLinesModel.h>

#include <gtest/gtest.h>

#include <cstring>

namespace qm::tests {
namespace {

TEST(CommentLinesModelTest, testALineTooLongKeepsItsPreviousText) {
  CommentRow row{};
  std::strcpy(row[1].data(), "pump start");
  CommentLinesModel model(row);
  EXPECT_EQ(model.Line(1), "pump start");
  EXPECT_EQ(model.Change(1, std::string(51, 'x')), std::string(51, 'x'));
  EXPECT_EQ(model.Change(1, std::string(52, 'y')), std::string(51, 'x'));
  EXPECT_EQ(model.Change(2, std::string(200, 'z')), "");  // a long paste leaves the line as it was
  EXPECT_EQ(model.Change(4, "out of range"), "");
  const CommentRow back = model.ToRow();
  EXPECT_EQ(std::string(back[1].data()), std::string(51, 'x'));
  EXPECT_EQ(back[1][51], '\0');
}

}  // namespace
}  // namespace qm::tests
