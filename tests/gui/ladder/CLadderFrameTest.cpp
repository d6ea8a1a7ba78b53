/*
 * Drives a real ladder frame over an in-memory program and checks what a user would see: status
 * panes, tool bar actions, coil colour and the input tool window. Each test gets its own program
 * and frame, and acts through command numbers, triggered actions or mouse clicks. Simulation tests
 * start a run with a command and then call the scan timer handler by hand, so the program advances
 * only at chosen points. Results are read back from the widgets, the rendered pixels or the
 * program's state arrays.
 */
#include "LadderViewProbe.h"

#include <gui/ladder/CLADView.h>
#include <support/TestPaths.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/ladder/CCompareResultDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm::tests {
namespace {

using gui::CLadderFrame;

class CLadderFrameTest : public ::testing::Test {
 protected:
  // The frame receives a getter rather than a pointer, and the getter reads m_program through
  // this. m_program must stay declared before m_frame: it is then built first and destroyed last,
  // so the frame never outlives its program.
  CLadderFrameTest() : m_program(MakeProgram()), m_frame([this] { return m_program.get(); }) {}

  static std::unique_ptr<CLADProgram> MakeProgram() {
    // This global outlives a single test, so it is reset before each program is built.
    g_pFontFile = nullptr;
    return std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
  }

  /// Line 0: I01 drives Q01.
  void PlaceInputDrivesOutput() {
    PlaceRung(*m_program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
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
    // Labels and spacing differ per pane: pane 1 turns "Run" into " Status:Run", pane 2 adds only
    // a leading space, and pane 4 adds "ID:" with no space. The initial texts are spaced
    // differently again, as in "Status: Stop".
    m_frame.SetStatusPane(c.pane, c.text);
    EXPECT_EQ(m_frame.StatusPaneText(c.pane).toStdString(), c.shown) << c.pane;
  }
  m_frame.SetStatusPane(5, "x");  // no such pane: nothing changes
  EXPECT_EQ(m_frame.StatusPaneText(5), QString());
}

TEST_F(CLadderFrameTest, testCommandsRouteAndSaveDoesNothing) {
  EXPECT_TRUE(m_frame.ExecuteCommand(57603));
  // The result tells whether the number was routed, not whether anything happened: an unknown
  // number gives false, while the compare below gives true and still opens nothing.
  EXPECT_FALSE(m_frame.ExecuteCommand(12345));
  // Compare without a link does nothing and opens no list.
  EXPECT_TRUE(m_frame.ExecuteCommand(32871));
  EXPECT_EQ(m_frame.CompareResultDlg(), nullptr);
}

TEST_F(CLadderFrameTest, testTheToolBarsArmTheViewsToolsAsTheModelOffersThem) {
  QToolBar* contacts = m_frame.ToolBar(0);
  auto* tool = contacts->findChild<QAction*>(QStringLiteral("cmd32789"));  // I
  ASSERT_NE(tool, nullptr);
  tool->trigger();
  EXPECT_EQ(m_frame.View()->Controller().Tool(), ElemType::I);
  for (int bar = 0; bar < 3; ++bar) {
    for (const ToolBarButton& button : ToolBarButtons(bar)) {
      // Entries with command 0 are skipped; every other entry must have an action named "cmd" plus
      // its number, such as cmd32789.
      if (button.command == 0) continue;
      EXPECT_NE(m_frame.ToolBar(bar)->findChild<QAction*>(QStringLiteral("cmd%1").arg(button.command)), nullptr);
    }
  }
  // J belongs to the current generation only.
  m_program->m_nGeneration = 1;
  // The generation is a plain field, so the frame is told to refresh before the action's enabled
  // state is read.
  m_frame.RefreshStatusBar();
  EXPECT_FALSE(contacts->findChild<QAction*>(QStringLiteral("cmd32859"))->isEnabled());
  // The panel view keeps only the switch back.
  ASSERT_TRUE(m_frame.ExecuteCommand(LadderPanelSwitch::kShowPanel));
  // The pointer found earlier is used again here, so switching views must hide the action, not
  // delete and rebuild it.
  EXPECT_FALSE(tool->isVisible());
  EXPECT_TRUE(contacts->findChild<QAction*>(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowLadder))->isVisible());
}

TEST_F(CLadderFrameTest, testTheSimulatorColoursTheCoilAnInputSwitchesOn) {
  CLADProgram& p = *m_program;
  PlaceInputDrivesOutput();
  m_frame.resize(1000, 700);
  m_frame.show();
  gui::CLADView& view = *m_frame.View();
  view.OnInitialUpdate();
  // The coil rectangle is measured once, when the lambda is created, so size and layout must be
  // settled by then. Each call grabs the viewport anew and counts the pure green pixels inside it.
  const auto green = [&view, coil = FirstCoilRect(view, p)] {
    return PixelsOf(GrabViewport(view), coil, QColor(0, 255, 0));  // the simulator's "on" pen
  };

  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  ASSERT_EQ(p.m_bSimulating, 1);
  EXPECT_EQ(m_frame.StatusPaneText(1).toStdString(), " Status:" + LoadString(61697));
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  EXPECT_EQ(green(), 0);

  // Slots count from zero, so I01 is anI[0]. The coil turns green only after the next scan has
  // evaluated the rung.
  p.m_elemStates.anI[0] = 1;
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  EXPECT_GT(green(), 10);

  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kStop));
  EXPECT_EQ(p.m_bSimulating, 0);
  EXPECT_EQ(green(), 0);
}

