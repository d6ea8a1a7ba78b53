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
#include <core/ladder/LadderGeometry.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>

#include <QAction>
#include <QImage>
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
  CLadderFrameTest() : m_program(MakeProgram()), m_frame([this] { return m_program.get(); }) {}

  static std::unique_ptr<CLADProgram> MakeProgram() {
    g_pFontFile = nullptr;
    return std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
  }

  /// Line 0: I01 drives Q01.
  void PlaceInputDrivesOutput() {
    CLADProgram& p = *m_program;
    const auto put = [&p](int column, const LadderCell& cell) {
      std::copy(cell.begin(), cell.end(), p.m_grid.begin() + p.LineOffset(0) + 4 * column);
    };
    put(0, ContactCell('I', 1, false, kConnectorNext));
    put(1, {'-', ' ', ' ', kConnectorNext});
    put(2, {'-', ' ', ' ', kConnectorNext});
    put(3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    p.CollectUsedOperands();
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
      if (button.command == 0) continue;
      EXPECT_NE(m_frame.ToolBar(bar)->findChild<QAction*>(QStringLiteral("cmd%1").arg(button.command)), nullptr);
    }
  }
  // J belongs to the current generation only.
  m_program->m_nGeneration = 1;
  m_frame.RefreshStatusBar();
  EXPECT_FALSE(contacts->findChild<QAction*>(QStringLiteral("cmd32859"))->isEnabled());
  // The panel view keeps only the switch back.
  ASSERT_TRUE(m_frame.ExecuteCommand(LadderPanelSwitch::kShowPanel));
  EXPECT_FALSE(tool->isVisible());
  EXPECT_TRUE(contacts->findChild<QAction*>(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowLadder))->isVisible());
}

/// Green pixels (the simulator's "on" pen) inside a rectangle of an image.
int GreenPixels(const QImage& image, const Rect& r) {
  int count = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x) {
      if (image.pixelColor(x, y) == QColor(0, 255, 0)) ++count;
    }
  }
  return count;
}

TEST_F(CLadderFrameTest, testTheSimulatorColoursTheCoilAnInputSwitchesOn) {
  CLADProgram& p = *m_program;
  PlaceInputDrivesOutput();
  m_frame.resize(1000, 700);
  m_frame.show();
  gui::CLADView& view = *m_frame.View();
  view.OnInitialUpdate();
  const auto grab = [&view] { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const LadderGeometry geo = LadderGeometry::ForProgram(p, view.ViewState().m_rcView);
  const Rect coil = geo.cellRect({2 * geo.contactCells(), 0});

  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kSimulator));
  ASSERT_EQ(p.m_bSimulating, 1);
  EXPECT_EQ(m_frame.StatusPaneText(1).toStdString(), " Status:" + LoadString(61697));
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  EXPECT_EQ(GreenPixels(grab(), coil), 0);

  p.m_elemStates.anI[0] = 1;
  m_frame.Controller().OnTimer(FrameTimer::kScan);
  const QImage on = grab();
  EXPECT_GT(GreenPixels(on, coil), 10);

  ASSERT_TRUE(m_frame.ExecuteCommand(cmd::kStop));
  EXPECT_EQ(p.m_bSimulating, 0);
  EXPECT_EQ(GreenPixels(grab(), coil), 0);
}

TEST_F(CLadderFrameTest, testTheSimulatorOpensTheInputToolWhichDrivesTheProgram) {
  CLADProgram& p = *m_program;
  PlaceInputDrivesOutput();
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
  EXPECT_EQ(p.m_bInputToolOpen, 0);
}

}  // namespace
}  // namespace qm::tests
