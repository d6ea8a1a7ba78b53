// Both panels follow each change of the run mode in the main window: the
// ladder panel rebuilds its menu list for the new mode (also on a relay linked
// over loopback TCP), and the FBD panel drops the HMI page of a run that ended.

#include "FbdStationWindow.h"
#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/device/CommSettingsFile.h>
#include <core/device/LinkTexts.h>
#include <core/device/TransferGuard.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/CHMI.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/platform/StringTable.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/fbd/CFBDFrame.h>

#include <support/FbdTestDiagram.h>
#include <support/FramesDuringJobs.h>
#include <support/RecordingUiHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>
#include <support/UdpResponder.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {
namespace {

using Lines = std::array<std::string, 4>;

constexpr UdpResponder::Mac kMac = {0x00, 0x20, 0x4a, 0x14, 0x01, 0x18};

/// The relay's answers to the port dialog's LAN search, on the loopback address.
TimedReplies SearchAnswers(std::string_view request) {
  if (request.size() >= 4 && static_cast<std::uint8_t>(request[3]) == 0xF6) return {{UdpResponder::answer(0xF7, kMac)}};
  if (request.size() >= 14 && static_cast<std::uint8_t>(request[3]) == 0xF8) return {{UdpResponder::answer(0xF9, kMac)}};
  return {};
}

bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  return QTest::qWaitFor(done, ms);
}

/// The main window's ladder station with its panel shown, and a simulated
/// relay of the station's model that the Link command reaches over loopback
/// TCP through the port dialog.
class LadderPanelRunModeTest : public ::testing::Test, public LadderStationWindow {
protected:
  LadderPanelRunModeTest() : relay(PeerKind::kTcp), search(SearchAnswers) {
    RunCommand(LadderPanelSwitch::kShowPanel);
    const int code = program->DeviceCodeOfModel(program->m_nModelNumber);
    program->m_nModelCode = code;
    relay.Update([code](RelayState& s) {
      s.version = "310";
      s.modelCode = code;
    });
  }
  ~LadderPanelRunModeTest() override { frame.reset(); }  // while the relay still answers

  /// Linked over TCP to a running relay whose clock reads 2026-07-15 14:30: Link monitors it.
  void MonitorARunningRelay() {
    relay.Update([](RelayState& s) {
      s.running = true;
      s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0};
    });
    LinkOverTcp();
    ASSERT_EQ(program->m_bMonitoring, 1) << LastMessage();
  }
  void LinkOverTcp() {
    CSerial probe;
    ASSERT_EQ(relay.Open(probe), CSerial::kOk);
    const std::uint16_t relayPort = probe.tcpPort();
    probe.Close();
    appDir.write(CommSettingsFile::kFileName,
                 "[Search]\nAddress=127.0.0.1\nPort=" + std::to_string(search.port()) +
                     "\nLocalPort=0\nWindowPolls=5\n[Link]\nTcpPort=" + std::to_string(relayPort) +
                     "\n[Relays]\nCount=1\nMac1=00-20-4a-14-01-18\nName1=pump\n");
    prompts.ConnectOverLoopbackThroughPortDialog();
    RunCommand(cmd::kLink);
    ASSERT_EQ(program->m_bLinked, 1) << LastMessage();
    ASSERT_EQ(program->m_bLinkedOverTcp, 1);
  }
  void StartTheClockShortcutsEdit();
  /// The run menu's SET RTC line opened with OK.
  void OpenTheSetRtcLine() {
    if (program->m_nPanelLevel == 1) ClickPanelKey(PanelKey::Esc);
    for (int i = 0; i < 6; ++i) ClickPanelKey(PanelKey::Down);
    ASSERT_EQ(Lcd()[3], ">SET RTC        ");
    ClickPanelKey(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 7);
  }
  /// Monitored, the SET RTC line opened, SEL on its date and Up on the year.
  void StepTheYearOnSetRtc() {
    ASSERT_NO_FATAL_FAILURE(MonitorARunningRelay());
    ASSERT_NO_FATAL_FAILURE(OpenTheSetRtcLine());
    ClickPanelKey(PanelKey::Sel);
    ClickPanelKey(PanelKey::Up);
  }
  std::string LastMessage() const {
    const std::vector<std::string> shown = host.Messages();
    return shown.empty() ? std::string("no message") : shown.back();
  }
  /// The LCD window as the relay shows it, the pointer drawn over its cell.
  Lines Lcd() {
    LcdBuffer shown = view->Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, view->Panel().m_nCursorGlyph);
    return LcdLines(shown, view->Panel().m_nMenuTopLine);
  }
  /// The main menu with the pointer moved down to its sixth line.
  void PointerDownTheMenu() {
    if (program->m_nPanelLevel == 1) ClickPanelKey(PanelKey::Esc);
    ASSERT_EQ(program->m_nPanelLevel, 2);
    for (int i = 0; i < 5; ++i) ClickPanelKey(PanelKey::Down);
    ASSERT_EQ(program->m_nCursorCell, 5 * 16);
  }

  RecordingUiHost host;
  SimulatedRelay relay;
  UdpResponder search;
};

