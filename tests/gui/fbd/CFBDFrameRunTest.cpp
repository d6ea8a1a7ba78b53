// The FBD station window running its program: the simulator's analog
// outputs, the configured values a save, a closed window and a run's end
// keep (a preset typed on the panel among them), the monitor's tool windows
// and keep-alive, and Read from a relay of another model; through the main
// frame, the real view and dialogs, and the simulated relay.

#include "../app/FbdStationWindow.h"
#include "../../core/panel/LcdText.h"
#include "FbdDialogTesting.h"

#include <core/app/CQM3Doc.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/CDeviceProtocol.h>
#include <core/fbd/FbdBlockPlacer.h>
#include <core/fbd/FbdDiagramPainter.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/fbd/FbdUpload.h>
#include <core/fbd/FbdViewGeometry.h>
#include <core/fbd/FbdWriteCommand.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAS.h>
#include <core/model/CDR.h>
#include <core/model/CHSInput.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CModelType.h>
#include <core/model/CCounter.h>
#include <core/model/CNAQ.h>
#include <core/model/CRTC.h>
#include <core/model/SimRule.h>
#include <core/model/CTimer.h>
#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/panel/LcdSettingScreens.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/InputStatusToolModel.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/fbd/ParamDialog.h>
#include <gui/sim/CATInputToolDlg.h>
#include <gui/sim/CHSInputToolDlg.h>
#include <gui/sim/CIOLinkToolDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedFbdImage.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

constexpr const char* kRelinkQuestion = "Offline!Do you want to relink automatically?";

/// A main window whose FBD station is built here, block by block, on a model
/// with analog inputs and outputs and the I/O link.
class FbdFrameRunTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_fViewZoom = 1.0f;
  }
  /// I01 wired to Q01: a program the relay runs.
  void AddInputToOutput() {
    Add(2, "I01", {100, 100});
    Add(5, "Q01", {300, 100});
    Wire("I01", "Q01", "1");
  }
  /// The panel shown in a maximized window, then the station linked to the relay.
  void EnterPanelAndLinkTo(SimulatedRelay& relay) {
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    LinkTo(relay);
    ASSERT_EQ(fbdProgram->m_bLinked, 1);
  }
  /// Ai01 wired to the preset input of a timer configured at 5.0 s.
  CTimer& WiredTimer() {
    Add(3, "Ai01", {100, 100});
    CTimer& timer = TimerWiredToAi01("B001", {300, 100}, 1);
    fbdProgram->ResetUndoHistory();
    return timer;
  }
  /// A timer of its own number whose preset (5.0 s) comes from Ai01.
  CTimer& TimerWiredToAi01(const std::string& name, Point at, int number) {
    // The mode is set before the pins are built: a mode-0 timer has its preset input "2".
    auto& timer = AddFbdTimer(*fbdProgram, name, at, {.mode = 0, .number = number, .timeBase = 1, .preset = 5.0f});
    fbdProgram->RebuildNumberPools();
    Wire("Ai01", name, "2");
    return timer;
  }
  /// Q01 and Q02 driven by timers B001 and B002; page H01, always on, shows
  /// timer 1's preset; then the panel, with no undo history before it.
  /// An H page whose second row shows the first setting of B001 (item `letter`), then the panel.
  void AddPresetPageAndEnterPanel(unsigned char letter = 'T') {
    const unsigned char presetField[] = {240, letter, '0', '1', ' ', '1'};
    AddPageAndEnterPanel({{16, std::string(std::begin(presetField), std::end(presetField))}});
  }
  /// The same with the page's bytes given as texts at their cells.
  void AddPageAndEnterPanel(std::initializer_list<std::pair<int, std::string>> texts) {
    Add(5, "Q01", {500, 100});
    Add(5, "Q02", {500, 300});
    Wire("B001", "Q01", "1");
    Wire("B002", "Q02", "1");
    auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, "H01", {500, 500}));
    page.m_szText.fill(' ');
    for (const auto& [cell, text] : texts) std::copy(text.begin(), text.end(), page.m_szText.begin() + cell);
    Add(14, "High001", {100, 500});
    Wire("High001", "H01", "1");
    fbdProgram->ResetUndoHistory();
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
  }
  void Scan(int times = 2) {
    for (int i = 0; i < times; ++i) fbd->Controller().OnTimer(FbdFrameTimer::kScan);
  }
  /// The AQ dialog of the block at `at` takes the mode (0..3) from its list.
  void SetAqMode(Point at, int mode) {
    WhenDialog<gui::CAQDlg>([mode](gui::CAQDlg& dialog) {
      auto* modes = qobject_cast<QComboBox*>(static_cast<gui::ParamDialog&>(dialog).FieldWidget(1));
      ASSERT_NE(modes, nullptr);
      modes->setCurrentIndex(mode);
      dialog.accept();
    });
    QTest::mouseDClick(fbdView->viewport(), Qt::LeftButton, {}, fbdView->ToViewport(at));
  }
  static bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    for (int waited = 0; waited < ms && !done(); waited += 10) QTest::qWait(10);
    return done();
  }
  /// The relay runs an FBD program; the station links to it. The frame's
  /// keep-alive and monitor tick four times faster, so that a value the relay
  /// changes shows in as many ticks as before, not in their seconds.
  void LinkToRunningRelay(SimulatedRelay& relay) {
    relay.Update([](RelayState& s) {
      s.running = true;
      s.editMode = 1;
    });
    ASSERT_TRUE(RunTimersFaster(*fbd, kLinkedTimersFaster));
    LinkTo(relay);
  }
  static constexpr int kLinkedTimersFaster = 4;
  static int StateOf(const QPushButton* button) { return button->property("state").toInt(); }
  /// The texts the view's painter draws for the diagram now, each closed by '|'.
  std::string Drawn() const {
    RecordingDrawContext dc;
    const Size client{1600, 1200};
    FbdDiagramPainter painter(dc, *fbdProgram, FbdViewGeometry::ForProgram(*fbdProgram, client, {0, 0}));
    painter.Paint({}, Rect(0, 0, client.width, client.height), false);
    std::string texts;
    for (const auto& e : dc.entries()) {
      if (!e.text.empty()) texts += e.text + "|";
    }
    return texts;
  }
  /// The LCD lines of the panel's status page (8 AT, 9 AQ) as the panel renders it now.
  std::array<std::string, 4> StatusPage(int page) {
    fbdProgram->m_nStatusPage = page;
    fbd->DevicePanel().Panel().RenderLcdMainScreen(*fbdProgram);
    return LcdLines(fbd->DevicePanel().Panel().m_lcdCells);
  }
  /// A block with the pins the editor gives it when placed (a network output's one input).
  CItemBase& Placed(int type, const std::string& name, Point at) {
    CItemBase& block = Add(type, name, at);
    fbdProgram->m_Pins.EraseOwner(name);
    for (CPinRecord& pin : FbdBlockPlacer::NewPins(block, fbdProgram->m_Pins.GetMaxPinId())) {
      fbdProgram->m_Pins.Append(std::move(pin));
    }
    return block;
  }
  /// L01, switched by `input`: `points` operands of a kind (0 I .. 5 N) from
  /// `first` sent to (direction 0) or taken from (1) the link bits from W01.
  void LinkFrom(const std::string& input, int direction, int kind, int first, int points) {
    auto& link = dynamic_cast<CLink&>(Add(CLink::kType, "L01", {300, 100}));
    link.m_nDirection = direction;
    link.m_nCoilKind = kind;
    link.m_nStartCoil = first;
    link.m_nTableStart = 1;
    link.m_nPoints = points;
    Wire(input, "L01", "1");
  }
  /// B001, an AS block whose V1 and V2 come from the wires of `v1` and `v2`.
  CAS& SumOf(const std::string& v1, const std::string& v2) {
    auto& sum = dynamic_cast<CAS&>(Add(CAS::kType, "B001", {500, 100}));
    Wire(v1, "B001", "2");
    if (!v2.empty()) Wire(v2, "B001", "3");
    return sum;
  }
  /// The relay holds I01 -> `output` on catalogue model `model`, as the download writes it.
  std::unique_ptr<CFBDProgram> StoreInRelay(SimulatedFbdImage& image, int model, const std::string& output) {
    auto relays = std::make_unique<CFBDProgram>(appDir.path());
    relays->m_nModelNumber = model;
    relays->LoadModelCatalogue();
    AddFbdBlock(*relays, 2, "I01", {40, 40});
    AddFbdBlock(*relays, 5, output, {240, 40});
    relays->ConnectPins(FbdPin(*relays, "I01", "0", 1), FbdPin(*relays, output, "1", 0), 1);
    AnswerWithProgram(image, *relays);
    return relays;
  }
};

