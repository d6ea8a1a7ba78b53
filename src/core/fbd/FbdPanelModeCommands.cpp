#include "FbdPanelModeCommands.h"

#include "FbdEditController.h"
#include "FbdFrameEditCommands.h"
#include "FbdFrameHooks.h"
#include "FbdFrameHost.h"
#include "FbdFrameTimers.h"
#include "FbdSimulatorCommands.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CSplitBlock.h>
#include <core/platform/StringTable.h>
#include <core/platform/TimerHost.h>
#include <core/sim/SimToolMemory.h>
#include <core/sim/SimToolWindows.h>

#include <algorithm>

namespace qm {

namespace {
constexpr int kSplitType = 36;
}  // namespace

FbdPanelModeCommands::FbdPanelModeCommands(ProgramSource source, TimerHost& timers, FbdFrameHooks& hooks,
                                           FbdFrameHost& frame, SimToolWindows& tools, FbdFrameCommandHost& host,
                                           FbdFrameEditCommands& edit)
    : m_source(std::move(source)),
      m_timers(timers),
      m_hooks(hooks),
      m_frame(frame),
      m_tools(tools),
      m_host(host),
      m_edit(edit) {}

bool FbdPanelModeCommands::OnEnterPanelMode() {
  CFBDProgram* p = Fetch();
  if (p == nullptr || p->m_nPanelMode != 0) return false;
  BuildLcdGlyphMap(p->m_anCharGlyph, p->m_nLanguageVariant);
  p->m_bPanelChanged = 0;
  if (p->m_bMonitoring != 0) {
    // The monitor's cadence starts again after the switch.
    m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
    m_timers.StartTimer(FbdFrameTimer::kMonitorStart, FbdFrameTimer::PeriodOf(FbdFrameTimer::kMonitorStart));
  }
  if (const std::string refusal = p->CompletenessRefusal(); !refusal.empty()) {
    m_host.ShowMessage(refusal);
    return false;
  }
  p->m_nPanelMode = 1;
  // Panel edits reorder and remove blocks: nothing of the diagram's selection
  // or gestures may point into the lists afterwards.
  m_edit.View().ForgetViewState();
  m_tools.HideToolWindow(cmd::kInputStatusTool);
  m_frame.CloseAnalogValueWindow();
  SimToolMemory::ShowPanelTools(*p, m_tools);
  m_edit.View().PutToolBarsAway(m_frame);
  if (m_hooks.panelEntered) m_hooks.panelEntered();
  m_host.Repaint();
  return true;
}

bool FbdPanelModeCommands::OnLeavePanelMode() {
  CFBDProgram* p = Fetch();
  if (p == nullptr || p->m_nPanelMode == 0) return false;
  RemoveUnusedSplitPoints(*p);
  m_host.SetDocumentModified();
  // The panel's own state: password entry, its blinking and an open menu.
  if (m_hooks.panelLeft) m_hooks.panelLeft();
  m_timers.StopTimer(FbdFrameTimer::kKeepAlive);
  // Nothing the panel left half made stays: missing sources, unfed outputs.
  p->CreateMissingSourceBlocks();
  p->PurgeBrokenLinks();
  p->m_nPanelMode = 0;
  m_edit.View().ForgetViewState();
  // The panel's changes are one step of their own, an arrangement asked for
  // now another: one Undo brings back the diagram as the panel left it.
  if (p->m_bPanelChanged != 0) p->PushUndo();
  p->m_bPanelChanged = 0;
  // Undo must not bring back the states of the run.
  if (!p->m_aWireUndo.empty()) {
    for (CWire& wire : p->m_aWireUndo.back().m_aWires) wire.m_nSignal = 0;
  }
  if (m_host.AskYesNo(LoadString(kMsgArrange))) m_edit.OnAlignAuto();
  if (p->m_bLinked != 0) {
    m_timers.StartTimer(FbdFrameTimer::kKeepAlive, FbdFrameTimer::PeriodOf(FbdFrameTimer::kKeepAlive));
  }
  m_frame.ShowBar(FbdFrameHost::kEditBar, true);
  m_frame.RecalcLayout();
  p->m_bPanelKeyDown = 0;
  p->m_nStatusPage = 0;
  p->m_nHmiCount = 0;
  SimToolMemory::ShowDiagramTools(*p, m_tools);
  if (p->m_bSimulating != 0) {
    FbdSimulatorCommands::ShowLiveStates(*p, true, false);
  } else if (p->m_bMonitoring != 0) {
    FbdSimulatorCommands::ShowLiveStates(*p, false, true);
  }
  m_host.Repaint();
  return true;
}

void FbdPanelModeCommands::RemoveUnusedSplitPoints(CFBDProgram& program) {
  auto& items = program.m_Blocks.m_aItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* split = dynamic_cast<const CSplitBlock*>(items[i].get());
    if (split == nullptr || split->m_nType != kSplitType || split->m_nDirection != 1) continue;
    const std::string name = split->m_strName;
    const auto& pins = program.m_Pins.m_aPins;
    const bool used = std::any_of(pins.begin(), pins.end(), [&name](const CPinRecord& pin) {
      return pin.m_strSource == name;
    });
    if (used) continue;
    const std::size_t before = items.size();
    program.RemoveSplitBlock(name);
    // The removal may take the partner too: the walk starts again.
    if (items.size() < before) i = static_cast<std::size_t>(-1);
  }
}

}  // namespace qm