const Lines kRunMenu = {">LADDER         ", " FUN.BLOCK      ", " PARAMETER      ", " STOP           "};
const Lines kStopMenu = {">LADDER         ", " FUN.BLOCK      ", " PARAMETER      ", " RUN            "};

TEST_F(LadderPanelRunModeTest, testEveryRunModeChangeRebuildsThePanelMenuThroughTheTransitionTable) {
  // The panel is a participant of the main window's run-mode step.
  EXPECT_TRUE(frame->Transitions().Has(TransitionRole::kDevicePanel));
  struct Change {
    const char* name;
    std::function<void()> run;
    bool running;
  };
  const std::vector<Change> changes = {
      {"simulator on", [&] { RunCommand(LadderCmd::Simulator); }, true},
      {"simulator off", [&] { RunCommand(LadderCmd::Simulator); }, false},
      {"monitor on", [&] { RunCommand(cmd::kMonitor); }, true},
      {"tool bar Stop", [&] { RunCommand(cmd::kStop); }, false},
      {"Run", [&] { RunCommand(cmd::kRun); }, true},
      {"relay stopped", [&] {
         relay.Update([](RelayState& s) { s.running = false; });
         ASSERT_TRUE(WaitFor([&] { return program->m_bMonitoring == 0; }));
       }, false},
  };
  LinkOverTcp();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    PointerDownTheMenu();
    change.run();
    ASSERT_EQ(program->m_bSimulating + program->m_bMonitoring, change.running ? 1 : 0) << LastMessage();
    EXPECT_EQ(program->m_nPanelLevel, 2);
    EXPECT_EQ(program->m_nCursorCell, 0);
    EXPECT_EQ(view->Panel().m_nMenuTopLine, 0);
    EXPECT_EQ(Lcd(), change.running ? kRunMenu : kStopMenu);
  }
}

TEST_F(LadderPanelRunModeTest, testTheMonitorStartedEndsTheToolArmedInTheLadderView) {
  ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
  ASSERT_EQ(program->m_nPanelMode, 0);
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  LinkOverTcp();
  QAction* insert = nullptr;
  for (int bar = 0; bar < 3 && insert == nullptr; ++bar) {
    insert = ladder->ToolBar(bar)->findChild<QAction*>(QStringLiteral("cmd32799"));
  }
  ASSERT_NE(insert, nullptr);
  insert->trigger();
  ASSERT_EQ(view->Controller().Tool(), LadderTool::Insert);
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(program->m_bMonitoring, 1) << LastMessage();
  EXPECT_EQ(view->Controller().Tool(), LadderTool::None);
  EXPECT_FALSE(insert->isChecked());
  RunCommand(cmd::kStop);
  ASSERT_EQ(program->m_bMonitoring, 0);
  // The first click after the monitor inserts no line above the rung.
  const auto grid = program->m_grid;
  const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport(QPoint(x0 + 30, 30)));
  EXPECT_TRUE(program->m_grid == grid);
}

