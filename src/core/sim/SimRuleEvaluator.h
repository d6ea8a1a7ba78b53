#ifndef QM_CORE_SIM_SIMRULEEVALUATOR_H
#define QM_CORE_SIM_SIMRULEEVALUATOR_H

#include "SimToolModel.h"

#include <functional>
#include <set>

namespace qm {

class AnalogInputToolModel;
class CProgramBase;
struct ScanInputs;
struct SimRule;

/**
 * @brief Runs the simulation rules of the active program: after each scan a
 *        rule whose condition has just become true starts its one-shot rule
 *        timer 1000 + n; when that fires, the rule's input gets its state.
 *
 * A rule fires on the scan on which an output it names changes into the
 * wanted state (with AND: both outputs in their states, at least one of them
 * just changed). A pending rule timer starts over with the full delay.
 */
class SimRuleEvaluator final : public SimToolModel {
public:
  static constexpr int kFirstTimer = 1000;
  /// Arms a frame timer with a period in ms, or stops it (period 0).
  using TimerArm = std::function<void(int id, int periodMs)>;

  /// Which of the inputs I07..I12 a rule may set follows the model code, by
  /// different bits for ladder and FBD programs.
  enum class InputTable { Ladder, Fbd };

  void SetTimerArm(TimerArm arm) { m_arm = std::move(arm); }
  void SetInputTable(InputTable table) noexcept { m_table = table; }
  /// The analog input tool while its window is open, none otherwise.
  void SetAnalogTool(AnalogInputToolModel* tool) noexcept { m_analogTool = tool; }

  /// After a scan, with the states the scan started from.
  void EvaluateSimRules(const ScanInputs& before);
  /// The same on the given program (the FBD simulator's own).
  void EvaluateSimRules(const CProgramBase& program, const ScanInputs& before);
  /// A frame timer fired; false for ids that are no rule timer.
  bool ApplySimRuleAction(int timerId);
  /// The same on the given program; none acts on nothing but stops the timer.
  bool ApplySimRuleAction(CProgramBase* program, int timerId);
  /// Drops the actions still pending: they belong to the program that armed
  /// them, which leaves the view (another station, a Read, an Import).
  void CancelPending();
  /// Whether a rule's condition became true between before and now. An output
  /// number outside Q01..Y0C never fires.
  static bool Fires(const SimRule& rule, const ScanInputs& before, const CProgramBase& program) noexcept;

private:
  void SetInput(CProgramBase& program, int input, int value);
  void SetAnalogInput(CProgramBase& program, int input, int value);
  void Arm(int id, int periodMs);

  TimerArm m_arm;
  std::set<int> m_pending;  ///< rule timers armed and not fired yet
  AnalogInputToolModel* m_analogTool = nullptr;
  InputTable m_table = InputTable::Ladder;
};

}  // namespace qm

#endif
