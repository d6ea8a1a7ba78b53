// What the FBD window keeps of a program while stations are switched, the
// relay's program is read, blocks are deleted under the panel, the window
// closes during a Read and the project waits for one: the main window as the
// application makes it, over FBD stations of a real project.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/TransferGuard.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdDevicePanel.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/model/CDR.h>
#include <core/model/CModelType.h>
#include <core/platform/StringTable.h>
#include <gui/tools/CSymbolGridDlg.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>
#include <support/SimulatedRelay.h>
#include <support/TransferableFbdProgram.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace qm::tests {
namespace {

/// A program of the filled program's model with only I01 and Q01.
std::unique_ptr<CFBDProgram> MakeTwoBlockFbdProgram(const std::string& folder) {
  auto program = FbdStationWindow::MakeEmptyFbdProgram(folder);
  AddFbdBlock(*program, 2, "I01", {40, 40}).m_strLabel2 = "start";
  AddFbdBlock(*program, 5, "Q01", {340, 40}).m_strLabel2 = "lamp";
  return program;
}

class FbdStationLifetimeTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// The filled program as station 1, the two-block one as station 2.
  void OpenTwoStations() { OpenFbdStations({nullptr, MakeTwoBlockFbdProgram}); }
  void ChooseStation(int station) {
    ASSERT_TRUE(frame->SelectStation(station)) << prompts.messages.join(QLatin1Char('|')).toStdString();
    BindFbd();
  }
  bool Enabled(int id) {
    frame->UpdateCommandUi();
    return frame->Action(id)->isEnabled();
  }
  void ClickOn(const std::string& block) {
    const CItemBase* item = fbdProgram->BlockNamed(block);
    ASSERT_NE(item, nullptr);
    const Size size = item->Footprint();
    const QPoint at = fbdView->ToViewport({item->m_ptPos.x + size.width / 2, item->m_ptPos.y + size.height / 2});
    QTest::mouseMove(fbdView->viewport(), at);
    QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
  }
  /// The linked relay's image holds the transferable program.
  void FillRelayImage(SimulatedFbdImage& image) {
    ASSERT_EQ(fbdProgram->m_bLinked, 1);
    AnswerWithProgram(image, *MakeTransferableFbdProgram(appDir.path()));
    frame->GetDocument()->SetModifiedFlag(false);
  }
  /// Symbol opens the grid and "pump" is typed into the first row's label,
  /// committed when `commit`; null when the grid did not open.
  QPointer<gui::CSymbolGridDlg> TypeIntoSymbolGrid(bool commit = true) {
    RunCommand(cmd::kSymbol);
    QPointer<gui::CSymbolGridDlg> grid = fbd->SymbolGrid();
    if (grid.isNull()) return grid;
    grid->OnDblClickGrid(0, 1);
    grid->m_edtCell->setText(QStringLiteral("pump"));
    if (commit) grid->CommitCellEdit();
    return grid;
  }
  /// Read runs on the worker, which waits for a reply the relay holds back.
  void StartHeldRead(SimulatedRelay& relay) {
    fbdProgram->m_port.setReplyTimeout(300);
    RunCommand(cmd::kRead);
    ASSERT_EQ(fbdProgram->m_bReadBusy, 1);
    const int before = relay.FrameCount();
    relay.Inject({RelayFault::kLate, "", 0, -1, '1', std::chrono::milliseconds(5000)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fbd->ReadCommand().IsRunning() && relay.FrameCount() > before; }, 5000));
  }
};

TEST_F(FbdStationLifetimeTest, testAnotherStationStartsWithNothingSelected) {
  OpenTwoStations();
  const int firstBlocks = fbdProgram->m_Blocks.GetCount();
  ASSERT_GT(firstBlocks, 2);
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(fbdView->Controller().m_nSelBlocks, firstBlocks);

  ChooseStation(1);
  ASSERT_EQ(fbdProgram->m_Blocks.GetCount(), 2);
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 0);
  EXPECT_FALSE(Enabled(cmd::kDelete));
  EXPECT_FALSE(Enabled(cmd::kCopy));
  EXPECT_TRUE(fbdView->Controller().m_dqSelBlocks.empty());
  // A press on a block selects it alone, and Delete takes it alone: nothing of
  // the first station's selection goes with it.
  ClickOn("Q01");
  EXPECT_EQ(fbdView->Controller().m_nSelBlocks, 1);
  ASSERT_NE(fbdProgram->BlockNamed("Q01"), nullptr);
  EXPECT_EQ(fbdProgram->BlockNamed("Q01")->m_bSelected, 1);
  EXPECT_EQ(fbdProgram->BlockNamed("I01")->m_bSelected, 0);
  ASSERT_TRUE(Enabled(cmd::kDelete));
  RunCommand(cmd::kDelete);
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), 1);
  EXPECT_NE(fbdProgram->BlockNamed("I01"), nullptr);

  // Back on the first station nothing is selected either, and Delete stays off.
  ChooseStation(0);
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 0);
  EXPECT_FALSE(Enabled(cmd::kDelete));
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_EQ(block->m_bSelected, 0) << block->m_strName;
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), firstBlocks);
}