TEST_F(LadderPanelRunModeTest, testLinkingToARunningRelayAndLosingItShowTheMenusItemTexts) {
  relay.Update([](RelayState& s) { s.running = true; });
  PointerDownTheMenu();
  LinkOverTcp();
  ASSERT_EQ(program->m_bMonitoring, 1) << LastMessage();
  EXPECT_EQ(program->m_nCursorCell, 0);
  EXPECT_EQ(Lcd(), kRunMenu);

  PointerDownTheMenu();
  relay.DisconnectAfter(relay.FrameCount());
  ASSERT_TRUE(WaitFor([&] { return program->m_bMonitoring == 0; }, 20000));
  EXPECT_EQ(program->m_nCursorCell, 0);
  EXPECT_EQ(Lcd(), kStopMenu);
}


/// The relay's clock as the simulated relay keeps it.
ModuleClock RelayClock(const SimulatedRelay& relay) { return relay.State().clock; }

/// From the main screen: right button, OK opens the clock; right button
/// again, SEL starts its edit on the year's units with the relay's clock.
void LadderPanelRunModeTest::StartTheClockShortcutsEdit() {
  if (program->m_nPanelLevel == 2) ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 1);
  ClickPanelKey(PanelKey::Ok, Qt::RightButton);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(view->Keypad().m_bClockShortcut, 1);
  ClickPanelKey(PanelKey::Ok, Qt::RightButton);
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, kPanelEditSubState);
  ASSERT_EQ(program->m_nCursorCell, 21);
}

TEST_F(LadderPanelRunModeTest, testTheClockShortcutSetsTheRelaysClockFromItsOwnTimeStoppedAndMonitored) {
  LinkOverTcp();
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "monitored" : "stopped");
    if (running) {
      RunCommand(cmd::kRun);
      ASSERT_EQ(program->m_bMonitoring, 1) << LastMessage();
    }
    relay.Update([](RelayState& s) { s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0}; });
    g_ModuleClock = ModuleClock{};  // an image the keep-alive has not refreshed
    ASSERT_NO_FATAL_FAILURE(StartTheClockShortcutsEdit());
    EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(2, 10), "2026.07.15");
    // Up steps the year's units, OK sets the relay's clock.
    ClickPanelKey(PanelKey::Up);
    const int writes = relay.CountOf("BWR");
    ClickPanelKey(PanelKey::Ok);
    EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
    const ModuleClock set = RelayClock(relay);
    EXPECT_EQ(DateAndTime(set), (std::array<int, 5>{27, 7, 15, 14, 30}));
    EXPECT_EQ(program->m_nPanelLevel, 1);
    EXPECT_EQ(view->Keypad().m_bClockShortcut, 0);
  }
}

TEST_F(LadderPanelRunModeTest, testTheLinksIdleReadsWaitWhileTheKeysReadAndWriteTheClock) {
  LinkOverTcp();
  relay.Update([](RelayState& s) { s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0}; });
  // Each of the keys' exchanges outlasts two periods of the link's idle
  // reads; one of those in between would put the relay's clock back over the
  // edited one before it is sent.
  constexpr std::chrono::milliseconds kSlowReply{2 * FrameTimer::PeriodOf(FrameTimer::kKeepAlive) + 100};
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  program->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  const FramesDuringJobs duringJobs(relay);
  relay.Inject({RelayFault::kLate, "BRR", 0, 1, '1', kSlowReply});
  ASSERT_NO_FATAL_FAILURE(StartTheClockShortcutsEdit());
  ClickPanelKey(PanelKey::Up);
  relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', kSlowReply});
  ClickPanelKey(PanelKey::Ok);
  // Only the keys' own read and write while they waited; the link's reads
  // come before or after (the relay answers them whenever they come).
  EXPECT_EQ(duringJobs.Commands(), (std::vector<std::string>{"BRR", "BWR"}));
  EXPECT_EQ(program->m_bLinked, 1) << LastMessage();
  EXPECT_EQ(DateAndTime(RelayClock(relay)), (std::array<int, 5>{27, 7, 15, 14, 30}));
}

