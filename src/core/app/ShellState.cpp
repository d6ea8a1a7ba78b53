#include "ShellState.h"

#include "ShellCommandIds.h"

namespace qm {

namespace {

/// The commands of the File and Station menus that a monitored FBD station
/// holds. New, Open and Close are not among them: they end the monitor as the
/// project goes, in every kind of station.
bool IsProjectMenuCommand(int id) noexcept {
  switch (id) {
    case cmd::kSave:
    case cmd::kSaveKeepModified:
    case cmd::kSaveAs:
    case cmd::kPrintAll:
    case cmd::kPrintSetup:
    case cmd::kNewStation:
    case cmd::kDeleteStation:
    case cmd::kImportProgram:
    case cmd::kExportProgram:
    case cmd::kSelectModel: return true;
    default: return false;
  }
}

}  // namespace

bool ShellRules::IsEnabled(int id, const ShellState& state) noexcept {
  const bool hasStation = state.bHasDocument && state.nCurStation >= 0 &&
                          state.nCurStation < state.nStationCount;
  if (MonitorHoldsProject(state) && IsProjectMenuCommand(id)) return false;
  switch (id) {
    // An import replaces the program whatever holds it.
    case cmd::kImportProgram:
      return hasStation && !state.bProgramHeld;
    // The new station is shown at once, which a transfer does not allow.
    case cmd::kNewStation:
      return hasStation && !state.bTransferring;
    case cmd::kSave:
    case cmd::kSaveKeepModified:
    case cmd::kSaveAs:
    case cmd::kExportProgram:
    case cmd::kSelectModel:
      return hasStation;
    // Deleting may show another station, which waits for a transfer too. The
    // root and the first station stay: with either highlighted there is
    // nothing to delete.
    case cmd::kDeleteStation:
      return hasStation && state.nTreeStation >= 1 && state.nTreeStation < state.nStationCount &&
             !state.bTransferring;
    // A Read ending while the print dialog is open would change the program
    // under a job already laid out: the pages would mix the two programs.
    case cmd::kPrintAll:
      return hasStation && state.bHasProgramFrame && !state.bBusy && !state.bTransferring;
    // The project gives way only once a Read or Write has ended: cut short,
    // a Write leaves the relay with part of a program.
    case cmd::kNewProject:
    case cmd::kOpenProject:
      return !state.bTransferring;
    case cmd::kCloseProject:
      return state.bHasDocument && !state.bTransferring;
    default:
      return true;
  }
}

bool ShellRules::MonitorHoldsProject(const ShellState& state) noexcept {
  // The FBD monitor writes the relay's values into the program shown: its
  // files and stations wait for it. The project itself may go: that ends the
  // monitor as the Monitor command does, stopping the relay, as for a ladder.
  return state.bMonitoring && state.bFbdProgram;
}

SwitchRefusal ShellRules::StationSwitchRefusal(const ShellState& state) noexcept {
  if (state.bMonitoring) return SwitchRefusal::kMonitoring;
  if (state.bSimulating) return SwitchRefusal::kSimulating;
  // A transfer's end belongs to the station it started on.
  if (state.bTransferring) return SwitchRefusal::kTransferring;
  return SwitchRefusal::kNone;
}

std::vector<TreeItemSpec> ShellRules::TreeItems(const std::vector<std::string>& stationNames) {
  std::vector<TreeItemSpec> items;
  items.reserve(stationNames.size() + 1);
  items.push_back({kRootText, 0});
  int data = 1;
  for (const std::string& name : stationNames) items.push_back({name, data++});
  return items;
}

std::string ShellRules::NewStationName(int index) {
  return "station" + std::to_string(index);
}

int ShellRules::NextStationIndex(const std::vector<int>& entryIndexes) noexcept {
  return entryIndexes.empty() ? 0 : entryIndexes.back() + 1;
}

int ShellRules::StationBeforeDelete(int deleted, int current) noexcept {
  if (deleted < 1) return -1;
  return current >= deleted ? deleted - 1 : current;
}

}  // namespace qm