TEST_F(FbdStationLifetimeTest, testTheSymbolGridAsksAndClosesWhenAnotherStationIsChosen) {
  RecordingUiHost host;
  for (const bool apply : {false, true}) {
    SCOPED_TRACE(apply ? "Yes" : "No");
    host.SetAnswer(apply);
    OpenTwoStations();
    QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid(false);
    ASSERT_FALSE(grid.isNull());
    frame->GetDocument()->SetModifiedFlag(false);  // opening the grid marked it
    ASSERT_TRUE(grid->m_edtCell->isVisible());
    const std::string name = grid->m_grid->item(0, 0)->text().toStdString();
    CFBDProgram* first = fbdProgram;
    const std::string label = first->BlockNamed(name)->m_strLabel2;
    const std::size_t asked = host.Questions().size();

    ChooseStation(1);
    EXPECT_EQ(host.Questions().size(), asked + 1);
    EXPECT_TRUE(grid.isNull());
    EXPECT_EQ(fbd->SymbolGrid(), nullptr);
    EXPECT_EQ(first->BlockNamed(name)->m_strLabel2, apply ? "pump" : label);
    EXPECT_EQ(frame->GetDocument()->IsModified(), apply);
    // The station shown now got nothing of it.
    EXPECT_EQ(fbdProgram->BlockNamed("I01")->m_strLabel2, "start");
    EXPECT_EQ(fbdProgram->BlockNamed("Q01")->m_strLabel2, "lamp");
  }
}

// The window's close box: the program stays in the project, so a symbol being
// typed into the grid is offered to it as on a station switch.
TEST_F(FbdStationLifetimeTest, testClosingTheWindowAsksAboutASymbolBeingTyped) {
  RecordingUiHost host;
  for (const bool apply : {false, true}) {
    SCOPED_TRACE(apply ? "Yes" : "No");
    host.SetAnswer(apply);
    OpenFbdProject(MakeTwoBlockFbdProgram);
    QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid(false);
    ASSERT_FALSE(grid.isNull());
    ASSERT_TRUE(grid->m_edtCell->isVisible());
    frame->GetDocument()->SetModifiedFlag(false);  // opening the grid marked it
    const std::string name = grid->m_grid->item(0, 0)->text().toStdString();
    CFBDProgram* shown = fbdProgram;
    const std::string label = shown->BlockNamed(name)->m_strLabel2;
    const std::size_t asked = host.Questions().size();

    ASSERT_TRUE(fbd->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.Questions().size(), asked + 1);
    EXPECT_TRUE(grid.isNull());
    EXPECT_EQ(shown->BlockNamed(name)->m_strLabel2, apply ? "pump" : label);
    EXPECT_EQ(frame->GetDocument()->IsModified(), apply);
  }
}

TEST_F(FbdStationLifetimeTest, testSelectModelClosesTheSymbolGridOnlyWhenAModelIsChosen) {
  RecordingUiHost host;
  OpenFbdProject(MakeTwoBlockFbdProgram);
  QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid();
  ASSERT_FALSE(grid.isNull());
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "OK" : "Cancel");
    prompts.dialogs.push_back([chosen](QDialog& dialog) {
      auto* models = dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"));
      EXPECT_GT(models->count(), 0);
      models->setCurrentIndex(0);
      return chosen;
    });
    RunCommand(cmd::kSelectModel);
    EXPECT_EQ(grid.isNull(), chosen);
    EXPECT_EQ(host.Questions().size(), chosen ? 1u : 0u);
  }
}

TEST_F(FbdStationLifetimeTest, testDeletingTheStationDropsWhatWasTypedInTheSymbolGridUnasked) {
  RecordingUiHost host;
  OpenTwoStations();
  ChooseStation(1);
  QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid();
  ASSERT_FALSE(grid.isNull());
  frame->SelectCurrentStationItem();
  prompts.answers.push_back(true);
  RunCommand(cmd::kDeleteStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 1);
  BindFbd();
  EXPECT_TRUE(host.Questions().empty()) << host.Questions().front();
  EXPECT_TRUE(grid.isNull());
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_NE(block->m_strLabel2, "pump") << block->m_strName;
}

