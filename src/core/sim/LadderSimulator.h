#ifndef QM_CORE_SIM_LADDERSIMULATOR_H
#define QM_CORE_SIM_LADDERSIMULATOR_H

#include <core/sim/LadElementEvaluator.h>
#include <core/sim/LadOperandValues.h>
#include <core/sim/LadScan.h>
#include <core/sim/LadSimContext.h>
#include <core/sim/LadSimHost.h>
#include <core/sim/LadSimRecords.h>

namespace qm {

class CLADProgram;
class Clock;

/**
 * @brief One simulation session of a ladder program on the PC: started,
 *        paused and stopped by the frame's simulator commands and driven by
 *        its timers.
 *
 * The frame routes its timer ticks to OnFrameTimer: timer 1 scans the
 * program, timer 2 advances the simulated timers by 0.4 s, timers 14 and 19
 * are the clocks of the PWM elements. The session arms and stops those timers
 * through its host. Everything runs on the thread that calls it; the state a
 * view colours cells by is the program's (cell states, power flow, operand
 * states) plus LgState and MvState.
 *
 * The program checks that refuse a start (duplicate coils, nesting) are the
 * frame's, before it calls Start; so are the tool windows and the panel.
 */
class LadderSimulator final {
public:
  // Constructors / Destructor
  LadderSimulator(CLADProgram& program, const Clock& clock, LadSimHost& host);
  LadderSimulator(const LadderSimulator&) = delete;
  LadderSimulator& operator=(const LadderSimulator&) = delete;
  ~LadderSimulator();

  // Commands
  /// Starts a run: clears the operand states a run starts without, arms the
  /// scan and tick timers and makes the next scan the first. Nothing when
  /// already running.
  void Start();
  /// Ends a run: stops the timers and resets the run state and every record.
  /// Nothing when not running.
  void Stop();
  /// Pauses a run (timers stopped, nothing reset) or resumes it; returns
  /// whether it is paused now. Nothing, false, when not running.
  bool TogglePause();
  /// Stops a running simulation.
  void Quit() { Stop(); }

  // Getters
  bool IsRunning() const noexcept;
  bool IsPaused() const noexcept;
  bool IsFirstScan() const noexcept { return m_cx.firstScan; }
  /// The states of Q, I, X and Y before the last scan (for the rules).
  const ScanInputs& InputsBeforeScan() const noexcept { return m_before; }
  /// State of LG or MV element index (0-based); 0 outside the family.
  int LgState(int index) const noexcept;
  int MvState(int index) const noexcept;
  const LadSimImage& Image() const noexcept { return m_image; }
  LadOperandValues& Values() noexcept { return m_values; }
  LadElementEvaluator& Elements() noexcept { return m_elements; }

  // Ticks
  /// A frame timer fired: 1 scan, 2 timer tick, 14 and 19 PWM clocks.
  void OnFrameTimer(int id);
  /// One scan of the whole program.
  void Scan();
  /// The contact and coil states from the operand states as they are now,
  /// between scans (a tool changed an input).
  void EvaluateCellStates() noexcept { m_scan.EvaluateCellStates(2); }
  /// One tick of simulated time (0.4 s) for the timers and the counter windows.
  void TimerTick();
  /// One tick of a PWM element's clock (0 = P01, 1 = P02).
  void PwmClockTick(int element);

private:
  // Methods
  void ClearStartStates();
  void ChooseHmiPage();
  bool PanelShowsMainScreen() const noexcept;
  bool PanelShowsLcdLadder() const noexcept;

  // Data
  CLADProgram& m_program;
  LadSimHost& m_host;
  LadOperandValues m_values;
  LadSimImage m_image;
  LadSimContext m_cx;
  LadElementEvaluator m_elements;
  LadScan m_scan;
  ScanInputs m_before;
  int m_hmiOnCount = 0;  ///< H coils ON in the last scan
};

}  // namespace qm

#endif