TEST_F(FbdFrameRunTest, testAqModesSetInTheDialogCapTheOutputsAndHoldThemAtStop) {
  Add(3, "Ai01", {100, 100});
  Add(38, "AQ01", {300, 100});
  Add(38, "AQ02", {300, 300});
  Wire("Ai01", "AQ01", "1");
  Wire("Ai01", "AQ02", "1");
  SetAqMode({320, 120}, 3);  // current, held at stop
  SetAqMode({320, 320}, 0);  // voltage, reset at stop
  ASSERT_EQ(fbdProgram->AqMode(1), 3);
  ASSERT_EQ(fbdProgram->AqMode(2), 0);

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  fbdProgram->m_afSimAnalog[0] = 8.0f;  // 800 hundredths reach both outputs
  Scan();
  const FbdSimulator* sim = fbd->SimulatorSwitch().Simulator();
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(fbdProgram->m_anAqValue[0], 500);  // a current output is capped
  EXPECT_EQ(sim->m_AQDac[1], 2047);
  EXPECT_EQ(fbdProgram->m_anAqValue[1], 800);
  EXPECT_EQ(sim->m_AQDac[2], 3276);

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_EQ(fbdProgram->m_anAqValue[0], 500);  // held
  EXPECT_EQ(fbdProgram->m_anAqValue[1], 0);    // reset
  // The wired value never became the outputs' preset.
  EXPECT_EQ(dynamic_cast<const CAQ&>(*fbdProgram->BlockNamed("AQ01")).m_nPreset, 0);
}

TEST_F(FbdFrameRunTest, testAClickLeavesAMarkerALinkBlockDrivesWhileTheOtherOneToggles) {
  // Link B001 receives link bit 1 (off) into M01; M02 is free.
  Add(14, "HI1", {100, 100});
  auto& link = dynamic_cast<CLink&>(Add(CLink::kType, "B001", {200, 100}));
  link.m_nDirection = 1;
  link.m_nCoilKind = 4;
  link.m_nStartCoil = 1;
  link.m_nTableStart = 1;
  link.m_nPoints = 1;
  Wire("HI1", "B001", "1");
  CItemBase& driven = Add(8, "M01", {300, 300});
  CItemBase& free = Add(8, "M02", {300, 400});
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();
  ASSERT_EQ(driven.m_bHeld, 1);
  for (CItemBase* block : {&driven, &free}) {
    const Rect hit = block->ClickRect();
    PressAt({(hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2});
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(driven.m_nState, 0) << "the link holds it";
  EXPECT_EQ(fbdProgram->m_elemStates.anM[0], 0);
  EXPECT_EQ(free.m_nState, 1);
  EXPECT_EQ(fbdProgram->m_elemStates.anM[1], 1);
  RunCommand(cmd::kSimulator);
  EXPECT_EQ(driven.m_bHeld, 0) << "nothing drives it once the run is over";
}

TEST_F(FbdFrameRunTest, testSaveWhileSimulatingStoresTheConfiguredPreset) {
  CTimer& timer = WiredTimer();
  RunCommand(cmd::kSimulator);
  fbdProgram->m_afSimAnalog[0] = 8.0f;
  Scan();
  ASSERT_FLOAT_EQ(timer.m_fPreset, 80.0f);  // 800 arrives, in tenths of a second

  frame->SaveProjectFile();
  EXPECT_FLOAT_EQ(timer.m_fPreset, 80.0f);  // the run goes on with the wire's value
  CQM3Doc saved(appDir.path());
  ASSERT_TRUE(saved.LoadProject(appDir.file("fbd.kxp")).bOk);
  ASSERT_EQ(saved.m_Programs.size(), 1u);
  auto* stored = dynamic_cast<CFBDProgram*>(saved.m_Programs[0].pProgram.get());
  ASSERT_NE(stored, nullptr);
  const auto* kept = dynamic_cast<const CTimer*>(stored->BlockNamed("B001"));
  ASSERT_NE(kept, nullptr);
  EXPECT_FLOAT_EQ(kept->m_fPreset, 5.0f);

  RunCommand(cmd::kSimulator);
  EXPECT_FLOAT_EQ(timer.m_fPreset, 5.0f);
}

TEST_F(FbdFrameRunTest, testAParameterInputFedByAGateTakesItsOwnStartNotTheInputBeforeIt) {
  Add(3, "Ai01", {100, 100});
  Add(24, "B001", {100, 300});
  // A two-timer whose first preset comes from Ai01 and whose second from the gate.
  auto& timer = dynamic_cast<CTimer&>(AddFbdBlockSetUp(*fbdProgram, 20, "B002", {300, 100}, [](CItemBase& b) {
    auto& t = static_cast<CTimer&>(b);
    t.m_nMode = 6, t.m_nTimerNo = 1, t.m_nTimerNo2 = 2;
    t.m_nTimeBase = t.m_nTimeBase2 = 1;
    t.m_fPreset = 5.0f, t.m_fPreset2 = 7.0f;
  }));
  // A band comparator whose Ax comes from Ai01 and whose Ay from the gate.
  auto& compare = dynamic_cast<CAnalogCompare&>(AddFbdBlockSetUp(*fbdProgram, 23, "B003", {300, 300}, [](CItemBase& b) {
    static_cast<CAnalogCompare&>(b).m_nMode = 0;
  }));
  fbdProgram->RebuildNumberPools();
  Wire("Ai01", "B002", "2");
  Wire("B001", "B002", "3");
  Wire("Ai01", "B003", "2");
  Wire("B001", "B003", "3");
  fbdProgram->ResetUndoHistory();

  RunCommand(cmd::kSimulator);
  fbdProgram->m_afSimAnalog[0] = 8.0f;
  Scan();
  EXPECT_FLOAT_EQ(timer.m_fPreset, 80.0f);
  EXPECT_FLOAT_EQ(timer.m_fPreset2, 0.0f) << "the gate gives no number: the start -1, bounded to 0";
  EXPECT_FLOAT_EQ(compare.m_fCurAx, 8.0f);
  EXPECT_FLOAT_EQ(compare.m_fCurAy, 0.0f) << "the gate gives no number: the start 0";
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdFrameRunTest, testAPresetTypedOnTheHmiPageDuringARunStaysAndTheWiredOnesGoBack) {
  RecordingUiHost host;
  // Timers 1 and 2 both take their preset (5 s) from Ai01; page H01, always
  // on, shows timer 1's preset.
  CTimer& typed = WiredTimer();
  typed.m_nTimeBase = 0;  // the page's constant is typed as 00.00
  CTimer& wired = TimerWiredToAi01("B002", {300, 300}, 2);
  AddPresetPageAndEnterPanel();
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1) << (host.Messages().empty() ? "" : host.Messages().back());

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  fbdProgram->m_afSimAnalog[0] = 8.0f;
  Scan();
  ASSERT_FLOAT_EQ(typed.m_fPreset, 8.0f);
  ASSERT_FLOAT_EQ(wired.m_fPreset, 80.0f);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_EQ(fbdProgram->m_nHmiPage, 1);
  const auto field = [&] { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[1]; };
  ASSERT_EQ(field(), " T01=08.00Sec   ");
  // SEL picks the field, SEL edits it, SEL steps its source from A01 on to a
  // constant; Up makes it 10.00 s and OK takes it in place of the wire.
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
  ASSERT_EQ(field(), " T01= A01 Sec   ");
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel, FbdPanelKey::kSel, FbdPanelKey::kSel});
  ASSERT_EQ(field(), " T01=00.00Sec   ");
  ClickFbdPanelKeys({FbdPanelKey::kUp, FbdPanelKey::kOk});
  EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0);
  EXPECT_FLOAT_EQ(typed.m_fPreset, 10.0f);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(&typed, 2), "");
  Scan();
  EXPECT_FLOAT_EQ(typed.m_fPreset, 10.0f);

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  EXPECT_FLOAT_EQ(typed.m_fPreset, 10.0f);  // the panel's value is the configured one now
  EXPECT_FLOAT_EQ(wired.m_fPreset, 5.0f);   // the wire's value goes

  // The relay runs the program: the monitor shows its A1 on the wired preset
  // alone, and Stop puts that one back.
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  relay.SetValue("A1", 800);
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(WaitFor([&] { return wired.m_fPreset == 80.0f; })) << wired.m_fPreset;
  EXPECT_FLOAT_EQ(typed.m_fPreset, 10.0f);
  RunCommand(cmd::kStop);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_FLOAT_EQ(typed.m_fPreset, 10.0f);
  EXPECT_FLOAT_EQ(wired.m_fPreset, 5.0f);
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
}

TEST_F(FbdFrameRunTest, testClosingTheWindowWhileMonitoringEndsTheMonitorAsStop) {
  RecordingUiHost host;  // no reading first
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the block outputs too
  CTimer& timer = WiredTimer();
  relay.SetValue("A1", 800);
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(WaitFor([&] { return timer.m_fPreset == 80.0f; })) << timer.m_fPreset;

  fbd->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frame->ActiveFrame(), nullptr);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_EQ(fbdProgram->m_bShowRunValues, 0);
  EXPECT_FLOAT_EQ(fbdProgram->BlockNamed("B001") != nullptr
                      ? dynamic_cast<const CTimer&>(*fbdProgram->BlockNamed("B001")).m_fPreset
                      : 0.0f,
                  5.0f);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_FALSE(relay.State().running);
  // The station can be chosen again; the link it keeps holds its program, so
  // an import, which would replace it, is not offered.
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kImportProgram)->isEnabled());
  EXPECT_TRUE(frame->SelectStation(0));
}

