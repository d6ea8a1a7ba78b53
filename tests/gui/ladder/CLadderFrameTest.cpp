#include <gui/ladder/CLadderFrame.h>
#include <gui/ladder/CompareResultList.h>

#include <core/ladder/LadderFrameTimers.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <QTableWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace qm::tests {
namespace {

using gui::CLadderFrame;

class CLadderFrameTest : public ::testing::Test {
 protected:
  CLadderFrameTest() : m_program(MakeProgram()), m_frame([this] { return m_program.get(); }) {}

  static std::unique_ptr<CLADProgram> MakeProgram() {
    g_pFontFile = nullptr;
    return std::make_unique<CLADProgram>(QM_TEST_DATA_DIR "/../../data/catalogue");
  }

  std::unique_ptr<CLADProgram> m_program;
  CLadderFrame m_frame;
};

TEST_F(CLadderFrameTest, testANewFrameShowsItsFurnitureAndInitialPanes) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(m_frame.ToolBar(i), nullptr);
  EXPECT_EQ(m_frame.StatusPaneText(0), "Ver: *.*");
  EXPECT_EQ(m_frame.StatusPaneText(1), "Status: Stop");
  EXPECT_EQ(m_frame.StatusPaneText(2).toStdString(), LoadString(61590));
  EXPECT_EQ(m_frame.StatusPaneText(3), "Model: QM2-xxxx-x");
  EXPECT_EQ(m_frame.StatusPaneText(4), "ID:01");
  EXPECT_EQ(m_frame.Controller().State(), LadderFrameController::LinkState::kOffline);
}

TEST_F(CLadderFrameTest, testStatusPanesKeepTheirLabels) {
  // clang-format off
  const struct { int pane; const char* text; const char* shown; } cases[] = {
    {0, "3.5B",   " Ver:3.5B"},
    {1, "Run",    " Status:Run"},
    {2, "Online", " Online"},
    {3, "QM3-A",  " Model:QM3-A"},
    {4, "07",     "ID:07"},
  };
  // clang-format on
  for (const auto& c : cases) {
    m_frame.SetStatusPane(c.pane, c.text);
    EXPECT_EQ(m_frame.StatusPaneText(c.pane).toStdString(), c.shown) << c.pane;
  }
  m_frame.SetStatusPane(5, "x");  // no such pane: nothing changes
  EXPECT_EQ(m_frame.StatusPaneText(5), QString());
}

TEST_F(CLadderFrameTest, testCommandsRouteAndSaveDoesNothing) {
  EXPECT_TRUE(m_frame.ExecuteCommand(57603));
  EXPECT_FALSE(m_frame.ExecuteCommand(12345));
  // Compare without a link does nothing and opens no list.
  EXPECT_TRUE(m_frame.ExecuteCommand(32871));
  EXPECT_EQ(m_frame.CompareList(), nullptr);
}

TEST(CompareResultListTest, testRowsFollowTheDifferences) {
  gui::CompareResultList list;
  ASSERT_EQ(list.Table()->rowCount(), 1);
  EXPECT_EQ(list.Table()->item(0, 1)->text().toStdString(), LoadString(61726));

  list.SetDifferences({{5, 3, CompareKind::kParameter}, {5, 1, CompareKind::kLink}});
  ASSERT_EQ(list.Table()->rowCount(), 2);
  EXPECT_EQ(list.Table()->item(0, 0)->text(), "001");
  EXPECT_EQ(list.Table()->item(0, 1)->text(), "006");
  EXPECT_EQ(list.Table()->item(0, 2)->text().toStdString(), LoadString(61714));
  EXPECT_EQ(list.Table()->item(1, 2)->text().toStdString(), LoadString(61715));
  const auto mark = list.Model().MarkOf(1);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->markColumn, 3);  // the link column of grid column 1
}

}  // namespace
}  // namespace qm::tests
