#ifndef QM_CORE_APP_FRAMECOMMANDRULES_H
#define QM_CORE_APP_FRAMECOMMANDRULES_H

#include <core/app/ProgramTransitions.h>

#include <optional>
#include <vector>

namespace qm {

class CProgramBase;

/// What the enabling of the main frame's program commands looks at.
struct CommandState {
  bool bHasProject = false;
  bool bHasProgram = false;      ///< a current program
  bool bHasActiveFrame = false;  ///< the current program's window is shown
  int nKind = 0;                 ///< 0 ladder, 1 FBD

  // The current program
  bool bLinked = false;
  bool bMonitoring = false;
  bool bSimulating = false;
  bool bReadBusy = false;
  bool bWriteBusy = false;
  /// A window waits for the relay's answer to a key or a settings exchange:
  /// as while a transfer runs, nothing may change the program or reach the relay.
  bool bExchanging = false;
  bool bSimPaused = false;
  int nPanelMode = 0;   ///< non-zero while the simulated panel is in its menus
  int nPanelLevel = 1;
  int nModelCode = 0;
  bool bCurrentGeneration = true;
  bool bFiveContact = false;

  // Ladder program
  int nRowsInUse = 0;
  int nLineCount = 0;
  int nUndoCount = -1;
  int nRedoCount = 0;
  int nUndoSlot = -1;

  // FBD program (from its frame)
  int nFbdUndoPosition = 0;
  int nFbdUndoSize = 0;

  // Frame and view
  bool bShowIo = true;
  bool bShowFunction = true;
  bool bShowCapacity = true;
  bool bLadderToolbarsShown = false;
  std::vector<int> visibleTools;  ///< command ids of the tool windows shown

  /// The run mode of the program.
  RunModeState RunMode() const noexcept;
  /// The state of a program (none: no current program).
  static CommandState Of(const CProgramBase* program, bool hasProject, bool hasActiveFrame);
};

/// The enabled state (none: left as it is) and the check mark of a command.
struct CommandUi {
  std::optional<bool> enabled;
  bool checked = false;

  bool operator==(const CommandUi&) const = default;
};

/**
 * @brief The enabling and check rules of the main frame's device, transfer,
 *        simulation, editing, view, settings and tool-window commands, and
 *        which of them go on to the program's frame.
 *
 * A command's enabling is its own needs (here, or the program frame's own
 * answer) under the one rule of the run mode (RunModeRule); no window
 * overrides the run mode's refusal. Without a project every command is
 * disabled, except the ladder tool bar item, whose state is left as it is.
 */
class FrameCommandRules final {
public:
  FrameCommandRules() = delete;

  /// Every command these rules cover.
  static const std::vector<int>& Ids();
  static bool Covers(int id) noexcept;
  /// Commands the main frame hands to the program's frame.
  static bool IsForwarded(int id) noexcept;
  /// Tool-window commands.
  static bool IsToolWindow(int id) noexcept;
  static bool IsCheckable(int id) noexcept;
  /// A command's enabling: its own needs under the run mode's rule.
  static CommandUi Update(int id, const CommandState& state);
  /// As Update, with the program frame's own answer (if any) in place of
  /// these rules' own needs.
  static CommandUi Decide(int id, const CommandState& state, const std::optional<CommandUi>& frameOwn);
  /// An enabling under the run mode's rule: disabled in a mode that refuses the command.
  static CommandUi UnderRunMode(int id, const CommandState& state, CommandUi own);
};

}  // namespace qm

#endif
