#ifndef QM_CORE_APP_RUNMODERULE_H
#define QM_CORE_APP_RUNMODERULE_H

#include <core/app/ProgramTransitions.h>
#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameEditCommands.h>

#include <algorithm>
#include <iterator>

namespace qm {

/**
 * @brief The one rule of what each run mode leaves open to a command of a
 *        ladder or an FBD program, whatever the command's own needs (a
 *        selection, an undo step, a link, a model) say.
 *
 * A command the rule refuses is disabled on every menu and bar and does
 * nothing when it is triggered. While a Read, Write or Compare runs nothing
 * may change the program or reach the relay: only the commands that merely
 * look (view switches, zoom, Find of an FBD diagram, Copy) stay open.
 * Monitoring and simulating refuse the commands their rows name.
 */
class RunModeRule final {
public:
  RunModeRule() = delete;

  /// The run modes, as bits of the modes that refuse a command.
  enum Mode : unsigned { kTransferring = 1U, kMonitoring = 2U, kSimulating = 4U };

  /// The modes that refuse a command of a program of that kind (0 ladder, 1 FBD).
  static unsigned RefusingModes(int id, int kind) noexcept;
  /// Whether the program's run mode lets the command run.
  static bool Allows(int id, int kind, const RunModeState& mode) noexcept;
  /// The same for a command of the FBD view: its drawing tools place into the
  /// diagram, which only editing changes.
  static bool AllowsInFbdView(int id, const RunModeState& mode) noexcept;
};

namespace runmode {

inline constexpr unsigned kT = RunModeRule::kTransferring;
inline constexpr unsigned kM = RunModeRule::kMonitoring;
inline constexpr unsigned kS = RunModeRule::kSimulating;
inline constexpr unsigned kEditModes = kT | kM | kS;

/// A command and the modes that refuse it, for each kind of program.
struct RunModeRow {
  int id;
  unsigned ladder;
  unsigned fbd;
};

// Ids of one kind may be another command of the other kind (32870 is the
// ladder's DR Set and the FBD's I/O palette): each row holds both.
// clang-format off
inline constexpr RunModeRow kRunModeRows[] = {
    // Looking only: open in every mode.
    {cmd::kViewIo,          0U,        0U},
    {cmd::kViewFunction,    0U,        0U},
    {cmd::kViewCapacity,    0U,        0U},
    {cmd::kLadderToolbar,   0U,        0U},
    {cmd::kCopy,            0U,        0U},
    {cmd::kIoDisplaySet,    0U,        0U},
    {fbdcmd::kZoomIn,       0U,        0U},
    {fbdcmd::kZoomOut,      0U,        0U},
    {fbdcmd::kZoomBack,     0U,        0U},
    // The ladder's Find moves the cursor, which a running program does not show.
    {cmd::kFind,            kM | kS,   0U},
    // The relay: one thing at a time.
    {cmd::kLink,            kT | kM,   kT | kM},
    {cmd::kRead,            kT | kM,   kEditModes},
    {cmd::kWrite,           kT | kM,   kEditModes},
    {cmd::kCompare,         kT | kM,   kT | kM},
    {cmd::kRun,             kT | kM,   kT | kM},
    {cmd::kSimulator,       kT | kM,   kT | kM},
    {cmd::kSimulatorControl, kEditModes, kEditModes},
    {cmd::kNetworkSet,      kEditModes, kEditModes},
    {cmd::kAnalogSet,       kT | kM,   kEditModes},
    {fbdframecmd::kAnalogSet, kT,      kEditModes},
    {cmd::kModuleSystemSet, kT | kM,   kT | kM},
    {cmd::kLanguageSet,     kT | kM,   kT | kM},
    // Edits of the program.
    {cmd::kUndo,            kEditModes, kEditModes},
    {cmd::kRedo,            kEditModes, kEditModes},
    {cmd::kCut,             kT,        kEditModes},
    {cmd::kPaste,           kT,        kEditModes},
    {cmd::kDelete,          kT,        kEditModes},
    {cmd::kReplace,         kEditModes, kT},
    {cmd::kClearComments,   kT | kM,   kEditModes},
    {cmd::kHmiText,         kT | kM,   kT | kM},
    {cmd::kParameterList,   kT,        kT | kM},
    {cmd::kDataRegisterSet, kT | kM,   kT},
    {cmd::kAnalogOutputSet, kT | kM,   kT},
    {cmd::kNqOutputSet,     kEditModes, kEditModes},  // the FBD's Automatic alignment
    {cmd::kThreeContact,    kEditModes, kT},
    {cmd::kFiveContact,     kEditModes, kT},
};
// clang-format on

/// The FBD view's drawing tools. Their ids are the ladder's and the shell's
/// commands too (32870 DR Set, 32871 Compare), so they stand apart from the
/// rows above, which the main window's menus read.
inline constexpr int kFbdDrawingTools[] = {fbdcmd::kWire,           fbdcmd::kNote,        fbdcmd::kIoPalette,
                                           fbdcmd::kLogicPalette,   fbdcmd::kFunctionPalette,
                                           fbdcmd::kAllPalettes};

}  // namespace runmode

inline unsigned RunModeRule::RefusingModes(int id, int kind) noexcept {
  const auto* row = std::find_if(std::begin(runmode::kRunModeRows), std::end(runmode::kRunModeRows),
                                 [id](const runmode::RunModeRow& r) { return r.id == id; });
  // Any other command changes the program or reaches the relay: not while a transfer runs.
  if (row == std::end(runmode::kRunModeRows)) return kTransferring;
  return kind == 1 ? row->fbd : row->ladder;
}

inline bool RunModeRule::Allows(int id, int kind, const RunModeState& mode) noexcept {
  const unsigned refusing = RefusingModes(id, kind);
  const unsigned now = (mode.transferring ? kTransferring : 0U) | (mode.monitoring ? kMonitoring : 0U) |
                       (mode.simulating ? kSimulating : 0U);
  return (refusing & now) == 0U;
}

inline bool RunModeRule::AllowsInFbdView(int id, const RunModeState& mode) noexcept {
  const bool drawing = std::find(std::begin(runmode::kFbdDrawingTools), std::end(runmode::kFbdDrawingTools), id) !=
                       std::end(runmode::kFbdDrawingTools);
  if (drawing && (mode.transferring || mode.monitoring || mode.simulating)) return false;
  return Allows(id, 1, mode);
}

}  // namespace qm

#endif