// The grid stays open while the user goes on in the diagram: its OK writes
// what was typed in it, never its listing back over what the diagram did since.
TEST_F(FbdStationLifetimeTest, testTheSymbolGridWritesWhatWasTypedNotWhatItListed) {
  OpenFbdProject(MakeTwoBlockFbdProgram);
  const auto label = [this](const char* name) { return fbdProgram->BlockNamed(name)->m_strLabel2; };
  const auto paint = [this] {
    QCoreApplication::processEvents();
    (void)fbdView->viewport()->grab();
  };
  // "pump" for I01, applied: one step of the diagram's history.
  QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid();
  ASSERT_FALSE(grid.isNull());
  ASSERT_EQ(grid->m_grid->item(0, 0)->text(), QStringLiteral("I01"));
  grid->OnOK();
  ASSERT_EQ(label("I01"), "pump");
  paint();
  // Opened again it lists "pump"; the diagram's Undo takes it back meanwhile.
  RunCommand(cmd::kSymbol);
  grid = fbd->SymbolGrid();
  ASSERT_FALSE(grid.isNull());
  ASSERT_EQ(grid->m_grid->item(0, 1)->text(), QStringLiteral("pump"));
  RunCommand(cmd::kUndo);
  ASSERT_EQ(label("I01"), "start");
  paint();
  // Q01 typed in the grid: OK writes that, and I01 stays as Undo left it.
  ASSERT_EQ(grid->m_grid->item(1, 0)->text(), QStringLiteral("Q01"));
  grid->OnDblClickGrid(1, 1);
  grid->m_edtCell->setText(QStringLiteral("light"));
  grid->OnOK();
  paint();
  EXPECT_EQ(label("Q01"), "light");
  EXPECT_EQ(label("I01"), "start");
  // One Undo takes back the grid's OK alone.
  RunCommand(cmd::kUndo);
  EXPECT_EQ(label("Q01"), "lamp");
  EXPECT_EQ(label("I01"), "start");
}

TEST_F(FbdStationLifetimeTest, testThePageFormatDialogGoesWithItsStation) {
  OpenTwoStations();
  fbdView->OnCommand(fbdcmd::kPageFormat);
  ASSERT_NE(fbdView->PageFormatDialog(), nullptr);
  ChooseStation(1);
  EXPECT_EQ(fbdView->PageFormatDialog(), nullptr);
}

TEST_F(FbdStationLifetimeTest, testTheSymbolGridAndPageFormatGoBeforeAReadReplacesTheDiagram) {
  RecordingUiHost host;  // questions answer No: nothing applied, no save first
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  FillRelayImage(image);
  QPointer<gui::CSymbolGridDlg> grid = TypeIntoSymbolGrid();
  ASSERT_FALSE(grid.isNull());
  fbdView->OnCommand(fbdcmd::kPageFormat);
  const auto askedToApply = [&host] {
    const std::vector<std::string> asked = host.Questions();
    return std::count(asked.begin(), asked.end(), LoadString(gui::CSymbolGridDlg::kMsgApplySymbols));
  };
  ASSERT_EQ(askedToApply(), 0);

  RunCommand(cmd::kRead);
  EXPECT_EQ(askedToApply(), 1) << "whether to take the symbols typed";
  EXPECT_TRUE(grid.isNull());
  EXPECT_EQ(fbdView->PageFormatDialog(), nullptr);
  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok());
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_NE(block->m_strLabel2, "pump") << block->m_strName;
}

TEST_F(FbdStationLifetimeTest, testThePanelLeavesNothingSelectedInTheDiagram) {
  RecordingUiHost host;  // the arrangement question answers No
  OpenFbdProject(MakeTwoBlockFbdProgram);
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I01", "0", 1), FbdPin(*fbdProgram, "Q01", "1", 0), 1);
  fbd->showMaximized();
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(fbdView->Controller().m_bHasSelection, 1);
  fbd->ExecuteCommand(fbdframecmd::kEnterPanel);
  ASSERT_NE(fbdProgram->m_nPanelMode, 0) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 0);
  fbd->ExecuteCommand(fbdframecmd::kLeavePanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 0);
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 0);
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_EQ(block->m_bSelected, 0) << block->m_strName;
  EXPECT_TRUE(fbdView->Controller().m_dqSelBlocks.empty());
  EXPECT_FALSE(Enabled(cmd::kDelete));
}

