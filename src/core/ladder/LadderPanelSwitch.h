#ifndef QM_CORE_LADDER_LADDERPANELSWITCH_H
#define QM_CORE_LADDER_LADDERPANELSWITCH_H

#include "LadderProgramSource.h"

namespace qm {

class CLADProgram;
class LadderFrameHost;
class TimerHost;

/**
 * @brief The ladder frame's switch between the ladder editor and the
 *        simulated front panel of the relay.
 *
 * The switch does not stop a running simulation or monitor; the high-speed
 * input tool takes the analog input tool's place while the panel is shown.
 */
class LadderPanelSwitch final {
public:
  /// The frame's own commands.
  static constexpr int kShowPanel = 32777;
  static constexpr int kShowLadder = 32828;

  LadderPanelSwitch(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host) noexcept;

  /// Shows the panel; false when it is shown already, there is no program,
  /// or the program drives a coil twice (the check's message is shown).
  bool ShowPanel();
  /// Back to the ladder editor; false when the panel is not shown.
  bool ShowLadder();
  /// Whether the current program shows its panel.
  bool IsPanelShown() const;

  /// The panel's row of the frame's run-mode step, which every switch of the
  /// simulator or the monitor passes (Run, Stop, Quit, Link to a running
  /// relay, a relay that stopped, a lost link): with the panel shown, an open
  /// edit ends as ESC ends it, its LCD shows the main menu of the new mode,
  /// the cursor blinks at the slow rate and the panel is laid out for the new mode.
  static void FollowRunMode(CLADProgram& program, TimerHost& timers, LadderFrameHost& host);
  /// Before the frame links, switches the simulator or leaves the panel: a
  /// value being edited on the panel (sub-state 1 or 2) is left with ESC, so
  /// that no half-edited cell stays on the LCD.
  static void LeavePanelEdit(const CLADProgram& program, LadderFrameHost& host);
  /// After a read replaced the program (the Read command, or the Monitor
  /// command's read first): the LCD ladder shows the lines read; any other
  /// screen of the menu (a block, a setting) showed the values read over and
  /// gives way to the main menu, an edit on it ended as ESC ends it.
  static void FollowProgramRead(CLADProgram& program, LadderFrameHost& host);
  /// The panel state of a visit ends: the next one, by the panel command or a
  /// station shown again in panel mode, starts on the main screen without a
  /// prompt, an HMI stage or an edit.
  static void EndVisit(CLADProgram& program);

private:
  LadderProgramSource m_source;
  TimerHost& m_timers;
  LadderFrameHost& m_host;
};

}  // namespace qm

#endif
