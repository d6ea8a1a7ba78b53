/*
 * Carries the visibility of tool windows from one run to the next in flags kept by the program.
 * Remember has to run before a stop closes the windows, since it skips those that do not exist;
 * Reopen and ReopenForMonitor then read the flags. The panel and diagram methods only swap windows
 * when the view changes and leave the flags alone.
 */
#include "SimToolMemory.h"

#include "SimToolWindows.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CModelType.h>
#include <core/model/CProgramBase.h>

namespace qm {

namespace {
/// Bit 3 of the device model code: the model has no analog inputs to simulate.
constexpr int kNoAnalogToolBit = 8;
/// Bit 5 of the device model code: the model has I/O links.
constexpr int kIoLinkBit = 0x20;
}  // namespace

const std::array<int, 6> SimToolMemory::kToolIds = {cmd::kAnalogTool,   cmd::kIoLinkTool,    cmd::kInputStatusTool,
                                                    cmd::kHsInputTool, cmd::kExtAnalogTool, cmd::kAtTool};

// The I/O link tool has no flag and gives null, so a caller that dereferences the result must keep
// to the ids listed here.
int* SimToolMemory::RememberedFlag(CProgramBase& program, int toolId) noexcept {
  switch (toolId) {
    case cmd::kInputStatusTool: return &program.m_bInputToolOpen;
    case cmd::kHsInputTool: return &program.m_bHsToolOpen;
    case cmd::kAnalogTool: return &program.m_bAnalogToolOpen;
    case cmd::kExtAnalogTool: return &program.m_bExtAnalogToolOpen;
    case cmd::kAtTool: return &program.m_bAtToolOpen;
    default: return nullptr;
  }
}

bool SimToolMemory::ModelHasInputsFor(const CProgramBase& program, int toolId) noexcept {
  const CModelType* model = program.ModelTypeAt(program.m_nModelNumber);
  if (model == nullptr) return true;
  switch (toolId) {
    case cmd::kHsInputTool: return model->m_nFastInputs > 0;
    case cmd::kAnalogTool: return model->m_nAnalogInputs > 0;
    case cmd::kAtTool: return model->m_nAt > 0;
    default: return true;
  }
}

void SimToolMemory::Remember(CProgramBase& program, const SimToolWindows& tools) {
  // Each id here has a flag in RememberedFlag, which the unchecked dereference below relies on.
  for (const int id : {cmd::kExtAnalogTool, cmd::kAtTool, cmd::kAnalogTool, cmd::kHsInputTool, cmd::kInputStatusTool}) {
    // On the panel the input tool is hidden, and storing that would keep it closed at the next
    // start.
    if (id == cmd::kInputStatusTool && program.m_nPanelMode != 0) continue;
    // A tool without a window leaves its earlier flag standing.
    if (!tools.HasToolWindow(id)) continue;
    *RememberedFlag(program, id) = tools.IsToolWindowVisible(id) ? 1 : 0;
  }
}

void SimToolMemory::Reopen(CProgramBase& program, SimToolWindows& tools) {
  const bool panel = program.m_nPanelMode != 0;
  // Shown even when the panel branch hides it again, because ShowDiagramTools brings the input
  // tool back only if its window exists.
  if (program.m_bInputToolOpen != 0) tools.ShowToolWindow(cmd::kInputStatusTool);
  // On the panel the high-speed tool opens whatever its flag and the model say; on the diagram
  // both must agree.
  if (panel || (program.m_bHsToolOpen != 0 && ModelHasInputsFor(program, cmd::kHsInputTool))) {
    if (panel && tools.HasToolWindow(cmd::kInputStatusTool)) tools.HideToolWindow(cmd::kInputStatusTool);
    tools.ShowToolWindow(cmd::kHsInputTool);
  }
  // Model code and catalogue must both allow the tool; for a model missing from the catalogue the
  // code bit alone decides.
  if (!panel && (program.m_nModelCode & kNoAnalogToolBit) == 0 && program.m_bAnalogToolOpen != 0 &&
      ModelHasInputsFor(program, cmd::kAnalogTool))
    tools.ShowToolWindow(cmd::kAnalogTool);
  if (program.m_bExtAnalogToolOpen != 0) tools.ShowToolWindow(cmd::kExtAnalogTool);
  if (program.m_bAtToolOpen != 0 && ModelHasInputsFor(program, cmd::kAtTool)) tools.ShowToolWindow(cmd::kAtTool);
}

void SimToolMemory::ReopenForMonitor(CProgramBase& program, SimToolWindows& tools) {
  if (program.m_bInputToolOpen != 0) tools.ShowToolWindow(cmd::kInputStatusTool);
  // No flag is kept for this tool, so the model code alone decides.
  if ((program.m_nModelCode & kIoLinkBit) != 0) tools.ShowToolWindow(cmd::kIoLinkTool);
  if (program.m_bExtAnalogToolOpen != 0) tools.ShowToolWindow(cmd::kExtAnalogTool);
}

void SimToolMemory::CloseAfterMonitor(SimToolWindows& tools) {
  for (const int id : {cmd::kIoLinkTool, cmd::kInputStatusTool, cmd::kExtAnalogTool, cmd::kAtTool})
    tools.CloseToolWindow(id);
}

void SimToolMemory::ShowPanelTools(const CProgramBase& program, SimToolWindows& tools) {
  const bool simulating = program.m_bSimulating != 0;
  if (simulating) tools.HideToolWindow(cmd::kInputStatusTool);
  // Outside a run the high-speed tool is shown only if its window already exists.
  if (simulating || tools.HasToolWindow(cmd::kHsInputTool)) tools.ShowToolWindow(cmd::kHsInputTool);
  tools.HideToolWindow(cmd::kAnalogTool);
}

// Existing windows alone are shown again, so returning to the diagram opens no tool that was not
// there before.
void SimToolMemory::ShowDiagramTools(const CProgramBase& program, SimToolWindows& tools) {
  // The analog tool shows the inputs the panel may have changed.
  if (program.m_bSimulating != 0 && tools.HasToolWindow(cmd::kAnalogTool)) tools.ShowToolWindow(cmd::kAnalogTool);
  if (tools.HasToolWindow(cmd::kInputStatusTool)) tools.ShowToolWindow(cmd::kInputStatusTool);
  tools.HideToolWindow(cmd::kHsInputTool);
}

}  // namespace qm
