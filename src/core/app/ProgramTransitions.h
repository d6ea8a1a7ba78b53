#ifndef QM_CORE_APP_PROGRAMTRANSITIONS_H
#define QM_CORE_APP_PROGRAMTRANSITIONS_H

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CProgramBase;

/// Why the program shown leaves the view.
enum class ProgramLeaveReason {
  kStationSwitch,  ///< another station is chosen (also when another one is deleted)
  kRead,           ///< an upload replaces the program
  kImport,         ///< an imported file replaces the program
  kSelectModel,    ///< a model change rebuilds it
  kDeleteStation,  ///< its station is removed
  kCloseProject,   ///< Close, New or Open: the whole project goes
};

/// Whether the program leaves for another station's (or for none): what a
/// window did for its station ends, rather than going on for the next one.
inline bool StationLeaves(ProgramLeaveReason why) noexcept {
  return why == ProgramLeaveReason::kStationSwitch || why == ProgramLeaveReason::kDeleteStation ||
         why == ProgramLeaveReason::kCloseProject;
}

/// The question a window leaving a program asks before applying what was typed
/// there: none for a deleted station's program, which is gone for good.
inline std::function<bool(const std::string&)> TypedEditsQuestion(ProgramLeaveReason why,
                                                                  std::function<bool(const std::string&)> ask) {
  if (why == ProgramLeaveReason::kDeleteStation) return {};
  return ask;
}

/// The program's run mode as the windows bound to it see it.
struct RunModeState {
  bool linked = false;
  bool simulating = false;
  bool monitoring = false;
  bool transferring = false;  ///< a Read, Write or Compare is under way

  /// The link, the simulator, the monitor or a transfer holds the program:
  /// nothing may replace it meanwhile.
  bool HoldsProgram() const noexcept { return linked || simulating || monitoring || transferring; }

  friend bool operator==(const RunModeState&, const RunModeState&) = default;
};

/// The run mode a program is in now.
RunModeState RunModeOf(const CProgramBase& program) noexcept;

struct RunModeChange {
  RunModeState before;
  RunModeState after;
};

/// The windows, tool windows and panels bound to a program: one row each in
/// kTransitionTable.
enum class TransitionRole : int {
  kLadderSymbolTable,
  kFbdSymbolGrid,
  kPageFormat,
  kClockSet,
  kModuleSystem,
  kFindReplace,
  kParameterList,
  kToolWindows,
  kDevicePanel,
  kPasswordSet,
  kCompareResult,
  kViewState,
  kCount,
};

/// What a participant does when the program leaves the view.
enum class LeaveAction {
  kAskThenClose,  ///< asks to apply what was typed, applies on Yes, then closes
  kClose,         ///< closes; nothing typed there belongs to the program yet
  kRebind,        ///< lets go of the program and takes the one shown next
};

struct TransitionRow {
  TransitionRole role;
  std::string_view name;
  LeaveAction leave;
  /// Whether the participant follows a change of run mode (enabling, the
  /// panel's screen) besides the program leaving. The clock and module system
  /// windows do not: their OK looks at the mode when it writes.
  bool followsRunMode;
};

/// The one list of what the leave step and the run-mode step reach, in the
/// order they are walked: windows that ask go first, while the program they
/// would apply to is still whole; the view's own state goes last.
inline constexpr std::array<TransitionRow, static_cast<std::size_t>(TransitionRole::kCount)> kTransitionTable{{
    {TransitionRole::kLadderSymbolTable, "ladder symbol table", LeaveAction::kAskThenClose, true},
    {TransitionRole::kFbdSymbolGrid, "FBD symbol grid", LeaveAction::kAskThenClose, true},
    {TransitionRole::kPageFormat, "page format", LeaveAction::kClose, false},
    {TransitionRole::kClockSet, "clock set", LeaveAction::kClose, false},
    {TransitionRole::kModuleSystem, "module system", LeaveAction::kClose, false},
    {TransitionRole::kFindReplace, "find and replace", LeaveAction::kRebind, true},
    {TransitionRole::kParameterList, "parameter list", LeaveAction::kClose, true},
    {TransitionRole::kToolWindows, "tool windows", LeaveAction::kRebind, true},
    {TransitionRole::kDevicePanel, "device panel", LeaveAction::kRebind, true},
    {TransitionRole::kPasswordSet, "password set", LeaveAction::kClose, true},
    {TransitionRole::kCompareResult, "compare result", LeaveAction::kClose, false},
    {TransitionRole::kViewState, "view selection and gestures", LeaveAction::kRebind, true},
}};