TEST_F(FbdFrameRunTest, testTheMonitorsInputToolFollowsTheRelayAndGoesWithTheMonitor) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the block outputs too
  AddInputToOutput();
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  // The user closes the tool: the monitor switched off and on leaves it closed.
  const auto toggleTool = [this] {
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->Action(cmd::kInputStatusTool)->isEnabled());
    RunCommand(cmd::kInputStatusTool);
  };
  if (fbd->IsToolWindowVisible(cmd::kInputStatusTool)) toggleTool();
  ASSERT_FALSE(fbd->IsToolWindowVisible(cmd::kInputStatusTool));
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  EXPECT_FALSE(fbd->IsToolWindowVisible(cmd::kInputStatusTool));
  // Opened by its command, it follows the relay.
  toggleTool();
  gui::CInputStatusToolDlg& inputs = fbd->Tools().InputTool();
  EXPECT_TRUE(inputs.isVisible());
  const QPushButton* i01 = inputs.Button(InputStatusToolModel::Row::I, 0);
  relay.SetValue("I01", 1);
  EXPECT_TRUE(WaitFor([&] { return StateOf(i01) == 1; }));
  relay.SetValue("I01", 0);
  EXPECT_TRUE(WaitFor([&] { return StateOf(i01) == 0; }));

  RunCommand(cmd::kMonitor);  // off: the tool goes and is remembered
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_FALSE(fbd->IsToolWindowVisible(cmd::kInputStatusTool));
  EXPECT_EQ(fbdProgram->m_bInputToolOpen, 1);
  relay.Update([](RelayState& s) { s.running = true; });
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  EXPECT_TRUE(fbd->IsToolWindowVisible(cmd::kInputStatusTool));
  RunCommand(cmd::kMonitor);
}

TEST_F(FbdFrameRunTest, testAnAnalogCapableInputClickedWhileMonitoringIsForcedInTheRelay) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the block outputs too
  AddInputToOutput();
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  // A model whose I09 doubles as the analog input A1.
  fbdProgram->m_nModelCode = 0x34;
  const int code = fbdProgram->m_nModelCode;
  ASSERT_TRUE(InputStatusToolModel::InputEnabled(code, 8));
  ASSERT_LE(InputStatusToolModel::PlainInputs(code), 8);
  ASSERT_NE(code & 0x18, 0x18);
  frame->UpdateCommandUi();
  if (!fbd->IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
  gui::CInputStatusToolDlg& inputs = fbd->Tools().InputTool();
  QPushButton* i09 = inputs.Button(InputStatusToolModel::Row::I, 8);
  ASSERT_TRUE(WaitFor([&] { return i09->isEnabled(); })) << "the monitor's refresh follows the model";
  QTest::mouseClick(i09, Qt::LeftButton);
  QCoreApplication::processEvents();
  (void)inputs.grab();
  EXPECT_EQ(relay.CountOf("CWI091"), 1) << "the relay's I09 is forced ON";
  EXPECT_EQ(fbdProgram->m_elemStates.anI[8], 1);
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[0], 9.8f);
  EXPECT_EQ(StateOf(i09), 1);
  QTest::mouseClick(i09, Qt::LeftButton);
  EXPECT_EQ(relay.CountOf("CWI090"), 1) << "and OFF again";
  RunCommand(cmd::kMonitor);
}

TEST_F(FbdFrameRunTest, testTheKeepAliveCopiesTheRelaysLinkBitsIntoTheIoLinkTool) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the block outputs too
  Add(2, "I01", {100, 100});
  // L01, on in the relay, sends I01..I08 to the link bits W01..W08.
  LinkFrom("I01", 0, 0, 1, 8);
  relay.SetValue("L01", 1);
  // A relay with the I/O link (code 52), whose tool is offered.
  fbdProgram->m_nModelNumber = 13;
  ASSERT_EQ(fbdProgram->DeviceCodeOfModel(13) & 0x7F, 52);
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kIoLinkTool)->isEnabled()) << fbdProgram->m_nModelCode;
  // The monitor's start opens the tool of a relay with the I/O link.
  ASSERT_TRUE(fbd->IsToolWindowVisible(cmd::kIoLinkTool));
  const QPushButton* w01 = fbd->Tools().IoLinkTool().BitButton(0);
  const auto& bits = fbdProgram->m_pIntPairTable->m_anFirst;
  relay.SetValue("I01", 1);
  EXPECT_TRUE(WaitFor([&] { return bits[0] == 1 && w01->text() == "1"; })) << bits[0];
  EXPECT_EQ(bits[1], 0);
  relay.SetValue("I01", 0);
  EXPECT_TRUE(WaitFor([&] { return bits[0] == 0 && w01->text() == "0"; })) << bits[0];

  RunCommand(cmd::kMonitor);  // off: the monitor's tools go with it
  EXPECT_FALSE(fbd->IsToolWindowVisible(cmd::kIoLinkTool));
}

TEST_F(FbdFrameRunTest, testTheMonitoredPanelShowsTheRelaysActiveHmiPage) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the block outputs too
  Add(2, "I01", {100, 100});
  for (const char* name : {"H01", "H03"}) {
    auto& page = dynamic_cast<CHMI&>(Add(CHMI::kType, name, {300, name[2] == '1' ? 100 : 300}));
    page.m_szText.fill(' ');
    const std::string top = std::string("PAGE ") + name;
    std::copy(top.begin(), top.end(), page.m_szText.begin());
    Wire("I01", name, "1");
  }
  fbd->showMaximized();
  RunCommand(fbdframecmd::kEnterPanel);
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);  // the main screen
  ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  const auto top = [&] { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[0]; };
  // The relay turns its pages on: the highest one on shows.
  relay.SetValue("H01", 1);
  EXPECT_TRUE(WaitFor([&] { return fbdProgram->m_nHmiPage == 1 && top() == "PAGE H01        "; })) << top();
  relay.SetValue("H03", 1);
  EXPECT_TRUE(WaitFor([&] { return fbdProgram->m_nHmiPage == 3 && top() == "PAGE H03        "; })) << top();
  EXPECT_EQ(fbdProgram->m_nHmiCount, 2);
  relay.SetValue("H03", 0);
  EXPECT_TRUE(WaitFor([&] { return fbdProgram->m_nHmiPage == 1 && top() == "PAGE H01        "; })) << top();

  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
}

/// The clock shortcut on the panel of a linked relay: right button and OK on
/// the main screen open the clock page, SEL loads the relay's clock, Up steps
/// the year's units, OK sets the relay's clock and shows the main screen.
class FbdClockShortcutTest : public FbdFrameRunTest {
protected:
  void SetTheRelaysClockThroughTheShortcut(SimulatedRelay& relay) {
    FbdPanel& panel = fbd->DevicePanel().Panel();
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
    // The keep-alive has read the relay's clock.
    ASSERT_TRUE(WaitFor([] { return g_ModuleClock.nYear == 26 && g_ModuleClock.nDay == 15; }));
    OpenTheShortcut();
    ClickFbdPanelKey(FbdPanelKey::kSel);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
    EXPECT_EQ(LcdLines(panel.m_lcdCells)[1].substr(2, 10), "2026.07.15") << "the relay's date, not another screen";
    ASSERT_EQ(fbdProgram->m_nCursorCell, 21);
    ClickFbdPanelKey(FbdPanelKey::kUp);
    const int writes = relay.CountOf("BWR");
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
    const ModuleClock set = relay.State().clock;
    EXPECT_EQ(DateAndTime(set), (std::array<int, 5>{27, 7, 15, 14, 30}));
    EXPECT_EQ(fbdProgram->m_nPanelLevel, 1);
    EXPECT_EQ(fbd->DevicePanel().Keys().m_bClockQuickSet, 0);
  }
  /// Linked to a stopped relay, the shared clock image blanked as another
  /// station's relay could leave it, the menu's pointer on its clock item.
  void PointAtTheClockItemWithTheImageBlanked(SimulatedRelay& relay) {
    ASSERT_NO_FATAL_FAILURE(EnterPanelLinkedTo(relay, false));
    ASSERT_TRUE(WaitFor([] { return g_ModuleClock.nYear == 26 && g_ModuleClock.nDay == 15; }));
    g_ModuleClock = ModuleClock{};
    if (fbdProgram->m_nPanelLevel == 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    for (int line = 0; line < 8; ++line) ClickFbdPanelKey(FbdPanelKey::kDown);
  }
  /// The keys from the menu's clock line open the clock item's edit.
  void EditTheClockItemWith(std::initializer_list<int> keys) {
    ClickFbdPanelKeys(keys);
    ASSERT_EQ(fbdProgram->m_nMenuItem, 9);
    ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  }
  void OpenTheShortcut() {
    QTest::mouseClick(fbdView->viewport(), Qt::RightButton, {},
                      FbdPanelKeyCentre(fbd->DevicePanel().Panel(), FbdPanelKey::kOk));
    ClickFbdPanelKey(FbdPanelKey::kOk);
    ASSERT_EQ(fbd->DevicePanel().Keys().m_bClockQuickSet, 1);
  }
  void EnterPanelLinkedTo(SimulatedRelay& relay, bool running) {
    relay.Update([running](RelayState& s) {
      s.clock = ModuleClock{26, 7, 15, 3, 14, 30, 0};
      s.running = running;
      s.editMode = 1;
    });
    AddInputToOutput();
    ASSERT_NO_FATAL_FAILURE(EnterPanelAndLinkTo(relay));
    ASSERT_EQ(fbdProgram->m_bMonitoring, running ? 1 : 0);
  }
  void LeaveMonitorAndPanel(RecordingUiHost& host) {
    if (fbdProgram->m_bMonitoring != 0) RunCommand(cmd::kMonitor);
    host.SetAnswer(false);
    RunCommand(fbdframecmd::kEnterPanel);
  }
};

TEST_F(FbdClockShortcutTest, testTheShortcutSetsAStoppedRelaysClockFromItsOwnTime) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(EnterPanelLinkedTo(relay, false));
  SetTheRelaysClockThroughTheShortcut(relay);
  LeaveMonitorAndPanel(host);
}

