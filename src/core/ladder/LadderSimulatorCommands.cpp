#include "LadderSimulatorCommands.h"

#include "LadderFrameHost.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CLADProgram.h>
#include <core/model/CModelType.h>
#include <core/model/LadWriteChecks.h>
#include <core/platform/TimerHost.h>
#include <core/sim/LadderSimulator.h>
#include <core/sim/RunStateText.h>
#include <core/sim/SimToolMemory.h>

#include <algorithm>

namespace qm {

LadderSimulatorCommands::LadderSimulatorCommands(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host,
                                                 const Clock& clock)
    : m_source(std::move(source)), m_timers(timers), m_host(host), m_clock(clock) {}

LadderSimulatorCommands::~LadderSimulatorCommands() = default;

LadderSimulator* LadderSimulatorCommands::SessionFor(CLADProgram& program) {
  if (!m_pSimulator || m_pSessionProgram != &program) {
    m_pSimulator = std::make_unique<LadderSimulator>(program, m_clock, static_cast<LadSimHost&>(*this));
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

void LadderSimulatorCommands::Start(CLADProgram& program) {
  SessionFor(program)->Start();
  m_host.LayoutPanel();
  m_host.RunModeChanged();
  m_host.SetStatusPane(1, RunStateText::Of(program));
  // The main screen's cycle goes on from the status page shown.
  if (program.m_nPanelMode != 0 && program.m_nPanelLevel == 1 && program.m_nTimedPanelFlag == 0) {
    program.m_nHmiPage = 45 - program.m_nStatusPage;
  }
  SimToolMemory::Reopen(program, m_host);
  m_host.FocusFrame();
}

void LadderSimulatorCommands::Stop() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0) return;
  SimToolMemory::Remember(*p, m_host);
  StopSession(*p);
  m_host.Repaint();
}

void LadderSimulatorCommands::StopSession(CLADProgram& program) {
  // The session stops its timers (5, 14, 19, 1 and 2) and resets the run state.
  SessionFor(program)->Stop();
  // The panel's screen and sub-state go with the run-mode switch every stop
  // and start passes (an edit ended as ESC ends it, the menu, or a PID or
  // ramp screen kept with its own keys), as for the monitor.
  std::fill(program.m_anPanelEditValues.begin(), program.m_anPanelEditValues.end(), 0);
  for (const int id : SimToolMemory::kToolIds) m_host.CloseToolWindow(id);
  if (program.m_nPanelMode != 0 && program.m_nPanelLevel == 1 && program.m_nPasswordEntry == 0) {
    program.m_nHmiPage = 46 - program.m_nStatusPage;
  }
  m_host.LayoutPanel();
  m_host.RunModeChanged();
  m_host.SetStatusPane(1, RunStateText::Of(program));
}

void LadderSimulatorCommands::OnPause() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0) return;
  SessionFor(*p)->TogglePause();
  m_host.SetStatusPane(1, RunStateText::Of(*p));
}

void LadderSimulatorCommands::OnTimer(int id) {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0 || m_pSessionProgram != p || !m_pSimulator) return;
  m_pSimulator->OnFrameTimer(id);
  m_host.Repaint();
}

void LadderSimulatorCommands::OnStatesChanged() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_bSimulating == 0 || m_pSessionProgram != p || !m_pSimulator) return;
  m_pSimulator->EvaluateCellStates();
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

// The simulator chose the page from the coils; the panel takes the coils
// themselves into its cycle and shows that page or the main screen.
void LadderSimulatorCommands::OnHmiPageChoice(const HmiPageChoice& /*choice*/) { m_host.FollowHmiCoils(); }

void LadderSimulatorCommands::EvaluateRules(const ScanInputs& before) { m_host.EvaluateRules(before); }

}  // namespace qm
