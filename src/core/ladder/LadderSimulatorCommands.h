#ifndef QM_CORE_LADDER_LADDERSIMULATORCOMMANDS_H
#define QM_CORE_LADDER_LADDERSIMULATORCOMMANDS_H

#include "LadderProgramSource.h"

#include <core/sim/LadSimHost.h>

#include <memory>

namespace qm {

class CLADProgram;
class Clock;
class LadderFrameHost;
class LadderSimulator;
class TimerHost;

/**
 * @brief The ladder frame's simulator switch: starting, pausing and stopping
 *        the PC simulation of the current program, with its timers, the
 *        status pane, the tool windows and the checks a start needs.
 *
 * A simulation session belongs to the program it was started on; while it
 * runs the shell keeps that program current. Timer ticks of the simulation
 * reach OnTimer. Everything runs on the user interface thread.
 */
class LadderSimulatorCommands final : private LadSimHost {
public:
  LadderSimulatorCommands(LadderProgramSource source, TimerHost& timers, LadderFrameHost& host, const Clock& clock);
  LadderSimulatorCommands(const LadderSimulatorCommands&) = delete;
  LadderSimulatorCommands& operator=(const LadderSimulatorCommands&) = delete;
  ~LadderSimulatorCommands() override;

  // Commands
  /// Starts the simulation (after the program's checks) or stops it.
  void OnSimulator();
  /// Pauses or resumes a running simulation; nothing otherwise.
  void OnPause();
  /// Stops a running simulation; nothing otherwise.
  void Stop();

  /// A frame timer of the simulation fired (scan, tick, PWM clocks).
  void OnTimer(int id);
  /// A tool changed operand states between scans: the contacts and coils of
  /// the running session show them at once, also while it is paused.
  void OnStatesChanged();

private:
  // LadSimHost
  void SetFrameTimer(int id, int periodMs) override;
  void RefreshTools() override;
  void UpdateLcdLadder() override;
  void OnHmiPageChoice(const HmiPageChoice& choice) override;
  void EvaluateRules(const ScanInputs& before) override;

  // Methods
  /// The session for the current program, made anew when the program changed.
  LadderSimulator* SessionFor(CLADProgram& program);
  bool PassesChecks(CLADProgram& program);
  void Start(CLADProgram& program);
  void StopSession(CLADProgram& program);

  // Data
  LadderProgramSource m_source;
  TimerHost& m_timers;
  LadderFrameHost& m_host;
  const Clock& m_clock;
  CLADProgram* m_pSessionProgram = nullptr;
  std::unique_ptr<LadderSimulator> m_pSimulator;
};

}  // namespace qm

#endif