// The station window's close box chosen while a key waits for a slow relay
// leaves the window as it is: the exchange and the key's code after it use
// the window, its panel and its program.
TEST_F(FbdClockShortcutTest, testTheCloseBoxWaitsWhileAKeyWaitsForTheRelay) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(EnterPanelLinkedTo(relay, false));
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ASSERT_TRUE(WaitFor([] { return g_ModuleClock.nYear == 26 && g_ModuleClock.nDay == 15; }));
  OpenTheShortcut();
  ClickFbdPanelKey(FbdPanelKey::kSel);
  ASSERT_EQ(fbdProgram->m_nPanelSubState, kPanelEditSubState);
  ClickFbdPanelKey(FbdPanelKey::kUp);
  // Late on purpose: a loaded machine adds its own delay, which must not pass for a relay gone.
  fbdProgram->m_port.setReplyTimeout(kAnsweredReplyTimeoutMs);
  relay.Inject({RelayFault::kLate, "BWR", 0, 1, '1', std::chrono::milliseconds(600)});
  bool closed = false;
  const QPointer<gui::CFBDFrame> window(fbd);
  QTimer::singleShot(100, frame.get(), [&] {
    fbd->close();
    closed = true;
  });
  // A key whose window went under its wait would wait for ever: the test ends it.
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  stuck.start(5000);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  stuck.stop();
  ASSERT_TRUE(closed);
  QCoreApplication::processEvents();  // a deferred deletion happens here
  ASSERT_FALSE(window.isNull());
  ASSERT_EQ(frame->ActiveFrame(), fbd);
  EXPECT_TRUE(fbd->isVisible());
  EXPECT_EQ(DateAndTime(relay.State().clock), (std::array<int, 5>{27, 7, 15, 14, 30}));
  EXPECT_EQ(fbdProgram->m_bLinked, 1);
  // Once the relay has answered the close box closes the window.
  LeaveMonitorAndPanel(host);
}

TEST_F(FbdClockShortcutTest, testTheShortcutSetsAMonitoredRelaysClockFromItsOwnTime) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(EnterPanelLinkedTo(relay, true));
  SetTheRelaysClockThroughTheShortcut(relay);

  // A shortcut left open when the monitor stops goes with its page: the
  // stopped menu's clock item then keeps its page after its own OK.
  OpenTheShortcut();
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  ASSERT_EQ(fbdProgram->m_nMenuItem, 0);
  for (int line = 0; line < 8; ++line) ClickFbdPanelKey(FbdPanelKey::kDown);
  ASSERT_NO_FATAL_FAILURE(EditTheClockItemWith({FbdPanelKey::kOk, FbdPanelKey::kSel, FbdPanelKey::kUp}));
  const int writes = relay.CountOf("BWR");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
  EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);
  EXPECT_EQ(fbdProgram->m_nMenuItem, 9);
  LeaveMonitorAndPanel(host);
}

TEST_F(FbdClockShortcutTest, testANewDaylightRuleSendsTheRelayItsOwnClockNotTheImage) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(PointAtTheClockItemWithTheImageBlanked(relay));
  // The menu's clock item, Up to its daylight-saving page, SEL opens it, SEL again picks the next rule.
  ASSERT_NO_FATAL_FAILURE(EditTheClockItemWith({FbdPanelKey::kOk, FbdPanelKey::kUp, FbdPanelKey::kSel, FbdPanelKey::kSel}));
  const int mode = fbdProgram->m_nDstMode;
  const int writes = relay.CountOf("BWR");
  const std::size_t said = host.Messages().size();
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_NE(fbdProgram->m_nDstMode, mode);
  EXPECT_EQ(relay.CountOf("BWR"), writes + 1);
  const ModuleClock kept = relay.State().clock;
  EXPECT_EQ(DateAndTime(kept), (std::array<int, 5>{26, 7, 15, 14, 30}));
  EXPECT_EQ(host.Messages().size(), said) << "no message that the relay did not answer";
  LeaveMonitorAndPanel(host);
}

TEST_F(FbdClockShortcutTest, testSelOnTheClockPageLoadsTheRelaysClockNotTheImage) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  ASSERT_NO_FATAL_FAILURE(PointAtTheClockItemWithTheImageBlanked(relay));
  ASSERT_NO_FATAL_FAILURE(EditTheClockItemWith({FbdPanelKey::kOk, FbdPanelKey::kSel}));
  const std::array<std::string, 4> shown = LcdLines(fbd->DevicePanel().Panel().m_lcdCells);
  EXPECT_EQ(shown[1].substr(2, 10), "2026.07.15");
  EXPECT_EQ(shown[2].substr(7, 2), "14") << shown[2];
  EXPECT_EQ(shown[2].substr(10, 2), "30") << shown[2];
  LeaveMonitorAndPanel(host);
}

TEST_F(FbdFrameRunTest, testWriteInPanelModePausesTheViewsBlinkAndLeavesTheFramesTimerTen) {
  RecordingUiHost host;
  host.SetAnswer(true);
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  AddInputToOutput();
  ASSERT_NO_FATAL_FAILURE(EnterPanelAndLinkTo(relay));
  const TimerHost& view = fbd->PanelTimers();
  const TimerHost& own = fbd->FrameTimers();
  ASSERT_TRUE(view.IsTimerRunning(FbdPanelTimer::kBlink));
  // "CL" comes while the window waits for its reply: the blink must be off then.
  std::atomic<int> blinkAtClear{-1};
  relay.SetCommand("CL", [&](const RelayRequest& r, RelayState&) {
    blinkAtClear = view.IsTimerRunning(FbdPanelTimer::kBlink) ? 1 : 0;
    return image.Answer(r.command);
  });

  const std::string done = LoadString(61708);
  const auto written = [&] {
    const std::vector<std::string> shown = host.Shown();
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& m) { return m.starts_with(done); });
  };
  RunCommand(cmd::kWrite);
  bool frameTen = false;
  for (int waited = 0; waited < 30000 && !written(); waited += 10) {
    frameTen = frameTen || own.IsTimerRunning(FbdFrameTimer::kPanelMonitor);
    QTest::qWait(10);
  }
  ASSERT_TRUE(written()) << (host.Messages().empty() ? "" : host.Messages().back());
  EXPECT_EQ(blinkAtClear, 0);
  EXPECT_TRUE(view.IsTimerRunning(FbdPanelTimer::kBlink));
  EXPECT_EQ(view.TimerPeriod(FbdPanelTimer::kBlink), FbdPanelTimer::kBlinkMs);
  EXPECT_FALSE(frameTen);
  EXPECT_FALSE(own.IsTimerRunning(FbdFrameTimer::kPanelMonitor));
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
}

TEST_F(FbdFrameRunTest, testRunAgainAfterAWriteMonitorsWithoutOfferingToReadTheProgramBack) {
  RecordingUiHost host;
  host.SetAnswer(true);  // stop to write, write, run again; reading back too, were it offered
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  AddInputToOutput();
  relay.Update([](RelayState& s) { s.editMode = 1; });
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  relay.Update([](RelayState& s) { s.running = true; });

  RunCommand(cmd::kWrite);
  ASSERT_TRUE(WaitFor([&] { return fbdProgram->m_bMonitoring != 0; }, 30000))
      << (host.Messages().empty() ? "" : host.Messages().back());
  EXPECT_EQ(relay.CountOf("CL"), 1);
  EXPECT_EQ(relay.CountOf("ST"), 1);
  EXPECT_EQ(relay.CountOf("RU"), 1);
  const std::vector<std::string> asked = host.Questions();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), LoadString(FbdMonitorSwitch::kMsgReadFirst)), 0);
  EXPECT_EQ(fbdProgram->m_bReadBusy, 0);
  EXPECT_FALSE(fbd->ReadCommand().IsRunning());
  RunCommand(cmd::kMonitor);
}

