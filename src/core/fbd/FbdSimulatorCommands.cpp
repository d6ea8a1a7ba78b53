/*
 * Turns a simulation of an FBD program on and off, pauses it, and brings the program's values back
 * to rest afterwards. A run starts and ends through ToggleSimulator, which lets the engine switch
 * first on the way up, while on the way down the state needed later is saved before the engine
 * stops. Resetting works in two halves, one for blocks, wires and pins and one for the operand
 * arrays, and the end of a monitor uses both as well. The program is fetched anew for each
 * command, so a command with no program does nothing.
 */
#include "FbdSimulatorCommands.h"

#include "FbdEditController.h"
#include "FbdFrameHooks.h"
#include "FbdFrameHost.h"
#include "FbdSimHost.h"
#include "FbdSimulator.h"
#include "FbdSimulatorSwitch.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAT.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CNAinput.h>
#include <core/model/CPID.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/RunStateText.h>
#include <core/sim/SimToolMemory.h>
#include <core/sim/SimToolWindows.h>

#include <algorithm>

namespace qm {

namespace {

// In EvalGate this type compares three inputs with their previous states, which is why all three
// need a preset.
constexpr int kAndEdge = 25;
constexpr int kCounter = 21;
/// Data registers from here up keep their value over a stop.
constexpr int kFirstKeptRegister = 201;
// Inclusive: register 240 is kept and 241 is cleared.
constexpr int kLastKeptRegister = 240;
/// A stop clears the first 64 markers of each kind, a quit all of them.
constexpr int kStopMarkers = 64;

template <class T>
T* SimulatorCommandsAs(CItemBase& block) noexcept {
  // Null when the block is of another class, which lets ResetCurrentValues try the classes in
  // turn.
  return dynamic_cast<T*>(&block);
}

/// The first `count` input pins of a block, in pin-table order, start high.
void PresetInputs(CFBDProgram& program, const CItemBase& block, int count, const char* pinNo) {
  for (const int i : program.m_Pins.IndexesOfOwner(block.m_strName)) {
    if (count <= 0) return;
    CPinRecord& pin = program.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    // Outputs and pins with another number are passed over without using up the count. A null
    // pinNo accepts any input.
    if (pin.m_bOutput != 0 || (pinNo != nullptr && pin.m_strPinNo != pinNo)) continue;
    pin.m_nSimState = 1;
    --count;
  }
}

}  // namespace

// Apart from the program source, only references are stored, so the engine, timers, hooks, frame,
// tools and view must outlive this object.
FbdSimulatorCommands::FbdSimulatorCommands(ProgramSource source, FbdSimulatorSwitch& engine, TimerHost& timers,
                                           FbdFrameHooks& hooks, FbdFrameHost& frame, SimToolWindows& tools,
                                           FbdEditController& view)
    : m_source(std::move(source)),
      m_engine(engine),
      m_timers(timers),
      m_hooks(hooks),
      m_frame(frame),
      m_tools(tools),
      m_view(view) {}

// The hook captures this object by pointer, so it must not be called after the object is gone.
void FbdSimulatorCommands::Attach(FbdFrameHooks& hooks) {
  hooks.toggleSimulator = [this] { return ToggleSimulator(); };
}

// Null both for an empty source and for a source that has no program, so callers need only one
// test.
CFBDProgram* FbdSimulatorCommands::Fetch() const { return m_source ? m_source() : nullptr; }

bool FbdSimulatorCommands::ToggleSimulator() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return false;
  // Wires left without their pins go at every switch, before a run builds its roots from them.
  p->PurgeBrokenLinks();
  if (p->m_bSimulating == 0) {
    // When the engine refuses to start, the command ends here and the palettes, status pane and
    // block flags stay as they were.
    if (!m_engine.Toggle()) return false;
    SwitchOn(*p);
  } else {
    SwitchOff(*p);
  }
  p->m_bSimPaused = 0;
  // Called once the switch is complete, so the listener gets the new mode from the program itself.
  if (m_hooks.runModeChanged) m_hooks.runModeChanged(p->m_bSimulating != 0);
  m_engine.Repaint();
  return true;
}