// A key's exchange with the relay runs while the windows paint: what the
// user clicks meanwhile waits for its answer. A key taken in between changed
// the screen under the one that was waiting, which then drew its own over
// it.
TEST_F(LadderPanelRunModeTest, testWhileAKeyWaitsForTheRelayOtherKeysAreRefused) {
  constexpr std::chrono::milliseconds kSlowReply{900};
  constexpr std::chrono::milliseconds kUserActs{300};
  ASSERT_NO_FATAL_FAILURE(StepTheYearOnSetRtc());
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  program->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', kSlowReply});
  bool escClicked = false;
  QTimer::singleShot(kUserActs, view, [&] {
    ClickPanelKey(PanelKey::Esc);
    escClicked = true;
  });
  ClickPanelKey(PanelKey::Ok);
  ASSERT_TRUE(escClicked);
  EXPECT_EQ(RelayClock(relay).nYear, 27);
  EXPECT_EQ(program->m_nMenuItem, 7);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(2, 10), "2027.07.15");
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 0);
}

// The relay goes silent while a key sets its clock: the key ends on its own
// screen first, then the loss is told once and leaves the stopped relay's
// menu. Told while the key still waited, the key's clock screen was drawn
// over the menu the loss had put there, the pointer on no line of it.
TEST_F(LadderPanelRunModeTest, testARelayLostWhileAKeyWaitsLeavesThePanelAsTheLossShowsIt) {
  host.SetLinkLostHandler([this] {
    QMetaObject::invokeMethod(frame.get(), [this] { frame->OnLinkLost(); }, Qt::QueuedConnection);
  });
  ASSERT_NO_FATAL_FAILURE(StepTheYearOnSetRtc());
  program->m_port.setReplyTimeout(300);
  relay.Inject({RelayFault::kDrop, "", 0, -1});
  ClickPanelKey(PanelKey::Ok);
  ASSERT_TRUE(WaitFor([this] { return host.LinkLostCount() > 0 && program->m_bMonitoring == 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(program->m_bLinked, 0);
  const std::vector<std::string> asked = host.Questions();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), LoadString(linktext::kRelinkQuestion)), 1);
  view->viewport()->repaint();
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_EQ(Lcd(), kStopMenu);
}

/// A command chosen from a menu opened before the key began to wait: its
/// handler runs whatever the menus show now.
void TriggerAsShownBefore(QAction* action) {
  action->setEnabled(true);
  action->trigger();
}

/// What a user may do in the main window while a panel key waits for a slow
/// relay, and whether the refusal is told.
struct WhileTheRelayAnswers {
  const char* name;
  std::function<void(LadderPanelRunModeTest&)> act;
  bool told;
};