TEST_F(FbdFrameRunTest, testALinkedRelayInLadderModeKeepsTheKeepAliveAndItsLossIsReported) {
  RecordingUiHost host;  // the relink question answers No
  SimulatedRelay relay(PeerKind::kPty);
  relay.Update([](RelayState& s) {
    s.running = true;
    s.editMode = 0;  // LADDER mode: the monitor cannot start
  });
  ASSERT_TRUE(RunTimersFaster(*fbd, kLinkedTimersFaster));
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_EQ(fbdProgram->m_bMonitoring, 0);
  const std::vector<std::string> shown = host.Messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(), LoadString(61603)), shown.end());
  // The keep-alive asks the relay on; when it falls silent, the loss is told.
  const int before = relay.FrameCount();
  EXPECT_TRUE(WaitFor([&] { return relay.FrameCount() > before; }, 3000));
  relay.Inject({RelayFault::kDrop, "", 0, -1});
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<std::string> asked = host.Questions();
    return std::find(asked.begin(), asked.end(), kRelinkQuestion) != asked.end();
  }, 20000));
  EXPECT_EQ(fbdProgram->m_bLinked, 0);
}

TEST_F(FbdFrameRunTest, testReadTakesTheModelOfARelayOfAnotherModel) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  fbdProgram->m_nModelNumber = 0;  // G3-8x4-AC: four outputs
  fbdProgram->LoadModelCatalogue();
  ASSERT_EQ(fbdProgram->m_pCurrentModelType->m_nOutputs, 4);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  // The relay is a G3-12x8-DC holding I01 -> Q08, an output the program's model lacks.
  SimulatedFbdImage image(relay);
  const auto relays = StoreInRelay(image, 7, "Q08");
  ASSERT_EQ(relays->m_pCurrentModelType->m_nOutputs, 8);
  const int code = relays->DeviceCodeOfModel(7);
  relay.Update([code](RelayState& s) { s.modelCode = code; });

  ASSERT_TRUE(ReadFromRelay());
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  EXPECT_EQ(fbdProgram->m_nModelNumber, 7);
  EXPECT_EQ(fbdProgram->m_pCurrentModelType->m_nOutputs, 8);
  EXPECT_NE(fbdProgram->BlockNamed("Q08"), nullptr);
  EXPECT_TRUE(fbd->StatusPaneText(3).endsWith(QString::fromStdString(fbdProgram->m_pCurrentModelType->m_strName)));
}

TEST_F(FbdFrameRunTest, testReadingFirstRunsTheRelayOnlyAfterTheUpload) {
  RecordingUiHost host;
  host.SetAnswer(true);  // read the program first
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  SimulatedFbdImage image(relay);
  StoreInRelay(image, fbdProgram->m_nModelNumber, "Q01");
  frame->GetDocument()->SetModifiedFlag(false);
  relay.Update([](RelayState& s) { s.editMode = 1; });
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(WaitFor([&] { return relay.CountOf("RU") > 0; }, 30000));
  const std::vector<std::string> sent = relay.Commands();
  const auto run = std::find_if(sent.begin(), sent.end(), [](const std::string& c) { return c.starts_with("RU"); });
  const auto lastUpload = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& c) {
    return c.starts_with("DRB") || c.starts_with("UR") || c.starts_with("XR");
  });
  ASSERT_NE(lastUpload, sent.rend());
  EXPECT_GT(run - sent.begin(), sent.rend() - lastUpload - 1);
  RunCommand(cmd::kMonitor);
}

TEST_F(FbdFrameRunTest, testAnalogSetSendsEightChannelsAndWaitsForTheSimulation) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  fbdProgram->m_strModuleVersion = "1.5";  // a ladder program would send four
  WhenDialog<gui::CAnalogSetDlg>([](gui::CAnalogSetDlg& dialog) { dialog.accept(); });
  ASSERT_TRUE(fbd->ExecuteCommand(fbdframecmd::kAnalogSet));
  EXPECT_EQ(relay.CountOf("AW"), 8);
  EXPECT_EQ(relay.CountOf("AW8"), 1);

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kAnalogSet)->isEnabled());
  const std::optional<CommandUi> own = fbd->UpdateOwnCommand(fbdframecmd::kAnalogSet);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->enabled, std::optional<bool>(false));
  RunCommand(cmd::kSimulator);
  const std::optional<CommandUi> stopped = fbd->UpdateOwnCommand(fbdframecmd::kAnalogSet);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->enabled, std::optional<bool>(true));
}

/// An HMI page's marker switch, a row of its own or a field among text, with
/// marker M01 on (fed by a high signal) or off (fed by a low one).
struct MarkerSwitchCase {
  const char* what;
  bool embedded;
  bool on;
  bool up;  ///< Up switches the field before OK
  int stored;
};

TEST_F(FbdFrameRunTest, testOkOnAnHmiMarkerSwitchStoresTheStateTheFieldShows) {
  const MarkerSwitchCase cases[] = {
      {"row, on, unchanged", false, true, false, 1},  {"row, off, switched on", false, false, true, 1},
      {"field, off, switched on", true, false, true, 1}, {"field, on, unchanged", true, true, false, 1},
      {"field, on, switched off", true, true, true, 0},
  };
  for (const MarkerSwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_fViewZoom = 1.0f;
    Add(20, "B001", {300, 100});
    Add(20, "B002", {300, 300});
    CItemBase& marker = Add(8, "M01", {300, 500});
    Add(c.on ? 14 : 15, c.on ? "High002" : "Low001", {100, 300});
    Wire(c.on ? "High002" : "Low001", "M01", "1");
    const unsigned char row[] = {241, 'M', '0', '1', ' ', '1'};
    const unsigned char field[] = {'P', 'U', 'M', 'P', 242, 'M', '0', '1'};
    if (c.embedded) AddPageAndEnterPanel({{0, "HMI"}, {32, std::string(std::begin(field), std::end(field))}});
    else AddPageAndEnterPanel({{0, "HMI"}, {32, std::string(std::begin(row), std::end(row))}});
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    RunCommand(cmd::kSimulator);
    Scan(3);  // the page drawn at a scan's start shows the marker of the scan before
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ASSERT_EQ(marker.m_nState, c.on ? 1 : 0);
    const auto shown = [this, &c] { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[2].substr(c.embedded ? 4 : 5, 3); };
    ASSERT_EQ(shown(), c.on ? "ON " : "OFF");
    ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
    ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
    if (c.up) ClickFbdPanelKey(FbdPanelKey::kUp);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0);
    EXPECT_EQ(marker.m_nState, c.stored);
    EXPECT_EQ(shown(), c.stored != 0 ? "ON " : "OFF");
    RunCommand(cmd::kSimulator);
  }
}

/// Clocks R01 (B001) and R02 (B002) shown by the page's rows, the simulator
/// running; SEL, SEL and Up edit the first row and the next scans redraw the
/// page before OK.
struct ClockRowCase {
  const char* what;
  int mode;
  std::vector<std::string> rows;  ///< rows 1, 2, ... of the page
  std::function<void(CRTC&)> check;
};

TEST_F(FbdFrameRunTest, testOkOnAnHmiClockRowStoresTheEditedValuesOfItsOwnClock) {
  const auto setting = [](char clock, char selector) { return std::string{'\xF0', 'R', '0', clock, ' ', selector}; };
  const ClockRowCase cases[] = {
      {"switch-on time above another clock's", 0, {setting('1', '2'), setting('2', '2')},
       [](CRTC& r) {
         EXPECT_EQ(r.m_nOnHour, 8);
         EXPECT_EQ(r.m_nOnMinute, 5);
       }},
      {"switch-off time above another clock's", 0, {setting('1', '3'), setting('2', '3')},
       [](CRTC& r) {
         EXPECT_EQ(r.m_nOffHour, 22);
         EXPECT_EQ(r.m_nOffMinute, 15);
       }},
      {"years alone on the page", 2, {setting('1', '1')},
       [](CRTC& r) {
         EXPECT_EQ(r.m_strOnYear, "34");
         EXPECT_EQ(r.m_nOnMonth, 2);
         EXPECT_EQ(r.m_nOnDay, 28) << "the 29th of February of a common year";
         EXPECT_EQ(r.m_nOffMonth, 4);
         EXPECT_EQ(r.m_nOffDay, 30);
       }},
      {"the instant's second", 3, {setting('1', '3')},
       [](CRTC& r) {
         EXPECT_EQ(r.m_nOffMinute, 16);
         EXPECT_EQ(r.m_nOffHour, 21) << "not on the row";
       }},
  };
  for (const ClockRowCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_fViewZoom = 1.0f;
    const auto clock = [this, &c](const std::string& name, int number, int hour, int minute) -> CRTC& {
      return dynamic_cast<CRTC&>(AddFbdBlockSetUp(*fbdProgram, CRTC::kType, name, {300, 100 + 200 * number},
                                                  [&](CItemBase& b) {
        auto& r = static_cast<CRTC&>(b);
        r.m_nMode = c.mode;
        r.m_nRtcNo = number;
        r.m_nOnHour = hour, r.m_nOnMinute = minute;
        r.m_nOffHour = hour + 14, r.m_nOffMinute = minute + 10;
        r.m_strOnYear = "24", r.m_nOnMonth = 2, r.m_nOnDay = 29;
        r.m_strOffYear = "25", r.m_nOffMonth = 4, r.m_nOffDay = 30;
      }));
    };
    CRTC& first = clock("B001", 1, 7, 5);
    CRTC& second = clock("B002", 2, 18, 30);
    fbdProgram->RebuildNumberPools();
    if (c.rows.size() == 1) AddPageAndEnterPanel({{16, c.rows[0]}});
    else AddPageAndEnterPanel({{16, c.rows[0]}, {32, c.rows[1]}});
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    RunCommand(cmd::kSimulator);
    Scan();
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
    ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
    ASSERT_EQ(fbdProgram->m_nCursorCell / 16, 1);
    ClickFbdPanelKey(FbdPanelKey::kUp);
    Scan();
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0);
    c.check(first);
    EXPECT_EQ(second.m_nOnHour, 18);
    EXPECT_EQ(second.m_nOffHour, 32);
    RunCommand(cmd::kSimulator);
  }
}