// Runs only after the engine has toggled successfully. The presets below write pin states, so they
// have to follow the engine's own start.
void FbdSimulatorCommands::SwitchOn(CFBDProgram& p) {
  // The engine has built its evaluation roots, set the first scan and armed
  // the scan and time-base timers.
  if (FbdSimulator* sim = m_engine.Simulator()) sim->m_bCounterKeep = p.m_nCKeep != 0 ? 1 : 0;
  ShowLiveStates(p, true, false);
  p.m_bShowRunValues = 1;
  m_frame.SetStatusPane(1, RunStateText::Of(p));
  HideBlockPalettes();
  PresetEdgeMemories(p);
  SimToolMemory::Reopen(p, m_tools);
}

void FbdSimulatorCommands::SwitchOff(CFBDProgram& p) {
  // Has to come first: the loop below closes the tool windows, and after that there would be
  // nothing open to remember.
  SimToolMemory::Remember(p, m_tools);
  std::array<int, FbdSimulator::kAqChannels + 1> aqModes{};
  // Copied before the engine stops, because the modes are needed further down. With no simulator
  // they all stay 0, and each analog output is then cleared.
  if (const FbdSimulator* sim = m_engine.Simulator()) aqModes = sim->m_AQMode;
  m_engine.Toggle();  // its timers (1, 2, 5 and the PWM clocks) stop with it
  ShowLiveStates(p, false, false);
  m_frame.CloseAnalogValueWindow();
  for (const int id : SimToolMemory::kToolIds) m_tools.CloseToolWindow(id);
  ResetCurrentValues(p);
  ClearSimulatedValues(p, kStopMarkers);
  // Analog outputs in modes 2 and 3 hold their value.
  for (std::size_t n = 1; n < aqModes.size(); ++n) {
    // Modes are indexed from 1 and values from 0, so mode 1 belongs to value 0. The second test
    // keeps a longer mode table from running past the value array.
    if (aqModes[n] <= 1 && n - 1 < p.m_anAqValue.size()) p.m_anAqValue[n - 1] = 0;
  }
  m_view.OnToolArrow();
  m_frame.SetStatusPane(1, RunStateText::Of(p));
  p.m_bShowRunValues = 0;
}

void FbdSimulatorCommands::StopSimulator() {
  const CFBDProgram* p = Fetch();
  // Goes through ToggleSimulator, so stopping does the same clean-up as switching off by hand.
  if (p != nullptr && p->m_bSimulating != 0) ToggleSimulator();
}

void FbdSimulatorCommands::PauseSimulation() {
  CFBDProgram* p = Fetch();
  if (p == nullptr || p->m_bSimulating == 0) return;
  // Only the scan and tick timers follow this flag. No value is reset, so a resumed run goes on
  // from where it stood.
  p->m_bSimPaused = p->m_bSimPaused != 0 ? 0 : 1;
  for (const int id : {FbdSimTimer::kScan, FbdSimTimer::kTick}) {
    if (p->m_bSimPaused != 0) {
      m_timers.StopTimer(id);
    } else {
      m_timers.StartTimer(id, FbdSimTimer::kPeriodMs);
    }
  }
  m_frame.SetStatusPane(1, RunStateText::Of(*p));
}

