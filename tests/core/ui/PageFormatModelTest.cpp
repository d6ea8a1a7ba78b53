#include <core/ui/PageFormatModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(PageFormatModelTest, testChoicesTooSmallForTheBlocksAreCaught) {
  PageFormatModel model;
  model.Load(1, 3, 6);  // largest page cell 6, 3 columns: 2 rows needed
  EXPECT_TRUE(model.RowsFit(1));
  EXPECT_FALSE(model.RowsFit(0));
  EXPECT_EQ(model.RowsFallback(), 1);
  model.Load(4, 3, 6);
  EXPECT_EQ(model.RowsFallback(), 3);  // the rows it opened with are more
  EXPECT_TRUE(model.ColumnsFit(0));
  model.Load(1, 0, 6);  // a bad count is taken as 1
  EXPECT_EQ(model.m_nColumns, 1);
  int rows = 1, columns = 1;
  model.Store(7, -1, rows, columns);
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(columns, 1);
}

}  // namespace
}  // namespace qm::tests
