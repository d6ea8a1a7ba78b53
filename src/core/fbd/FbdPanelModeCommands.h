#ifndef QM_CORE_FBD_FBDPANELMODECOMMANDS_H
#define QM_CORE_FBD_FBDPANELMODECOMMANDS_H

#include <functional>

namespace qm {

class CFBDProgram;
class FbdEditController;
class FbdFrameCommandHost;
class FbdFrameEditCommands;
class FbdFrameHost;
class SimToolWindows;
class TimerHost;
struct FbdFrameHooks;

/**
 * @brief Entering and leaving the device-panel mode of an FBD frame: the
 *        completeness check, the tool bars and tool windows each side shows,
 *        the keep-alive around the switch, and on leaving the split points the
 *        panel left unused, the offer to arrange the blocks anew and one undo
 *        entry for the panel's edits.
 *
 * The panel itself (its picture, LCD and keys) plugs in through the frame's
 * hooks panelEntered and panelLeft.
 */
class FbdPanelModeCommands final {
public:
  using ProgramSource = std::function<CFBDProgram*()>;
  /// "This FBD program is incomplete and cannot be shown as the key panel..."
  static constexpr int kMsgIncomplete = 62133;
  /// "Replace All Items position?"
  static constexpr int kMsgArrange = 62632;

  FbdPanelModeCommands(ProgramSource source, TimerHost& timers, FbdFrameHooks& hooks, FbdFrameHost& frame,
                       SimToolWindows& tools, FbdFrameCommandHost& host, FbdFrameEditCommands& edit);
  FbdPanelModeCommands(const FbdPanelModeCommands&) = delete;
  FbdPanelModeCommands& operator=(const FbdPanelModeCommands&) = delete;

  /// False when the panel was not entered (no program, already in it, or refused).
  bool OnEnterPanelMode();
  /// False when there was no panel to leave.
  bool OnLeavePanelMode();
  /// Removes the second split points of pairs whose output no input uses.
  static void RemoveUnusedSplitPoints(CFBDProgram& program);

private:
  CFBDProgram* Fetch() const { return m_source ? m_source() : nullptr; }

  ProgramSource m_source;
  TimerHost& m_timers;
  FbdFrameHooks& m_hooks;
  FbdFrameHost& m_frame;
  SimToolWindows& m_tools;
  FbdFrameCommandHost& m_host;
  FbdFrameEditCommands& m_edit;
};

}  // namespace qm

#endif