void FbdSimulatorCommands::QuitMonitorSimulation() {
  CFBDProgram* p = Fetch();
  if (p == nullptr) return;
  // The simulation is ended first, through its normal path, and the monitor flag is looked at only
  // afterwards.
  if (p->m_bSimulating != 0) ToggleSimulator();
  if (p->m_bMonitoring != 0) {
    // The monitor stops its polls and timers and waits for a poll under way
    // within its bounded wait; the relay keeps running.
    if (m_hooks.quitMonitor) {
      m_hooks.quitMonitor();
    } else {
      // With no hook to end the monitor, the flag is cleared directly so that the program does not
      // remain in monitor mode.
      p->m_bMonitoring = 0;
    }
    p->m_bShowRunValues = 0;
    m_frame.CloseAnalogValueWindow();
    for (const int id : {cmd::kIoLinkTool, cmd::kInputStatusTool}) m_tools.CloseToolWindow(id);
    // Passes the size of the whole marker array, where a simulator stop clears only kStopMarkers
    // of them.
    ClearSimulatedValues(*p, static_cast<int>(p->m_elemStates.anM.size()));
    m_view.OnToolArrow();
    if (m_hooks.runModeChanged) m_hooks.runModeChanged(false);
    ResetCurrentValues(*p);
    // ResetCurrentValues clears m_nState but not this member. The latch and toggle blocks return
    // it when no input changes them, so a leftover 1 would switch them on again in the next run.
    for (const auto& item : p->m_Blocks.m_aItems) item->m_nPrevState = 0;
    // The edit bar comes back only when m_nPanelMode is 0; otherwise the layout is left alone.
    if (p->m_nPanelMode == 0) {
      m_frame.ShowBar(FbdFrameHost::kEditBar, true);
      m_frame.RecalcLayout();
    }
    ShowLiveStates(*p, false, false);
  }
  m_engine.Repaint();
}

void FbdSimulatorCommands::HideBlockPalettes() {
  // Clears the frame's record of shown palettes along with hiding the bars, so the two agree.
  m_frame.m_abPaletteShown = {};
  for (const int bar : {FbdFrameHost::kIoPalette, FbdFrameHost::kFunctionPalette, FbdFrameHost::kLogicPalette}) {
    m_frame.ShowBar(bar, false);
  }
  // No tool, no wire under way and nothing selected while the program runs.
  m_view.OnToolArrow();
  m_view.m_nTool = -1;
  m_view.ClearSelection();
  m_frame.RecalcLayout();
}

// --- values at rest ---------------------------------------------------------------

void FbdSimulatorCommands::ShowLiveStates(CFBDProgram& program, bool simulated, bool monitored) {
  // Both flags are written on each block and wire, so a call replaces whatever mode was shown
  // before.
  for (const auto& item : program.m_Blocks.m_aItems) {
    item->m_bSimulate = simulated ? 1 : 0;
    item->m_bMonitor = monitored ? 1 : 0;
  }
  for (CWire& wire : program.m_Wires.m_aWires) {
    wire.m_bSimulate = simulated ? 1 : 0;
    wire.m_bMonitor = monitored ? 1 : 0;
  }
}

void FbdSimulatorCommands::PresetEdgeMemories(CFBDProgram& program) {
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType == kAndEdge) PresetInputs(program, *item, 3, nullptr);
    // Only the pin numbered 1 is preset on a counter; its other inputs keep their state, wherever
    // they stand in the pin table.
    if (item->m_nType == kCounter) PresetInputs(program, *item, 1, "1");
  }
}

