#include "LadderPanelSwitch.h"

#include "LadderFrameHost.h"
#include "LadderFrameTimers.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadWriteChecks.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/platform/TimerHost.h>
#include <core/sim/SimToolMemory.h>

#include <algorithm>

namespace qm {

LadderPanelSwitch::LadderPanelSwitch(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host) noexcept
    : m_source(std::move(source)), m_timers(timers), m_host(host) {}

bool LadderPanelSwitch::IsPanelShown() const {
  const CLADProgram* p = m_source ? m_source() : nullptr;
  return p != nullptr && p->m_nPanelMode != 0;
}

void LadderPanelSwitch::FollowRunMode(CLADProgram& program, TimerHost& timers, LadderFrameHost& host) {
  // At rest no HMI coil is on: the main screen is the relay's own again, and
  // its ESC offers the password screen as it does before any run.
  if (!PanelRunning(program)) program.m_nHmiCount = 0;
  if (program.m_nPanelMode == 0) return;
  // Every switch of the run mode passes here: an edit still open ends as
  // ESC ends it, and the menu list is built for the new run mode.
  LeavePanelEdit(program, host);
  if (LadderPanel::ShowsLcdLadder(program)) host.UpdateLcdLadder();
  host.ShowPanelMainMenu();
  timers.StartTimer(FrameTimer::kBlink, FrameTimer::PeriodOf(FrameTimer::kBlink));
  host.LayoutPanel();
}

void LadderPanelSwitch::LeavePanelEdit(const CLADProgram& program, LadderFrameHost& host) {
  if (program.m_nPanelMode != 0 && (program.m_nPanelSubState == 1 || program.m_nPanelSubState == 2)) {
    host.PressPanelEsc();
  }
}

void LadderPanelSwitch::FollowProgramRead(CLADProgram& program, LadderFrameHost& host) {
  if (program.m_nPanelMode == 0 || program.m_nPanelLevel != 2) return;
  if (LadderPanel::ShowsLcdLadder(program)) {
    host.ReopenLcdLadder();
    return;
  }
  if (program.m_nMenuItem == 0) return;
  LeavePanelEdit(program, host);
  host.ShowPanelMainMenu();
}

bool LadderPanelSwitch::ShowPanel() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_nPanelMode != 0) return false;
  if (const CheckResult checked = LadWriteChecks::CheckDuplicateCoils(*p); !checked.passed()) {
    m_host.ShowMessage(checked.message.strText);
    return false;
  }
  if (p->m_bMonitoring != 0) {
    // The monitor's timers start again after a second.
    m_timers.StopTimer(FrameTimer::kKeepAlive);
    m_timers.StartTimer(FrameTimer::kMonitorStart, FrameTimer::PeriodOf(FrameTimer::kMonitorStart));
  }
  p->m_nPanelMode = 1;
  SimToolMemory::ShowPanelTools(*p, m_host);
  m_host.ShowPanelView(true);
  m_host.LayoutPanel();
  m_host.RenderPanelMainScreen();
  m_timers.StartTimer(FrameTimer::kBlink, FrameTimer::kBlinkFastMs);
  m_host.Repaint();
  return true;
}

void LadderPanelSwitch::EndVisit(CLADProgram& p) {
  // The password prompt and shortcut belong to the visit, as the clock
  // shortcut the view forgets: kept, the next visit's screen would freeze.
  p.ClosePasswordPrompt();
  p.m_bPanelEditing = 0;
  p.m_bHmiEditMode = 0;
  p.m_bHmiFieldSelected = 0;
  p.m_bHmiFieldEdit = 0;
  p.m_nPanelLevel = 1;
  p.m_nMenuItem = 0;
  p.m_nPanelSubState = -1;
  p.m_nStatusPage = 0;
  std::fill(p.m_anPanelEditValues.begin(), p.m_anPanelEditValues.end(), 0);
}

bool LadderPanelSwitch::ShowLadder() {
  CLADProgram* p = m_source ? m_source() : nullptr;
  if (p == nullptr || p->m_nPanelMode == 0) return false;
  m_host.SetDocumentModified();
  LeavePanelEdit(*p, m_host);
  EndVisit(*p);
  m_timers.StopTimer(FrameTimer::kBlink);
  m_timers.StopTimer(FrameTimer::kKeepAlive);
  if (p->m_bLinked != 0) m_timers.StartTimer(FrameTimer::kKeepAlive, FrameTimer::PeriodOf(FrameTimer::kKeepAlive));
  p->m_nPanelMode = 0;
  SimToolMemory::ShowDiagramTools(*p, m_host);
  m_host.ShowPanelView(false);
  m_host.RefreshTools();
  m_host.Repaint();
  return true;
}

}  // namespace qm