// A key's exchange with the relay runs while the windows paint, and the main
// window takes clicks meanwhile: the project, the station shown and the main
// window stay until the relay has answered, so that the exchange never works
// on a program or a window that went, nor on the station shown next.
TEST_F(LadderPanelRunModeTest, testTheProjectAndItsStationStayWhileAKeyWaitsForTheRelay) {
  const std::vector<WhileTheRelayAnswers> acts = {
      {"Close Project", [](LadderPanelRunModeTest& t) {
         t.prompts.saves.push_back(QMessageBox::No);
         TriggerAsShownBefore(t.frame->Action(cmd::kCloseProject));
       }, true},
      {"New Project", [](LadderPanelRunModeTest& t) {
         t.prompts.saves.push_back(QMessageBox::No);
         t.prompts.dialogs.push_back([](QDialog&) { return true; });
         TriggerAsShownBefore(t.frame->Action(cmd::kNewProject));
       }, true},
      {"Delete Station", [](LadderPanelRunModeTest& t) {
         gui::CCJTreeCtrl* tree = t.frame->Tree();
         tree->setCurrentItem(tree->topLevelItem(0)->child(1));
         t.prompts.answers.push_back(true);
         TriggerAsShownBefore(t.frame->Action(cmd::kDeleteStation));
       }, false},
      {"the other station in the tree", [](LadderPanelRunModeTest& t) {
         gui::CCJTreeCtrl* tree = t.frame->Tree();
         QTreeWidgetItem* other = tree->topLevelItem(0)->child(1);
         ASSERT_NE(other, nullptr);
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(other).center());
       }, false},
      {"closing the main window", [](LadderPanelRunModeTest& t) {
         t.prompts.saves.push_back(QMessageBox::No);
         t.frame->close();
       }, true},
  };
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_TRUE(frame->SelectStation(0));
  ASSERT_NO_FATAL_FAILURE(Bind());
  RunCommand(LadderPanelSwitch::kShowPanel);
  ASSERT_NO_FATAL_FAILURE(LinkOverTcp());
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  program->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  const auto* project = frame->GetDocument();
  const CLADProgram* linked = program;
  const QString busy = QString::fromStdString(TransferRunningText());
  for (const WhileTheRelayAnswers& act : acts) {
    SCOPED_TRACE(act.name);
    relay.Update([](RelayState& s) { s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0}; });
    ASSERT_NO_FATAL_FAILURE(StartTheClockShortcutsEdit());
    ClickPanelKey(PanelKey::Up);
    relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', std::chrono::milliseconds(600)});
    prompts.messages.clear();
    const int writes = relay.CountOf("BWR");
    bool acted = false;
    QTimer::singleShot(100, frame.get(), [&] {
      act.act(*this);
      acted = true;
    });
    ClickPanelKey(PanelKey::Ok);
    ASSERT_TRUE(acted);
    ASSERT_EQ(frame->GetDocument(), project);
    ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
    ASSERT_EQ(frame->CurrentStation(), 0);
    ASSERT_EQ(frame->GetActiveProgram(), linked);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(prompts.messages.contains(busy), act.told) << prompts.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
    EXPECT_EQ(DateAndTime(RelayClock(relay)), (std::array<int, 5>{27, 7, 15, 14, 30}));
    EXPECT_EQ(program->m_bLinked, 1) << LastMessage();
    prompts.saves.clear();
    prompts.dialogs.clear();
    prompts.answers.clear();
  }
}

TEST_F(LadderPanelRunModeTest, testTheRunMenusClockLineIsEditedWhileMonitoringItsColonStandingOrBlinking) {
  ASSERT_NO_FATAL_FAILURE(MonitorARunningRelay());
  if (program->m_nPanelLevel == 1) ClickPanelKey(PanelKey::Esc);
  for (int i = 0; i < 9; ++i) ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 10);
  const auto colon = [this](int blink) {
    view->Panel().m_bBlinkOn = blink;
    view->viewport()->repaint();
    return view->Panel().m_lcdCells.Get(41);
  };
  EXPECT_EQ(colon(1), PanelGlyph::kColon);
  EXPECT_EQ(colon(0), PanelGlyph::kBlank);

  ClickPanelKey(PanelKey::Sel);
  EXPECT_EQ(program->m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(2, 10), "2026.07.15");
  EXPECT_EQ(colon(0), PanelGlyph::kColon);  // while the time is edited it stands
}

TEST_F(LadderPanelRunModeTest, testTheRunMenusSetClockLineSetsTheRelaysClockAndTheDaylightRule) {
  ASSERT_NO_FATAL_FAILURE(MonitorARunningRelay());
  ASSERT_NO_FATAL_FAILURE(OpenTheSetRtcLine());

  // SEL opens the relay's date and time, Up steps the year, OK sets it.
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, kPanelEditSubState);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(2, 10), "2026.07.15");
  ClickPanelKey(PanelKey::Up);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(2, 10), "2027.07.15");
  const int writes = relay.CountOf("BWR");
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
  EXPECT_EQ(RelayClock(relay).nYear, 27);
  EXPECT_EQ(RelayClock(relay).nDay, 15);
  EXPECT_EQ(program->m_nPanelSubState, 0);

  // Down shows the daylight-saving rule; SEL opens it, SEL picks the next rule, OK keeps it.
  const int rule = program->m_nDstMode;
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(program->m_nPanelSubState, kPanelEditSubState);
  ClickPanelKey(PanelKey::Sel);
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(program->m_nDstMode, (rule + 1) % 4);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_EQ(program->m_nCursorCell, 6 * 16);  // on the clock's line
}