void FbdSimulatorCommands::ResetCurrentValues(CFBDProgram& program) {
  const bool keepCounts = program.m_nCKeep != 0;
  for (const auto& item : program.m_Blocks.m_aItems) {
    CItemBase& b = *item;
    // Applies to every block, including the kinds without a branch below, for which it is the
    // whole reset.
    b.m_nState = 0;
    if (auto* t = SimulatorCommandsAs<CTimer>(b)) {
      t->m_fCurValue = t->m_fCurValue2 = 0;
      t->m_bRunning = t->m_bRunning2 = 0;
      t->m_nTicks = t->m_nTicks2 = 0;
    } else if (auto* c = SimulatorCommandsAs<CCounter>(b)) {
      // Both conditions are needed: with m_nCKeep set, a counter in mode 2 keeps its count and one
      // in mode 1 goes to 0. The fixed time is cleared either way.
      const bool keep = keepCounts && (c->m_nMode == 2 || c->m_nMode == 3 || c->m_nMode == 5);
      if (!keep) c->m_nCurValue = 0;
      c->m_fCurFixedTime = 0;
    } else if (auto* a = SimulatorCommandsAs<CAnalogCompare>(b)) {
      a->m_fCurAx = a->m_fCurAy = 0;
    } else if (auto* at = SimulatorCommandsAs<CAT>(b)) {
      at->m_nValue = 0;
    } else if (auto* aq = SimulatorCommandsAs<CAQ>(b)) {
      aq->m_nOutput = 0;
    } else if (auto* nq = SimulatorCommandsAs<CNAQ>(b)) {
      nq->m_nOutput = 0;
    } else if (auto* f = SimulatorCommandsAs<CFilterBlock>(b)) {
      f->m_nCurValue = 0;
    } else if (auto* dr = SimulatorCommandsAs<CDR>(b)) {
      // Register 200 goes to 0, while 201 and 240 keep their value.
      if (dr->m_nRegister < kFirstKeptRegister || dr->m_nRegister > kLastKeptRegister) dr->m_nCurrent = 0;
    } else if (auto* ni = SimulatorCommandsAs<CNAinput>(b)) {
      ni->m_nValue = 0;
    } else if (auto* pid = SimulatorCommandsAs<CPID>(b)) {
      pid->m_nCurValue = 0;
    } else if (auto* ar = SimulatorCommandsAs<CAR>(b)) {
      ar->m_nCurValue = 0;
    } else if (auto* mx = SimulatorCommandsAs<CMX>(b)) {
      mx->m_nCurValue = 0;
    } else if (auto* cv = SimulatorCommandsAs<CCV>(b)) {
      cv->m_nCurValue = 0;
    } else if (auto* as = SimulatorCommandsAs<CAS>(b)) {
      as->m_nCurValue = 0;
    } else if (auto* md = SimulatorCommandsAs<CMD>(b)) {
      md->m_nCurValue = 0;
    }
  }
  // Wires and pins hold their own copies of the signals, so clearing the blocks alone would leave
  // them lit and would leave old input states for edge detection.
  for (CWire& wire : program.m_Wires.m_aWires) wire.m_nSignal = 0;
  for (CPinRecord& pin : program.m_Pins.m_aPins) pin.m_nSimState = 0;
}

void FbdSimulatorCommands::ClearSimulatedValues(CFBDProgram& program, int markers) {
  ElementStates& s = program.m_elemStates;
  for (auto* states : {&s.anI, &s.anX, &s.anY}) states->fill(0);
  s.anQ.fill(0);
  s.anZ.fill(0);
  // The count is held to the size of anM, so any number may be passed. The same count is used for
  // anN, which must be at least as long.
  const auto m = static_cast<std::ptrdiff_t>(std::clamp(markers, 0, static_cast<int>(s.anM.size())));
  std::fill(s.anM.begin(), s.anM.begin() + m, 0);
  std::fill(s.anN.begin(), s.anN.begin() + m, 0);
  program.m_afSimAnalog.fill(0.0f);
  program.m_anExtAnalogCount.fill(0);
  program.m_anExtAnalogCurrent.fill(0);
  program.m_afAtValues.fill(0.0f);
  // 0.0 degrees, in the Fahrenheit registers too, as the temperature tool sets it.
  program.m_anAtValue.fill(0);
  for (int channel = 0; channel < CFBDProgram::kAtChannels; ++channel) program.SetAtTenths(channel, 0);
  // The network outputs publish nothing once the run is over.
  program.m_anNqValue.fill(0);
  // The table is optional, and only its first half of each pair is cleared here.
  if (program.m_pIntPairTable) program.m_pIntPairTable->m_anFirst.fill(0);
  // Every end of a run comes here: what it leaves in the inputs stays through Undo.
  program.KeepRunInputsInHistory();
}

}  // namespace qm