/// Block B001 (timer, counter or comparator number 1) whose setting comes from
/// a source; page H01, always on, shows that setting; the panel shown and the
/// simulator running. SEL picks the row, SEL opens it.
class FbdHmiRowTest : public FbdFrameRunTest {
protected:
  CTimer& OpenPresetRow(const std::string& source) {
    return dynamic_cast<CTimer&>(OpenRow('T', 20, 2, source, [](CItemBase& b) {
      auto& t = static_cast<CTimer&>(b);
      t.m_nMode = 0;
      t.m_nTimerNo = 1;
      t.m_nTimeBase = 0;
      t.m_fPreset = 5.0f;
    }));
  }
  /// The row of the block's first setting (its item letter), input `pin` of B001 wired from `source`.
  /// A source other than Ai01 and B002 is made as a block of `sourceType`.
  /// `wireMore` wires further inputs of B001 before the panel opens.
  CItemBase& OpenRow(unsigned char letter, int type, int pin, const std::string& source,
                     const std::function<void(CItemBase&)>& setUp, int sourceType = 0,
                     const std::function<void()>& wireMore = {}) {
    Add(3, "Ai01", {100, 100});
    CTimer& second = TimerWiredToAi01("B002", {300, 300}, 2);
    second.m_nTimeBase = 0;
    CItemBase& block = AddFbdBlockSetUp(*fbdProgram, type, "B001", {300, 100}, setUp);
    fbdProgram->RebuildNumberPools();
    if (fbdProgram->BlockNamed(source) == nullptr) Add(sourceType, source, {100, 300});
    Wire(source, "B001", std::to_string(pin));
    if (wireMore) wireMore();
    AddPresetPageAndEnterPanel(letter);
    EXPECT_EQ(fbdProgram->m_nPanelMode, 1);
    RunCommand(cmd::kSimulator);
    Scan();
    if (fbdProgram->m_nPanelMode == 0) return block;
    if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
    ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kSel});
    EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
    return block;
  }
  std::string Row() { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[1]; }
};

TEST_F(FbdHmiRowTest, testOkOnARowShowingAShortOperandKeepsItsWire) {
  CTimer& timer = OpenPresetRow("Ai01");
  ASSERT_EQ(Row().substr(5, 4), " A01");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0) << Row();
  EXPECT_EQ(fbdProgram->InputSourceOfPin(&timer, 2), "Ai01");
}

// A timer's preset row opens on the input its mode takes the preset from:
// input 2 in coil mode (7), input 4 for the stopwatch (mode 8), whose input 3
// holds it, as the simulator reads them. OK keeps the wires it did not touch.
TEST_F(FbdHmiRowTest, testATimersPresetRowOpensOnItsModesPresetInputAndOkKeepsTheOtherWires) {
  struct Case {
    int mode, pin;
    const char* hold;  ///< the block wired to input 3, or none
  };
  for (const Case& c : {Case{8, 4, "I02"}, Case{7, 2, nullptr}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_fViewZoom = 1.0f;
    auto& timer = dynamic_cast<CTimer&>(OpenRow(
        'T', 20, c.pin, "Ai01",
        [&c](CItemBase& b) {
          auto& t = static_cast<CTimer&>(b);
          t.m_nMode = c.mode;
          t.m_nTimerNo = 1;
          t.m_fPreset = 5.0f;
        },
        0, [this, &c] {
          if (c.hold == nullptr) return;
          Add(2, c.hold, {100, 400});
          Wire(c.hold, "B001", "3");
        }));
    QCoreApplication::processEvents();
    fbdView->viewport()->repaint();
    ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
    EXPECT_EQ(Row().substr(5, 4), " A01");
    ClickFbdPanelKey(FbdPanelKey::kOk);
    fbdView->viewport()->repaint();
    EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0) << Row();
    EXPECT_EQ(fbdProgram->InputSourceOfPin(&timer, c.pin), "Ai01");
    if (c.hold != nullptr) {
      EXPECT_EQ(fbdProgram->InputSourceOfPin(&timer, 3), c.hold) << "the hold input keeps its wire";
    }
    RunCommand(cmd::kSimulator);
    RunCommand(fbdframecmd::kEnterPanel);
  }
}

/// A timer's, counter's or comparator's setting row showing a block, V, AT or AQ operand.
struct OperandRowCase {
  const char* source;
  int sourceType;
  unsigned char letter;
  int type;
  int pin;
  const char* shown;
};

TEST_F(FbdHmiRowTest, testOkOnASettingRowShowingABlockOrChannelOperandKeepsItsWire) {
  const OperandRowCase cases[] = {
      {"B002", 20, 'T', 20, 2, "B002"}, {"B002", 20, 'C', 21, 4, "B002"}, {"B002", 20, 'G', 23, 2, "B002"},
      {"V01", 33, 'T', 20, 2, " V01"},  {"AT01", 37, 'T', 20, 2, "AT01"}, {"AQ01", 38, 'G', 23, 2, "AQ01"},
  };
  for (const OperandRowCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " on " + static_cast<char>(c.letter));
    OpenEmptyFbdStation(AnalogTestModel());
    fbdProgram->m_fViewZoom = 1.0f;
    CItemBase& block = OpenRow(c.letter, c.type, c.pin, c.source, [&c](CItemBase& b) {
      if (auto* t = dynamic_cast<CTimer*>(&b)) {
        t->m_nMode = 0;
        t->m_nTimerNo = 1;
      } else if (auto* n = dynamic_cast<CCounter*>(&b)) {
        n->m_nMode = 0;
        n->m_nCounterNo = 1;
      } else if (auto* g = dynamic_cast<CAnalogCompare*>(&b)) {
        g->m_nMode = 0;
        g->m_nCompareNo = 1;
      }
    }, c.sourceType);
    ASSERT_EQ(fbdProgram->m_bHmiFieldEdit, 1);
    ASSERT_EQ(Row().substr(5, 4), c.shown);
    ClickFbdPanelKey(FbdPanelKey::kOk);
    EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0) << Row();
    EXPECT_EQ(fbdProgram->InputSourceOfPin(&block, c.pin), c.source);
    RunCommand(cmd::kSimulator);
    RunCommand(fbdframecmd::kEnterPanel);
  }
}

TEST_F(FbdFrameRunTest, testOkOnAWiredParameterWhileSimulatingKeepsTheWire) {
  CTimer& timer = WiredTimer();  // B001's preset (5.0 s) from Ai01
  Add(5, "Q01", {500, 100});
  Wire("B001", "Q01", "1");
  fbdProgram->ResetUndoHistory();
  fbdProgram->m_nPassword = 0;  // ESC opens the running menu without asking
  fbd->showMaximized();
  RunCommand(fbdframecmd::kEnterPanel);
  RunCommand(cmd::kSimulator);
  fbdProgram->m_afSimAnalog[0] = 8.0f;
  Scan();
  ASSERT_FLOAT_EQ(timer.m_fPreset, 80.0f);  // the wire's value while running
  // PARAMETER on B001, Down to its preset, SEL opens it, OK.
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  ClickFbdPanelKeys({FbdPanelKey::kEsc, FbdPanelKey::kDown, FbdPanelKey::kOk});
  ASSERT_EQ(fbdProgram->m_nMenuItem, 2);
  ASSERT_EQ(fbdProgram->m_pPanelBlock, &timer);
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kSel});
  ASSERT_EQ(fbdProgram->m_nPanelSubState, 2);
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(&timer, 2), "Ai01") << "the wire stays";
  RunCommand(cmd::kSimulator);
  EXPECT_FLOAT_EQ(timer.m_fPreset, 5.0f);  // the configured value, not the wire's momentary one
  RecordingUiHost host;
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);  // leaving keeps Ai01: it still feeds the timer
  EXPECT_NE(fbdProgram->BlockNamed("Ai01"), nullptr);
  EXPECT_EQ(fbdProgram->InputSourceOfPin(&timer, 2), "Ai01");
}

