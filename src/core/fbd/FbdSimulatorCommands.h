#ifndef QM_CORE_FBD_FBDSIMULATORCOMMANDS_H
#define QM_CORE_FBD_FBDSIMULATORCOMMANDS_H

#include <functional>

namespace qm {

class CFBDProgram;
class FbdEditController;
class FbdFrameHost;
class FbdSimulatorSwitch;
class SimToolWindows;
class TimerHost;
struct FbdFrameHooks;

/**
 * @brief The FBD frame's simulator commands: switching the simulation on and
 *        off, pausing it, quitting a simulation or a monitor, and putting the
 *        block palettes away.
 *
 * Switching on starts the engine (its evaluation roots, first scan and
 * timers), shows the live states, presets the edge memories and reopens the
 * tool windows the program had open. Switching off remembers which tools were
 * open, closes them and returns every simulated value to rest, so that the
 * diagram is again an editable drawing. Everything runs on the user interface
 * thread.
 */
class FbdSimulatorCommands final {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  FbdSimulatorCommands(ProgramSource source, FbdSimulatorSwitch& engine, TimerHost& timers, FbdFrameHooks& hooks,
                       FbdFrameHost& frame, SimToolWindows& tools, FbdEditController& view);
  FbdSimulatorCommands(const FbdSimulatorCommands&) = delete;
  FbdSimulatorCommands& operator=(const FbdSimulatorCommands&) = delete;

  /// Puts ToggleSimulator into the frame's hooks (Run, Stop and Link use it).
  void Attach(FbdFrameHooks& hooks);

  // Commands
  /// On when off, off when on; false without a program.
  bool ToggleSimulator();
  /// Off when on; nothing otherwise.
  void StopSimulator();
  /// Pauses or resumes a running simulation (the scan timers stop and start).
  void PauseSimulation();
  /// Switches a running simulator off, then ends a running monitor.
  void QuitMonitorSimulation();
  /// Hides the three block palettes and ends any tool, wire or selection.
  void HideBlockPalettes();

  /// The blocks' current values and working members at rest, as after a run:
  /// counters keep their count where the program keeps counts (modes 2, 3
  /// and 5), data registers 201 to 240 keep their value.
  static void ResetCurrentValues(CFBDProgram& program);
  /// An input already on at the first scan gives no rising edge: the AND with
  /// edge's first three inputs and each counter's count input start high.
  static void PresetEdgeMemories(CFBDProgram& program);
  /// The blocks and wires draw the simulated (or monitored) states, or neither.
  static void ShowLiveStates(CFBDProgram& program, bool simulated, bool monitored);

  /// The simulated or monitored operand arrays and input values at rest
  /// (markers up to `markers`): every end of a run, simulated or monitored.
  static void ClearSimulatedValues(CFBDProgram& program, int markers);

private:
  CFBDProgram* Fetch() const;
  void SwitchOn(CFBDProgram& program);
  void SwitchOff(CFBDProgram& program);

  ProgramSource m_source;
  FbdSimulatorSwitch& m_engine;
  TimerHost& m_timers;
  FbdFrameHooks& m_hooks;
  FbdFrameHost& m_frame;
  SimToolWindows& m_tools;
  FbdEditController& m_view;
};

}  // namespace qm

#endif
