#ifndef QM_CORE_APP_SHELLSTATE_H
#define QM_CORE_APP_SHELLSTATE_H

#include <string>
#include <vector>

namespace qm {

/// What the main frame knows about the open project when it enables commands.
struct ShellState {
  bool bHasDocument = false;     ///< a project document exists (possibly without stations)
  int nCurStation = -1;          ///< the current station; -1 when none
  int nStationCount = 0;         ///< entries of the document
  bool bHasProgramFrame = false; ///< a program window is shown
  bool bBusy = false;            ///< the current program monitors, simulates or shows its panel
  bool bProgramHeld = false;     ///< the link, the simulator, the monitor or a transfer holds the current program
  bool bTransferring = false;    ///< a Read, Write or Compare of the current program, or a window's exchange with the relay, runs
  bool bMonitoring = false;      ///< the current program's relay is monitored
  bool bSimulating = false;      ///< the current program simulates
  bool bFbdProgram = false;      ///< the current program is an FBD program
  /// The station the project tree highlights, which Delete Station removes;
  /// -1 for the root or no item.
  int nTreeStation = -1;
};

/// Why the station shown may not give way to another one now.
enum class SwitchRefusal { kNone, kMonitoring, kSimulating, kTransferring };

/// One item of the project tree: the root (data 0) or a station (data n + 1).
struct TreeItemSpec {
  std::string strText;
  int nData = 0;
};

/**
 * @brief Plain rules of the application shell: which project commands are
 *        enabled, what the project tree shows, default station names.
 *
 * A document that failed New or Open holds no station; every station command
 * then refuses instead of assuming a current station. While the relay of an
 * FBD station is monitored the other file and station commands rest: its
 * stations and the station shown stay as they are until the monitor ends.
 * New, Open and Close (and quitting) end the monitor of either kind of station
 * as the project goes.
 */
class ShellRules final {
public:
  static constexpr const char* kRootText = "New Project";
  static constexpr const char* kDefaultStationName = "Station";

  ShellRules() = delete;

  /// Whether command `id` is enabled in `state` (unknown ids are enabled).
  static bool IsEnabled(int id, const ShellState& state) noexcept;
  /// Whether the monitor of the station shown keeps the project's stations and
  /// the station shown as they are (the project itself may go, ending it).
  static bool MonitorHoldsProject(const ShellState& state) noexcept;
  /// Whether the station shown may give way to another one (a station
  /// switch, and Delete Station, which shows the station before the deleted one).
  static SwitchRefusal StationSwitchRefusal(const ShellState& state) noexcept;
  /// The root item followed by one item per station name (data = position + 1).
  static std::vector<TreeItemSpec> TreeItems(const std::vector<std::string>& stationNames);
  /// "station%d" for the next station index.
  static std::string NewStationName(int index);
  /// Next station index: the last entry's index + 1, or 0 without entries.
  static int NextStationIndex(const std::vector<int>& entryIndexes) noexcept;
  /// The station to select before station `deleted` (tree data d = deleted + 1)
  /// goes: d - 2 when the current station is the deleted one or later, else the
  /// current one. -1 when the station must not be deleted (the first station).
  static int StationBeforeDelete(int deleted, int current) noexcept;
};

}  // namespace qm

#endif