TEST_F(FbdStationLifetimeTest, testABlockDeletedInTheDiagramLeavesThePanelsBlockPage) {
  OpenFbdProject(nullptr);
  auto& dr = static_cast<CDR&>(AddFbdBlock(*fbdProgram, CDR::kType, "B007", {100, 100}));
  dr.m_nRegister = 7;
  fbd->showMaximized();
  QCoreApplication::processEvents();
  const auto showPanel = [this](bool shown) {
    fbdProgram->m_nPanelMode = shown ? 1 : 0;
    fbd->OnActivateView();
    fbd->ShowDevicePanel(shown);
  };
  // The panel's FUN.BLOCK item shows the DR block's page.
  showPanel(true);
  const FbdPanel& panel = fbd->DevicePanel().Panel();
  ClickFbdPanelKey(panel, FbdPanelKey::kEsc);
  fbdProgram->m_nCursorCell = 16;  // line 1, where Down would put it
  ClickFbdPanelKey(panel, FbdPanelKey::kOk);
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &dr);

  // Back in the diagram every block is deleted; the panel shown again paints.
  showPanel(false);
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(Enabled(cmd::kDelete));
  RunCommand(cmd::kDelete);
  ASSERT_EQ(fbdProgram->BlockNamed("B007"), nullptr);
  EXPECT_EQ(fbdProgram->m_pPanelBlock, nullptr);
  // Leaving the panel went back to its main screen, where it starts again.
  showPanel(true);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
  fbdView->viewport()->repaint();
  // The LCD shows the stopped main screen again: inputs, keys, outputs, then
  // the run state before the clock.
  const std::array<std::string, 4> shown = LcdLines(panel.m_lcdCells);
  EXPECT_EQ(shown[0], "I.123456789ABC  ");
  EXPECT_EQ(shown[1], "Z.1234        x ");
  EXPECT_EQ(shown[2], "Q.12345678      ");
  EXPECT_EQ(shown[3].substr(0, 5), "STOP ");
  showPanel(false);
}

TEST_F(FbdStationLifetimeTest, testReadStartsWithNothingSelected) {
  RecordingUiHost host;  // questions answer No: no save first
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  FillRelayImage(image);
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(fbdView->Controller().m_bHasSelection, 1);

  RunCommand(cmd::kRead);
  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok());
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 0);
  EXPECT_TRUE(fbdView->Controller().m_dqSelBlocks.empty());
  EXPECT_FALSE(Enabled(cmd::kDelete));
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_EQ(block->m_bSelected, 0) << block->m_strName;
}

TEST_F(FbdStationLifetimeTest, testClosingTheWindowDuringAReadStopsItAndFreesTheStation) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  FillRelayImage(image);
  const int blocks = fbdProgram->m_Blocks.GetCount();
  StartHeldRead(relay);
  // Nothing else talks to the relay meanwhile.
  for (const int id : {cmd::kLink, cmd::kMonitor, cmd::kStop, cmd::kRead, cmd::kWrite, cmd::kModuleToSd,
                       cmd::kSdFormat, cmd::kIapEnter, cmd::kWebPassword}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }

  QPointer<gui::CFBDFrame> closed(fbd);
  fbd->close();
  EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks);  // nothing adopted
  // The station can be chosen again. The exchange cut short dropped the link,
  // so Read waits for a new Link, which is on offer.
  ASSERT_TRUE(frame->SelectStation(0));
  BindFbd();
  EXPECT_EQ(fbdProgram->m_bLinked, 0);
  EXPECT_FALSE(Enabled(cmd::kRead));
  EXPECT_TRUE(Enabled(cmd::kLink));
}

