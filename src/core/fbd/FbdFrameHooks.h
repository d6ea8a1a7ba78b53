#ifndef QM_CORE_FBD_FBDFRAMEHOOKS_H
#define QM_CORE_FBD_FBDFRAMEHOOKS_H

#include <functional>

namespace qm {

class CFBDProgram;

/**
 * @brief The places where the FBD frame hands over to the parts that run on
 *        its timers and switches: the simulator, the transfers, the monitor
 *        and the device panel. A hook left empty does nothing; a switch
 *        without a hook reports that it did not run (false).
 */
struct FbdFrameHooks {
  /// The simulator's timers: the scan (1), the time bases (2, 5, 16, 17) and
  /// the rules' delays (1000 + n).
  std::function<void(int id)> simulationTimer;
  /// Timer 11 and 12: the upload and the download of the program.
  std::function<void()> upload;
  std::function<void()> download;
  /// Timer 103: a running transfer's progress and end.
  std::function<void()> transferPoll;
  /// The simulator switch (on when off, off when on); true when it ran.
  std::function<bool()> toggleSimulator;
  /// The monitor switch (on when off, off when on); true when it ran. The
  /// monitor owns the keep-alive while it runs.
  std::function<bool()> toggleMonitor;
  /// A Write that completed: the next monitor start does not offer to read
  /// back the program just written.
  std::function<void(CFBDProgram&)> programWritten;
  /// The keep-alive's monitor step on a linked, monitored program (the
  /// split points' states are copied before it).
  std::function<void(CFBDProgram&)> monitorStep;
  /// The device panel: timer 7's next HMI page, the ESC key before a link,
  /// and the keep-alive's panel refresh while linked.
  std::function<void()> panelNextHmiPage;
  std::function<void()> panelKeyEsc;
  std::function<void()> panelLinkedTick;
  /// The run mode changed (true: now running): the simulator or the monitor
  /// switched on or off, whatever the path (its commands, Run, Stop, Quit,
  /// Link to a running relay, a relay that stopped, a lost link). The frame's
  /// one run-mode step, which every window bound to the program follows.
  std::function<void(bool running)> runModeChanged;
  /// The device panel entered (its layout, main screen and blinking) and left
  /// (password entry, blinking and open menu screens end).
  std::function<void()> panelEntered;
  std::function<void()> panelLeft;
  /// Quit of a running monitor: ends it without stopping the relay, waiting
  /// for its poll within the frame's bounded wait.
  std::function<void()> quitMonitor;
};

}  // namespace qm

#endif