// --- live values: one store, read by the diagram, the panel and wired inputs ------------

TEST_F(FbdFrameRunTest, testTheRelaysAtAqAndNqValuesReachTheDiagramThePanelAndWiredInputs) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);  // the monitor reads the value tables too
  Add(37, "AT01", {100, 100});
  Add(38, "AQ02", {100, 300});
  Placed(63, "NQ0B", {100, 500});
  CAS& sum = SumOf("AT01", "AQ02");
  relay.SetValue("AT01", 253);
  relay.SetValue("AQ02", 750);
  relay.SetValue("NQ0B", 1234);  // the eleventh network output
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(WaitFor([&] { return sum.m_nV1 == 253 && sum.m_nV2 == 750; })) << sum.m_nV1 << " " << sum.m_nV2;
  EXPECT_NE(Drawn().find(":25.3"), std::string::npos) << Drawn();
  EXPECT_NE(Drawn().find(":7.50"), std::string::npos) << Drawn();
  EXPECT_NE(Drawn().find(":12.34"), std::string::npos) << Drawn();
  EXPECT_EQ(StatusPage(8)[0], " AT01= 0025.3oC ");
  EXPECT_EQ(StatusPage(9)[1], " AQ02=07.50V    ");

  RunCommand(cmd::kMonitor);  // off: every live value is 0 again
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  EXPECT_EQ(Drawn().find(":12.34"), std::string::npos) << Drawn();
  EXPECT_EQ(StatusPage(8)[0], " AT01= 0000.0oC ");
}

TEST_F(FbdFrameRunTest, testTheRelaysAnalogInputsGoWithTheMonitor) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedFbdImage image(relay);
  Add(3, "Ai01", {100, 100});
  relay.SetValue("A1", 800);
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  ASSERT_TRUE(WaitFor([&] { return StatusPage(6)[0] == " A01=08.00V     "; })) << StatusPage(6)[0];
  EXPECT_NE(Drawn().find(":8.00"), std::string::npos) << Drawn();

  RunCommand(cmd::kMonitor);  // off: the relay's voltages go with it, as a simulation's do
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);
  fbdView->viewport()->repaint();
  EXPECT_EQ(StatusPage(6)[0], " A01=00.00V     ");
  EXPECT_EQ(Drawn().find(":8.00"), std::string::npos) << Drawn();
  EXPECT_FLOAT_EQ(fbdProgram->m_afSimAnalog[0], 0.0f);
}

TEST_F(FbdFrameRunTest, testNetworkOutputsNumberedInHexPublishTheirValue) {
  auto& nq = dynamic_cast<CNAQ&>(Placed(63, "NQ0B", {100, 100}));
  nq.m_nPreset = 1234;
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  Scan();
  EXPECT_EQ(fbdProgram->m_anNqValue[10], 1234);
  EXPECT_EQ(fbdProgram->m_anNqValue[9], 0);
  EXPECT_NE(Drawn().find(":12.34"), std::string::npos) << Drawn();
  RunCommand(cmd::kSimulator);  // the run's end: the output publishes nothing
  EXPECT_EQ(fbdProgram->m_anNqValue[10], 0);
  EXPECT_EQ(Drawn().find(":12.34"), std::string::npos) << Drawn();
}

TEST_F(FbdFrameRunTest, testANetworkOutputWithoutAValueInputKeepsItsPreset) {
  // As an upload makes it for a source: its one pin an input numbered "0".
  auto& nq = dynamic_cast<CNAQ&>(Placed(63, "NQ03", {100, 100}));
  for (CPinRecord& pin : fbdProgram->m_Pins.m_aPins) {
    if (pin.m_strOwner == "NQ03") pin.m_strPinNo = "0";
  }
  nq.m_nPreset = 250;
  RunCommand(cmd::kSimulator);
  Scan();
  EXPECT_EQ(fbdProgram->m_anNqValue[2], 250);
  EXPECT_NE(Drawn().find(":2.50"), std::string::npos) << Drawn();
  RunCommand(cmd::kSimulator);
  EXPECT_EQ(nq.m_nPreset, 250);
}

TEST_F(FbdFrameRunTest, testTheTemperatureToolsFahrenheitReachesTheRegistersDrcaToDrcd) {
  // DRCB, never enabled, shows the register's value: AT2 in Fahrenheit tenths.
  auto& drcb = dynamic_cast<CDR&>(AddFbdBlockSetUp(*fbdProgram, 39, "B001", {300, 100}, [](CItemBase& b) {
    static_cast<CDR&>(b).m_nRegister = 0xCB;
  }));
  fbdProgram->RebuildNumberPools();
  RunCommand(cmd::kSimulator);
  if (!fbd->IsToolWindowVisible(cmd::kAtTool)) RunCommand(cmd::kAtTool);
  ASSERT_TRUE(fbd->IsToolWindowVisible(cmd::kAtTool));
  QLineEdit* at2 = fbd->Tools().TemperatureTool().Channel(1)->Field();
  for (const auto& [typed, fahrenheit] : {std::pair{"12.7", 549}, {"-17.7", 1}, {"37.5", 995}}) {
    at2->selectAll();
    QTest::keyClicks(at2, typed);
    Scan();
    EXPECT_EQ(drcb.m_nCurrent, fahrenheit) << typed;
    EXPECT_NE(Drawn().find("Cur Value: " + std::to_string(fahrenheit) + "\n"), std::string::npos) << typed << Drawn();
  }
  RunCommand(cmd::kSimulator);  // the run's end: 0.0 degrees, 32.0 Fahrenheit
  EXPECT_EQ(fbdProgram->m_elemStates.anDR[0xCB - 1], 320);
}

TEST_F(FbdFrameRunTest, testTheTemperatureToolReachesTheBlocksThePanelAndWiredInputsUntilTheRunEnds) {
  Add(37, "AT02", {100, 100});
  CAS& sum = SumOf("AT02", "");
  RunCommand(cmd::kSimulator);
  if (!fbd->IsToolWindowVisible(cmd::kAtTool)) RunCommand(cmd::kAtTool);
  ASSERT_TRUE(fbd->IsToolWindowVisible(cmd::kAtTool));
  QLineEdit* at2 = fbd->Tools().TemperatureTool().Channel(1)->Field();
  const auto type = [at2](const char* text) {
    at2->selectAll();
    QTest::keyClicks(at2, text);
  };
  type("25.3");
  Scan();
  EXPECT_EQ(sum.m_nV1, 253);
  EXPECT_NE(Drawn().find(":25.3"), std::string::npos) << Drawn();
  EXPECT_EQ(StatusPage(8)[1], " AT02= 0025.3oC ");
  // Beyond 600.0 the typed value is refused: the field shows the kept one.
  type("600.1");
  EXPECT_EQ(at2->text(), "600.0");
  EXPECT_EQ(fbdProgram->m_anAtValue[1], 6000);

  RunCommand(cmd::kSimulator);  // the run's end puts the program back to 0 ...
  EXPECT_EQ(fbdProgram->m_anAtValue[1], 0);
  RunCommand(cmd::kSimulator);  // ... and the tool, opened again, shows it
  if (!fbd->IsToolWindowVisible(cmd::kAtTool)) RunCommand(cmd::kAtTool);
  ASSERT_TRUE(fbd->IsToolWindowVisible(cmd::kAtTool));
  EXPECT_EQ(at2->text(), " 0.0");
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdFrameRunTest, testTheHighSpeedToolsSetReachesTheHighSpeedBlocks) {
  auto& fast = dynamic_cast<CHSInput&>(Add(4, "HS-I02", {100, 100}));
  fbdProgram->m_nModelCode &= ~0x08;  // a model with high-speed inputs
  RunCommand(cmd::kSimulator);
  frame->UpdateCommandUi();
  if (!fbd->IsToolWindowVisible(cmd::kHsInputTool)) RunCommand(cmd::kHsInputTool);
  gui::CHSInputToolDlg& tool = fbd->Tools().HsInputTool();
  ASSERT_TRUE(tool.isVisible());
  tool.Field(0)->setText("500");
  tool.Field(1)->setText("700");
  tool.OnSet();
  EXPECT_EQ(fast.m_nSetValue, 700);
  Scan();
  EXPECT_EQ(fast.m_nSimValue, 700);
  EXPECT_NE(Drawn().find("700"), std::string::npos) << Drawn();
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdFrameRunTest, testARuleSwitchingAnInputReachesItsBlockAndTheInputTool) {
  Add(14, "High001", {100, 100});
  Add(5, "Q01", {300, 100});
  Wire("High001", "Q01", "1");
  Add(2, "I03", {100, 300});
  Add(5, "Q02", {300, 300});
  Wire("I03", "Q02", "1");
  SimRule rule;  // Q01 on: I03 on after 1 ms
  rule.output1 = 0;
  rule.delayMs = 1;
  rule.input = 2;
  fbdProgram->m_simRules = {rule};
  fbdProgram->m_bInputToolOpen = 1;
  RunCommand(cmd::kSimulator);
  Scan();  // Q01 comes on: the rule's timer runs
  const CItemBase& i03 = *fbdProgram->BlockNamed("I03");
  ASSERT_TRUE(WaitFor([&] { return i03.m_nState == 1; }));
  Scan();
  EXPECT_EQ(fbdProgram->BlockNamed("Q02")->m_nState, 1);
  gui::CInputStatusToolDlg& inputs = fbd->Tools().InputTool();
  QPushButton* button = inputs.Button(InputStatusToolModel::Row::I, 2);
  EXPECT_EQ(StateOf(button), 1);
  // The tool's click turns the block off, not only the tool.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(i03.m_nState, 0);
  Scan();
  EXPECT_EQ(fbdProgram->BlockNamed("Q02")->m_nState, 0);
  RunCommand(cmd::kSimulator);
}