TEST_F(FbdStationLifetimeTest, testTheProjectClosesOnceAReadHasEnded) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  FillRelayImage(image);
  StartHeldRead(relay);
  QPointer<gui::CFBDFrame> window(fbd);
  // The project waits for the Read, which the window shown holds.
  EXPECT_FALSE(Enabled(cmd::kCloseProject));
  prompts.messages.clear();
  frame->OnCloseProject();
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_EQ(prompts.messages, QStringList{QString::fromStdString(TransferRunningText())});
  EXPECT_FALSE(window.isNull());

  // The held Read fails; then Close closes.
  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_TRUE(Enabled(cmd::kCloseProject));
  prompts.saves.push_back(QMessageBox::No);
  RunCommand(cmd::kCloseProject);
  EXPECT_EQ(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->ActiveFrame(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The window went, and nothing on the main window acts on a station any more.
  EXPECT_TRUE(window.isNull());
  frame->UpdateCommandUi();
  for (const int id : {cmd::kRead, cmd::kWrite, cmd::kLink, cmd::kSaveAs}) EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
}

TEST_F(FbdStationLifetimeTest, testImportAndNewStationWaitUntilTheStationIsFreeAgain) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  const std::string file = appDir.file("kept.vrf");
  prompts.paths.push_back(QString::fromStdString(file));
  RunCommand(cmd::kExportProgram);
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(file)));

  // An import would replace the program the simulator, the link or a Read
  // holds, and a new station could not be shown while a Read runs: neither is
  // offered then.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  EXPECT_FALSE(Enabled(cmd::kImportProgram));
  EXPECT_TRUE(Enabled(cmd::kNewStation));
  RunCommand(cmd::kSimulator);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  FillRelayImage(image);
  EXPECT_FALSE(Enabled(cmd::kImportProgram));
  StartHeldRead(relay);
  EXPECT_FALSE(Enabled(cmd::kImportProgram));
  EXPECT_FALSE(Enabled(cmd::kNewStation));
  const int stations = frame->GetDocument()->StationCount();
  const auto confirm = [](QDialog&) { return true; };
  prompts.dialogs.push_back(confirm);
  RunCommand(cmd::kNewStation);
  EXPECT_EQ(frame->GetDocument()->StationCount(), stations);
  EXPECT_EQ(frame->CurrentStation(), 0);
  prompts.dialogs.clear();

  // The held Read fails and drops the link: both are offered again and act.
  ASSERT_TRUE(WaitForReadEnd());
  ASSERT_EQ(fbdProgram->m_bLinked, 0);
  ASSERT_TRUE(Enabled(cmd::kImportProgram));
  EXPECT_TRUE(Enabled(cmd::kNewStation));
  const CFBDProgram* before = fbdProgram;
  const int messages = static_cast<int>(prompts.messages.size());
  prompts.paths.push_back(QString::fromStdString(file));
  prompts.answers.push_back(true);  // replace the station's program
  RunCommand(cmd::kImportProgram);
  BindFbd();
  EXPECT_NE(fbdProgram, before);
  EXPECT_EQ(static_cast<int>(prompts.messages.size()), messages) << prompts.messages.join(QLatin1Char('|')).toStdString();
  prompts.dialogs.push_back(confirm);
  RunCommand(cmd::kNewStation);
  EXPECT_EQ(frame->GetDocument()->StationCount(), stations + 1);
  EXPECT_EQ(frame->CurrentStation(), stations);
}

TEST_F(FbdStationLifetimeTest, testMonitorAndTheRelayCommandsStayOffWhileAWriteRuns) {
  RecordingUiHost host;
  host.SetAnswer(true);
  SimulatedRelay relay(PeerKind::kTcp);
  SimulatedFbdImage image(relay);
  OpenFbdProject([](const std::string& folder) {
    auto program = MakeTwoBlockFbdProgram(folder);
    program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
    return program;
  });
  LinkOverTcp(relay, 300);
  ASSERT_TRUE(Enabled(cmd::kMonitor));

  RunCommand(cmd::kWrite);
  ASSERT_EQ(relay.CountOf("CL"), 1) << (host.Messages().empty() ? "" : host.Messages().back());
  const int before = relay.FrameCount();
  relay.Inject({RelayFault::kLate, "", 0, -1, '1', std::chrono::milliseconds(5000)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return fbd->WriteCommand().IsRunning() && relay.FrameCount() > before; }, 5000));
  for (const int id : {cmd::kMonitor, cmd::kLink, cmd::kStop, cmd::kRun, cmd::kRead, cmd::kWrite, cmd::kModuleToSd,
                       cmd::kSdToModule, cmd::kSdFormat, cmd::kModuleReadSd, cmd::kIapEnter, cmd::kIapCancel,
                       cmd::kPasswordSet, cmd::kWebPassword}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // The view's own Monitor and Stop are off too.
  EXPECT_FALSE(fbdView->UpdateCommand(fbdcmd::kMonitor)->enabled);
  EXPECT_FALSE(fbdView->UpdateCommand(fbdcmd::kStop)->enabled);
  // The held write fails and frees the program.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fbd->WriteCommand().IsRunning() && fbdProgram->m_bWriteBusy == 0; }, 30000));
}

}  // namespace
}  // namespace qm::tests