TEST_F(LadderPanelRunModeTest, testTheDaylightRuleConfirmedWhileMonitoringLeavesTheRelaysClockAsItWas) {
  ASSERT_NO_FATAL_FAILURE(MonitorARunningRelay());
  g_ModuleClock = ModuleClock{};  // an image the keep-alive has not refreshed
  ASSERT_NO_FATAL_FAILURE(OpenTheSetRtcLine());
  // Down shows the rule; SEL opens it, SEL picks the next rule, OK keeps it.
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Sel);
  ClickPanelKey(PanelKey::Sel);
  const int writes = relay.CountOf("BWR");
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 0);
  EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
  const ModuleClock kept = RelayClock(relay);
  EXPECT_EQ(DateAndTime(kept), (std::array<int, 5>{26, 7, 15, 14, 30}));
}

/// The main window's FBD station: I01 drives timer T01 (0.1 s steps) and
/// Q01; page H01, always on, shows T01's preset.
class FbdPanelRunModeTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject([](const std::string& folder) {
      auto program = MakeEmptyFbdProgram(folder);
      program->LoadModelCatalogue();
      AddFbdTimer(*program, "B001", {300, 100}, {.mode = 0, .number = 1, .timeBase = 1, .preset = 5.0f});
      AddFbdBlock(*program, 2, "I01", {100, 100});
      AddFbdBlock(*program, 5, "Q01", {500, 100});
      program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "B001", "1", 0), 1);
      program->ConnectPins(FbdPin(*program, "B001", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
      auto& page = static_cast<CHMI&>(AddFbdBlock(*program, CHMI::kType, "H01", {500, 500}));
      page.m_szText.fill(' ');
      const unsigned char presetField[] = {240, 'T', '0', '1', ' ', '1'};
      std::copy(std::begin(presetField), std::end(presetField), page.m_szText.begin() + 16);
      AddFbdBlock(*program, 14, "High001", {100, 500});
      program->ConnectPins(FbdPin(*program, "High001", "0", 1), FbdPin(*program, "H01", "1", 0), 1);
      program->RebuildNumberPools();
      return program;
    });
    fbd->showMaximized();
  }
  Lines Lcd() { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells); }

  RecordingUiHost host;
};

TEST_F(FbdPanelRunModeTest, testAfterTheSimulatorsQuitThePanelShowsTheStoppedRelayNotThePageTemplate) {
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1) << (host.Messages().empty() ? "" : host.Messages().back());
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  const Lines stopped = Lcd();

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  for (int i = 0; i < 2; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nHmiPage, 1);
  ASSERT_EQ(Lcd()[1], " T01=005.0Sec   ");

  RunCommand(cmd::kQuit);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
  // The stopped relay's status page; its last line holds the clock, which may have moved on.
  const Lines shown = Lcd();
  EXPECT_EQ((std::array{shown[0], shown[1], shown[2]}), (std::array{stopped[0], stopped[1], stopped[2]}));
  EXPECT_TRUE(shown[3].starts_with("STOP")) << shown[3];
}

TEST_F(FbdPanelRunModeTest, testAnHmiFieldOpenWhenTheSimulatorStopsIsLeftAsEscLeavesIt) {
  RunCommand(fbdframecmd::kEnterPanel);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  for (int i = 0; i < 2; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  // SEL picks T01's preset, SEL opens it; the simulator stops with it open.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0);
  // OK on the main screen now takes nothing from its digits.
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  const auto& timer = dynamic_cast<const CTimer&>(*fbdProgram->BlockNamed("B001"));
  EXPECT_FLOAT_EQ(timer.m_fPreset, 5.0f);
}

}  // namespace
}  // namespace qm::tests