TEST_F(FbdFrameRunTest, testALinkBitClickedInTheIoLinkToolReachesTheRunAndStays) {
  Add(14, "High001", {100, 100});
  // L01, always on, writes W01 into M05.
  LinkFrom("High001", 1, 4, 5, 1);
  fbdProgram->m_nModelNumber = 13;  // a relay with the I/O link
  fbdProgram->m_nModelCode = fbdProgram->DeviceCodeOfModel(13);
  RunCommand(cmd::kSimulator);
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kIoLinkTool)->isEnabled()) << fbdProgram->m_nModelCode;
  RunCommand(cmd::kIoLinkTool);
  QPushButton* w01 = fbd->Tools().IoLinkTool().BitButton(0);
  QTest::mouseClick(w01, Qt::LeftButton);
  Scan(2);
  EXPECT_EQ(fbdProgram->m_pIntPairTable->m_anFirst[0], 1);
  EXPECT_EQ(w01->text(), "1");
  EXPECT_EQ(fbdProgram->m_elemStates.anM[4], 1);
  RunCommand(cmd::kSimulator);
}

// --- the panel follows the program's model ---------------------------------------------

/// The station's panel, shown on its main screen, when its program takes another model.
class FbdPanelModelTest : public FbdFrameRunTest {
protected:
  void ShowPanelOnItsMainScreen() {
    AddInputToOutput();
    fbdProgram->ResetUndoHistory();
    fbd->showMaximized();
    RunCommand(fbdframecmd::kEnterPanel);
    ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
    ASSERT_EQ(fbdProgram->m_nPanelLevel, 1);
  }
  /// Where the relay of the program's model has a key: the centre of its
  /// outline in that model's layout, in the viewport.
  QPoint KeyOfTheModelsRelay(int key) const {
    const FbdPanel& panel = fbd->DevicePanel().Panel();
    PanelLayoutInput in =
        PanelLayoutOf(*fbdProgram, {panel.m_nCanvasWidth, panel.m_nCanvasHeight}, panel.m_nScreenWidth);
    in.lcdShiftX = -1;
    const PanelGeometry layout = LayoutSimulatorPanel(in);
    const std::vector<Point>& outline = layout.keyRegions[PanelGeometry::kSlotOfKey[static_cast<std::size_t>(key)]];
    Point sum;
    for (const Point q : outline) sum = {sum.x + q.x, sum.y + q.y};
    const int n = static_cast<int>(outline.size());
    return fbdView->PanelToViewport({sum.x / n, sum.y / n});
  }
  /// ESC and Down clicked on the keys of the relay now shown open the menu and move its pointer.
  void ExpectTheKeysOfTheRelayShownWork() {
    for (const int key : {FbdPanelKey::kEsc, FbdPanelKey::kDown}) {
      const QPoint at = KeyOfTheModelsRelay(key);
      QTest::mousePress(fbdView->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(fbdView->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(fbdProgram->m_nPanelLevel, 2);
    EXPECT_EQ(fbdProgram->m_nCursorCell, 16);
  }
  static constexpr int kWide = 0x10;
};

TEST_F(FbdPanelModelTest, testLinkingToARelayOfAnotherModelShowsThatRelaysKeys) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  ASSERT_NO_FATAL_FAILURE(ShowPanelOnItsMainScreen());
  // A wide relay with analog inputs where the station had a narrow one without.
  const int other = fbdProgram->m_nModelCode ^ 0x18;
  ASSERT_NE(other & kWide, fbdProgram->m_nModelCode & kWide);
  relay.Update([other](RelayState& s) {
    s.version = "315";
    s.modelCode = other;
  });
  prompts.ConnectThroughPortDialog(relay.DeviceName());
  RunCommand(cmd::kLink);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  ASSERT_EQ(fbdProgram->m_nModelCode, other);
  ExpectTheKeysOfTheRelayShownWork();
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
}

TEST_F(FbdPanelModelTest, testSelectModelOnThePanelShowsTheNewModelsKeys) {
  RecordingUiHost host;
  ASSERT_NO_FATAL_FAILURE(ShowPanelOnItsMainScreen());
  const bool wasWide = (fbdProgram->m_nModelCode & kWide) != 0;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto* models = dialog.findChild<QComboBox*>(QStringLiteral("cbxModel"));
    const auto& catalogue = fbdProgram->m_pModelTypes;
    for (int row = 0; row < models->count(); ++row) {
      for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const bool wide = (fbdProgram->DeviceCodeOfModel(static_cast<int>(i)) & kWide) != 0;
        if (QString::fromStdString(catalogue[i].m_strName) == models->itemText(row) && wide != wasWide) {
          models->setCurrentIndex(row);
          return true;
        }
      }
    }
    ADD_FAILURE() << "no model of the other width";
    return false;
  });
  RunCommand(cmd::kSelectModel);
  ASSERT_NE((fbdProgram->m_nModelCode & kWide) != 0, wasWide);
  ExpectTheKeysOfTheRelayShownWork();
  host.SetAnswer(false);
  RunCommand(fbdframecmd::kEnterPanel);
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {

// Up and Down with a field of the shown HMI page selected go to the field of
// the row above or below, where SEL opens it and OK stores what Up typed.
TEST_F(FbdFrameRunTest, testUpAndDownTakeTheFieldCursorToTheFieldOfTheNextRow) {
  auto& counter = static_cast<CCounter&>(AddFbdBlockSetUp(*fbdProgram, CCounter::kType, "B001", {300, 100}, [](CItemBase& b) {
    auto& c = static_cast<CCounter&>(b);
    c.m_nMode = 7;  // interval counting: interval, upper and lower limit
    c.m_nCounterNo = 1;
    c.m_fFixedTime = 1.5f;
    c.m_nUpper = 123;
    c.m_nLower = 45;
  }));
  AddFbdBlockSetUp(*fbdProgram, CDR::kType, "B002", {300, 300}, [](CItemBase& b) { static_cast<CDR&>(b).m_nRegister = 1; });
  Add(4, "HS-I01", {40, 200});
  Wire("HS-I01", "B001", "1");
  fbdProgram->RebuildNumberPools();
  AddPageAndEnterPanel({{0, "\xF0" "C01 1"}, {16, "\xF0" "C01 2"}, {32, "\xF0" "C01 3"}});
  ASSERT_EQ(fbdProgram->m_nPanelMode, 1);
  RunCommand(cmd::kSimulator);
  Scan();
  if (fbdProgram->m_nPanelLevel != 1) ClickFbdPanelKey(FbdPanelKey::kEsc);
  const auto line = [this](int row) { return LcdLines(fbd->DevicePanel().Panel().m_lcdCells)[static_cast<std::size_t>(row)]; };
  ASSERT_EQ(line(1), " C01=000123 " + line(1).substr(12));
  ClickFbdPanelKey(FbdPanelKey::kSel);
  ASSERT_EQ(fbdProgram->m_bHmiFieldSelected, 1);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 5) << "the interval's first digit";
  ClickFbdPanelKeys({FbdPanelKey::kDown, FbdPanelKey::kDown});
  EXPECT_EQ(fbdProgram->m_nCursorCell, 32 + 5) << "the lower limit's first digit";
  ClickFbdPanelKey(FbdPanelKey::kUp);
  ASSERT_EQ(fbdProgram->m_nCursorCell, 16 + 5) << "the upper limit's first digit";
  EXPECT_EQ(line(1).substr(0, 12), " C01=000123 ") << "the row's label is untouched";
  ClickFbdPanelKeys({FbdPanelKey::kSel, FbdPanelKey::kUp});
  EXPECT_EQ(line(1).substr(0, 12), " C01=100123 ");
  ClickFbdPanelKey(FbdPanelKey::kOk);
  EXPECT_EQ(fbdProgram->m_bHmiFieldEdit, 0);
  EXPECT_EQ(counter.m_nUpper, 100123);
  EXPECT_EQ(counter.m_nLower, 45);
  EXPECT_FLOAT_EQ(counter.m_fFixedTime, 1.5f);
  RunCommand(cmd::kSimulator);
}

}  // namespace qm::tests
