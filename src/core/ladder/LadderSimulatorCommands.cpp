#include "LadderSimulatorCommands.h"

#include "LadderFrameHost.h"
#include "LadderPanelSwitch.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CLADProgram.h>
#include <core/model/CModelType.h>
#include <core/model/LadWriteChecks.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/LadderSimulator.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kMsgRun = 61697;
constexpr int kMsgStop = 61709;
/// Bit 3 of the device model code: the model has no analog inputs to simulate.
constexpr int kNoAnalogToolBit = 8;

/// Where a tool's remembered visibility lives in the program.
int* RememberedFlag(CLADProgram& program, int toolId) {
  switch (toolId) {
    case cmd::kInputStatusTool: return &program.m_bInputToolOpen;
    case cmd::kHsInputTool: return &program.m_bHsToolOpen;
    case cmd::kAnalogTool: return &program.m_bAnalogToolOpen;
    case cmd::kExtAnalogTool: return &program.m_bExtAnalogToolOpen;
    case cmd::kAtTool: return &program.m_bAtToolOpen;
    default: return nullptr;
  }
}

}  // namespace

const std::array<int, 6> LadderSimulatorCommands::kToolIds = {cmd::kAnalogTool,   cmd::kIoLinkTool,
                                                              cmd::kInputStatusTool, cmd::kHsInputTool,
                                                              cmd::kExtAnalogTool, cmd::kAtTool};

LadderSimulatorCommands::LadderSimulatorCommands(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host,
                                                 const Clock& clock)
    : m_source(std::move(source)), m_timers(timers), m_host(host), m_clock(clock) {}

LadderSimulatorCommands::~LadderSimulatorCommands() = default;

LadderSimulator* LadderSimulatorCommands::SessionFor(CLADProgram& program) {
  if (!m_pSimulator || m_pSessionProgram != &program) {
    m_pSimulator = std::make_unique<LadderSimulator>(program, m_clock, static_cast<LadSimHost*>(this));
    m_pSessionProgram = &program;
  }
  return m_pSimulator.get();
}

void LadderSimulatorCommands::OnSimulator() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr) return;
  if (p->m_bSimulating != 0) {
    Stop();
    return;
  }
  if (!PassesChecks(*p)) return;
  Start(*p);
  m_host.Repaint();
}

bool LadderSimulatorCommands::PassesChecks(CLADProgram& program) {
  CheckResult result = LadWriteChecks::CheckDuplicateCoils(program);
  if (result.passed()) result = LadWriteChecks::CheckNestingDepth(program);
  if (result.passed()) return true;
  program.m_bSimulating = 0;
  m_host.ShowMessage(result.message.strText);
  return false;
}

void LadderSimulatorCommands::RememberToolVisibility(CLADProgram& program) {
  for (const int id : {cmd::kExtAnalogTool, cmd::kAtTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kInputStatusTool}) {
    // With the front panel shown the input tool is hidden on purpose.
    if (id == cmd::kInputStatusTool && program.m_nPanelMode != 0) continue;
    if (!m_host.HasToolWindow(id)) continue;
    *RememberedFlag(program, id) = m_host.IsToolWindowVisible(id) ? 1 : 0;
  }
}

void LadderSimulatorCommands::Start(CLADProgram& program) {
  SessionFor(program)->Start();
  m_host.LayoutPanel();
  LadderPanelSwitch::OnRunSwitched(program, m_timers, m_host);
  m_host.SetStatusPane(1, LoadString(kMsgRun));
  OpenTools(program);
  m_host.FocusFrame();
}

void LadderSimulatorCommands::OpenTools(CLADProgram& program) {
  const bool panel = program.m_nPanelMode != 0;
  if (program.m_bInputToolOpen != 0) m_host.ShowToolWindow(cmd::kInputStatusTool);
  if (panel || (program.m_bHsToolOpen != 0 && ModelHasInputsFor(program, cmd::kHsInputTool))) {
    if (panel && m_host.HasToolWindow(cmd::kInputStatusTool)) m_host.HideToolWindow(cmd::kInputStatusTool);
    m_host.ShowToolWindow(cmd::kHsInputTool);
  }
  if (!panel && (program.m_nModelCode & kNoAnalogToolBit) == 0 && program.m_bAnalogToolOpen != 0 &&
      ModelHasInputsFor(program, cmd::kAnalogTool))
    m_host.ShowToolWindow(cmd::kAnalogTool);
  if (program.m_bExtAnalogToolOpen != 0) m_host.ShowToolWindow(cmd::kExtAnalogTool);
  if (program.m_bAtToolOpen != 0 && ModelHasInputsFor(program, cmd::kAtTool)) m_host.ShowToolWindow(cmd::kAtTool);
}

bool LadderSimulatorCommands::ModelHasInputsFor(const CLADProgram& program, int toolId) noexcept {
  // A model the catalogue does not know keeps every tool.
  const CModelType* model = program.ModelTypeAt(program.m_nModelNumber);
  if (model == nullptr) return true;
  switch (toolId) {
    case cmd::kHsInputTool: return model->m_nFastInputs > 0;
    case cmd::kAnalogTool: return model->m_nAnalogInputs > 0;
    case cmd::kAtTool: return model->m_nAt > 0;
    default: return true;
  }
}

void LadderSimulatorCommands::Stop() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0) return;
  RememberToolVisibility(*p);
  StopSession(*p);
  m_host.Repaint();
}

void LadderSimulatorCommands::StopSession(CLADProgram& program) {
  // The session stops its timers (5, 14, 19, 1 and 2) and resets the run state.
  SessionFor(program)->Stop();
  program.m_nPanelSubState = 0;
  std::fill(program.m_anPanelEditValues.begin(), program.m_anPanelEditValues.end(), 0);
  for (const int id : kToolIds) m_host.CloseToolWindow(id);
  m_host.LayoutPanel();
  LadderPanelSwitch::OnRunSwitched(program, m_timers, m_host);
  m_host.SetStatusPane(1, LoadString(kMsgStop));
}

void LadderSimulatorCommands::OnPause() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0) return;
  SessionFor(*p)->TogglePause();
}

void LadderSimulatorCommands::OnTimer(int id) {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0 || m_pSessionProgram != p || !m_pSimulator) return;
  m_pSimulator->OnFrameTimer(id);
  m_host.Repaint();
}

// --- LadSimHost ------------------------------------------------------------------------

void LadderSimulatorCommands::SetFrameTimer(int id, int periodMs) {
  if (periodMs > 0) {
    m_timers.StartTimer(id, periodMs);
  } else {
    m_timers.StopTimer(id);
  }
}

void LadderSimulatorCommands::RefreshTools() { m_host.RefreshTools(); }

void LadderSimulatorCommands::UpdateLcdLadder() { m_host.UpdateLcdLadder(); }

void LadderSimulatorCommands::EvaluateRules(const ScanInputs& before) { m_host.EvaluateRules(before); }

}  // namespace qm