TEST_F(CLadderFrameTest, testTheSimulatorOpensTheInputToolWhichDrivesTheProgram) {
  CLADProgram& p = *m_program;
  PlaceInputDrivesOutput();
  // The flag must be set before the run starts, because starting is what opens the tool window.
  p.m_bInputToolOpen = 1;
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  gui::CInputStatusToolDlg& inputs = m_frame.Tools().InputTool();
  ASSERT_TRUE(inputs.isVisible());
  EXPECT_TRUE(m_frame.IsToolWindowVisible(cmd::kInputStatusTool));

  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  EXPECT_EQ(p.m_elemStates.anQ[0], 1);

  // The main frame's tool command hides it; the stop closes the rest and remembers.
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kInputStatusTool));
  EXPECT_FALSE(inputs.isVisible());
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  // The flag began as 1; it ends as 0 because the tool was already hidden when the run stopped.
  EXPECT_EQ(p.m_bInputToolOpen, 0);
}

TEST_F(CLadderFrameTest, testAnInputSwitchedWhilePausedShowsOnItsContactAtOnce) {
  CLADProgram& p = *m_program;
  PlaceInputDrivesOutput();
  p.m_bInputToolOpen = 1;
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kPause));
  QPushButton* i01 = m_frame.Tools().InputTool().Button(gui::CInputStatusToolDlg::Row::I, 0);
  QTest::mouseClick(i01, Qt::LeftButton);
  EXPECT_EQ(p.m_cellState[0][0], 1);  // no scan runs while paused
  QTest::mouseClick(i01, Qt::LeftButton);
  EXPECT_EQ(p.m_cellState[0][0], 0);
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
}

TEST_F(CLadderFrameTest, testTheMarkerButtonsFollowTheGroupListWhenItShrinks) {
  CLADProgram& p = *m_program;
  p.m_bInputToolOpen = 1;
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  gui::CInputStatusToolDlg& inputs = m_frame.Tools().InputTool();
  auto* groups = inputs.findChild<QComboBox*>(QStringLiteral("cbxM"));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->count(), 8);
  groups->setCurrentIndex(6);  // M6x
  p.m_nGeneration = 1;  // now a program of the previous generation: M0x..M3x
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  ASSERT_EQ(groups->count(), 4);
  // Index 6 no longer exists in a list of four, so the selection falls back to the last entry, 3.
  EXPECT_EQ(groups->currentIndex(), 3);
  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::M, 1), Qt::LeftButton);
  // Marker numbers are hexadecimal: group 3 and button 1 give 0x31, which is 49, stored in slot
  // 48. The old group would have hit 0x61, slot 96, which must stay 0.
  EXPECT_EQ(p.m_elemStates.anM[0x31 - 1], 1);  // M31, as the list and the button say
  EXPECT_EQ(p.m_elemStates.anM[0x61 - 1], 0);
  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
}

}  // namespace
}  // namespace qm::tests