/// The row of a role.
const TransitionRow& TransitionRowOf(TransitionRole role) noexcept;

/**
 * @brief The participants of the two transition steps: a program leaving the
 *        view and a change of run mode.
 *
 * Every modeless window, tool window and panel bound to a program registers
 * here under its role and keeps the returned Registration; destroying it
 * takes the participant out, so the table never calls a window that is gone.
 * A participant offers what it can do; its row decides what the walk does:
 * ProgramLeaving walks the participants in table order and, by the row's
 * leave action, applies (asking) then closes, closes, or lets go of the
 * program; ProgramShown lets the re-binding ones take the program now shown;
 * RunModeChanged calls the rows that follow the run mode. A hook may close or
 * destroy any participant, itself included, during the walk.
 */
class ProgramTransitions {
public:
  struct Hooks {
    /// Applies what was typed there, asking first (none for a program that
    /// goes for good, TypedEditsQuestion); a window that applied is closed.
    std::function<void(ProgramLeaveReason)> apply;
    /// Closes, dropping what was typed there.
    std::function<void()> close;
    /// Lets go of the program that leaves.
    std::function<void(ProgramLeaveReason)> release;
    /// The program now shown (after a leave): take it.
    std::function<void()> shown;
    /// The run mode changed.
    std::function<void(const RunModeChange&)> runMode;
  };

  struct Entry;
  struct Entries;

  /// Keeps a participant in the table; it may outlive the table.
  class Registration {
  public:
    Registration() = default;
    Registration(Registration&&) noexcept = default;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }
    /// Takes the participant out now.
    void Reset() noexcept;
    bool IsActive() const noexcept { return !m_table.expired(); }

  private:
    friend class ProgramTransitions;
    Registration(std::weak_ptr<Entries> table, int id) noexcept : m_table(std::move(table)), m_nId(id) {}
    std::weak_ptr<Entries> m_table;
    int m_nId = 0;
  };

  /// Walks by the rows given (by role); the application's table unless told.
  explicit ProgramTransitions(std::span<const TransitionRow> rows = kTransitionTable);
  ProgramTransitions(const ProgramTransitions&) = delete;
  ProgramTransitions& operator=(const ProgramTransitions&) = delete;
  ~ProgramTransitions();

  [[nodiscard]] Registration Add(TransitionRole role, Hooks hooks);

  /// What was typed in the windows that ask is offered to the program
  /// shown, before a question that may still keep it (the save question).
  void ApplyTypedEdits(ProgramLeaveReason why);
  /// The program shown leaves the view.
  void ProgramLeaving(ProgramLeaveReason why);
  /// A program is shown (the next one, or the same one after a refused change).
  void ProgramShown();
  /// The run mode of the program shown changed; nothing when it did not.
  void RunModeChanged(const RunModeChange& change);

  /// The roles registered now, in walk order.
  std::vector<TransitionRole> Roles() const;
  bool Has(TransitionRole role) const;

private:
  /// The ids in walk order: table order, then registration order.
  std::vector<int> WalkOrder() const;
  /// Calls, for each participant still registered when its turn comes, its
  /// row and hooks.
  template <typename Call>
  void Walk(Call call);
  const TransitionRow& RowOf(TransitionRole role) const noexcept;

  std::vector<TransitionRow> m_rows;
  std::shared_ptr<Entries> m_entries;
  int m_nNextId = 1;
};

}  // namespace qm

#endif
