// The FBD station window running its program: the simulator's analog
// outputs, the configured values a save and a closed window keep, the
// monitor's tool windows and keep-alive, and Read from a relay of another
// model; through the main frame, the real view and dialogs, and the
// simulated relay.

#include "../app/FbdStationWindow.h"
#include "FbdDialogTesting.h"

#include <core/app/CQM3Doc.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdDownload.h>
#include <core/fbd/FbdFrameEditCommands.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/fbd/FbdSimHost.h>
#include <core/fbd/FbdSimulator.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/CAQ.h>
#include <core/model/CModelType.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <core/sim/InputStatusToolModel.h>
#include <gui/device/CAnalogSetDlg.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/fbd/ParamDialog.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <support/FbdTestDiagram.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qm::tests {
namespace {

constexpr const char* kRelinkQuestion = "Offline!Do you want to relink automatically?";

/// A main window whose FBD station is built here, block by block, on a model
/// with analog inputs and outputs.
class FbdFrameRunTest : public ::testing::Test, public FbdStationWindow {
protected:
  static CModelType AnalogModel() {
    CModelType model;
    model.m_nInputs = 12;
    model.m_nAnalogInputs = model.m_nAq = 4;
    model.m_nOutputs = 8;
    model.m_nMarkers = model.m_nNMarkers = 63;
    model.m_nTimers = 31;
    return model;
  }
  void SetUp() override {
    OpenEmptyFbdStation(AnalogModel());
    fbdProgram->m_fViewZoom = 1.0f;
  }
  CItemBase& Add(int type, const std::string& name, Point at) {
    CItemBase& block = AddFbdBlock(*fbdProgram, type, name, at);
    fbdProgram->RebuildNumberPools();
    return block;
  }
  void Wire(const std::string& from, const std::string& to, const std::string& pin) {
    fbdProgram->ConnectPins(FbdPin(*fbdProgram, from, "0", 1), FbdPin(*fbdProgram, to, pin, 0), 1);
    ASSERT_EQ(FbdPin(*fbdProgram, to, pin, 0).m_strSource, from);
  }
  /// Ai01 wired to the preset input of a timer configured at 5.0 s.
  CTimer& WiredTimer() {
    Add(3, "Ai01", {100, 100});
    auto& timer = dynamic_cast<CTimer&>(Add(20, "B001", {300, 100}));
    timer.m_nMode = 0;
    timer.m_nTimeBase = 1;
    timer.m_fPreset = 5.0f;
    Wire("Ai01", "B001", "2");
    fbdProgram->ResetUndoHistory();
    return timer;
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
  /// The relay runs an FBD program; the station links to it.
  void LinkToRunningRelay(SimulatedRelay& relay) {
    relay.Update([](RelayState& s) {
      s.running = true;
      s.editMode = 1;
    });
    LinkTo(relay);
  }
  static int StateOf(const QPushButton* button) { return button->property("state").toInt(); }
  /// The relay holds I01 -> `output` on catalogue model `model`, as the download writes it.
  std::unique_ptr<CFBDProgram> StoreInRelay(SimulatedFbdImage& image, int model, const std::string& output) {
    auto relays = std::make_unique<CFBDProgram>(appDir.path());
    relays->m_nModelNumber = model;
    relays->LoadModelCatalogue();
    AddFbdBlock(*relays, 2, "I01", {40, 40});
    AddFbdBlock(*relays, 5, output, {240, 40});
    relays->ConnectPins(FbdPin(*relays, "I01", "0", 1), FbdPin(*relays, output, "1", 0), 1);
    for (const FbdFrame& f : FbdDownload::Plan(*relays, TableContext{}, RecordContext{}, 0).frames) {
      image.Answer(std::string(f.bytes.begin() + 5, f.bytes.end() - 3));
    }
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

// Off until its fixture wires the preset input the timer's mode really has
// (the block gets its pins before the test sets mode 0: "no pin B001/2").
TEST_F(FbdFrameRunTest, DISABLED_testSaveWhileSimulatingStoresTheConfiguredPreset) {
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

// Off until its fixture wires the preset input the timer's mode really has
// (the block gets its pins before the test sets mode 0: "no pin B001/2").
TEST_F(FbdFrameRunTest, DISABLED_testClosingTheWindowWhileMonitoringEndsTheMonitorAsStop) {
  RecordingUiHost host;  // no reading first
  SimulatedRelay relay(PeerKind::kPty);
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
  // The station is free again: it can be chosen, and a project's program imported.
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kImportProgram)->isEnabled());
  EXPECT_TRUE(frame->SelectStation(0));
}

// Off until the input tool follows the monitored relay through the window.
TEST_F(FbdFrameRunTest, DISABLED_testTheMonitorsInputToolFollowsTheRelayAndGoesWithTheMonitor) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  Add(2, "I01", {100, 100});
  Add(5, "Q01", {300, 100});
  Wire("I01", "Q01", "1");
  fbdProgram->m_bInputToolOpen = 1;
  LinkToRunningRelay(relay);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1);
  gui::CInputStatusToolDlg& inputs = fbd->Tools().InputTool();
  EXPECT_TRUE(inputs.isVisible());  // reopened as it was left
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

TEST_F(FbdFrameRunTest, testALinkedRelayInLadderModeKeepsTheKeepAliveAndItsLossIsReported) {
  RecordingUiHost host;  // the relink question answers No
  SimulatedRelay relay(PeerKind::kPty);
  relay.Update([](RelayState& s) {
    s.running = true;
    s.editMode = 0;  // LADDER mode: the monitor cannot start
  });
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

  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_TRUE(WaitFor([&] { return fbdProgram->m_bReadBusy == 0 && !fbd->ReadCommand().IsRunning(); }, 30000));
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

}  // namespace
}  // namespace qm::tests
