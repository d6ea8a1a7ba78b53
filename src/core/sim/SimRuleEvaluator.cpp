/*
 * Turns output changes into delayed input changes. After a scan, EvaluateSimRules compares the
 * states from before it with the program's current ones and arms timer 1000 + n for rule n; when
 * that timer fires, ApplySimRuleAction looks the rule up again by n and writes its input. The
 * timer id is the only link between the two steps, so a rule edited or moved during the delay acts
 * as it then stands. Arming and stopping both go through Arm, which keeps m_pending current for
 * CancelPending.
 */
#include "SimRuleEvaluator.h"

#include "AnalogInputToolModel.h"
#include "ScanInputs.h"
#include "SimToolScale.h"

#include <core/model/CProgramBase.h>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace qm {

namespace {
constexpr int kOutputs = 20;  ///< Q01..Q08, Y01..Y0C
constexpr int kQCount = 8;
constexpr int kICount = 12;
constexpr int kXCount = 12;

struct OutputStates {
  int before = 0;
  int now = 0;
};

// Numbers run through both families: 7 is Q08, 8 is Y01 (index 0 of y) and 19 is Y0C. States are
// reduced to 0 or 1, so two different nonzero values do not count as a change.
std::optional<OutputStates> Output(int output, const ScanInputs& before, const ElementStates& now) noexcept {
  if (output < 0 || output >= kOutputs) return std::nullopt;
  if (output < kQCount) {
    const auto n = static_cast<std::size_t>(output);
    return OutputStates{before.q[n] != 0 ? 1 : 0, now.anQ[n] != 0 ? 1 : 0};
  }
  const auto n = static_cast<std::size_t>(output - kQCount);
  return OutputStates{before.y[n] != 0 ? 1 : 0, now.anY[n] != 0 ? 1 : 0};
}

// A rule's status 0 means ON and any other value OFF, the reverse of the operand states.
int Wanted(int status) noexcept { return status == 0 ? 1 : 0; }

/// Which of the model's inputs I07..I12 a rule may set, and how (the tests are
/// applied one after the other, so a model may set an input twice).
struct InputTest {
  int mask;
  int value;
  int first;  ///< input index, I07 = 6
  int last;
  bool analog;
};
// Analog rows must stay within inputs 8 to 11, because SetAnalogInput subtracts 8 to get its
// channel.
constexpr InputTest kLadderInputTests[] = {
    {0x0A, 0x00, 8, 9, true},
    {0x0A, 0x08, 6, 7, false},
    {0x0A, 0x08, 8, 11, true},
    {0x24, 0x24, 8, 9, false},
    {0x0A, 0x0A, 6, 11, false},
};
constexpr InputTest kFbdInputTests[] = {
    {0x18, 0x00, 8, 9, true},
    {0x18, 0x10, 6, 7, false},
    {0x18, 0x10, 8, 11, true},
    {0x48, 0x48, 8, 9, false},
    {0x0A, 0x0A, 6, 11, false},
};
}  // namespace

bool SimRuleEvaluator::Fires(const SimRule& rule, const ScanInputs& before, const CProgramBase& program) noexcept {
  const auto first = Output(rule.output1, before, program.m_elemStates);
  if (!first) return false;
  const bool firstHolds = first->now == Wanted(rule.status1);
  // With status1 0, an output going from 0 to 1 fires; on the next scan it is 1 before and now, so
  // the running delay is not restarted.
  if (rule.andFlag == 0) return firstHolds && first->before != first->now;
  const auto second = Output(rule.output2, before, program.m_elemStates);
  if (!second) return false;
  const bool changed = first->before != first->now || second->before != second->now;
  return firstHolds && second->now == Wanted(rule.status2) && changed;
}

void SimRuleEvaluator::EvaluateSimRules(const ScanInputs& before) {
  if (const CProgramBase* p = Program()) EvaluateSimRules(*p, before);
}

void SimRuleEvaluator::EvaluateSimRules(const CProgramBase& program, const ScanInputs& before) {
  const int count = static_cast<int>(program.m_simRules.size());
  for (int n = 0; n < count; ++n) {
    const SimRule& rule = program.m_simRules[static_cast<std::size_t>(n)];
    // A delay of 0 acts at the next timer opportunity; a period of 0 would stop the timer.
    if (Fires(rule, before, program)) Arm(kFirstTimer + n, std::clamp(rule.delayMs, 1, SimRule::kMaxDelayMs));
  }
}

bool SimRuleEvaluator::ApplySimRuleAction(int timerId) { return ApplySimRuleAction(Program(), timerId); }

bool SimRuleEvaluator::ApplySimRuleAction(CProgramBase* p, int timerId) {
  if (timerId < kFirstTimer) return false;
  Arm(timerId, 0);  // every rule timer fires once per start
  const auto n = static_cast<std::size_t>(timerId - kFirstTimer);
  // The timer is already stopped here, and true tells the caller that the id was a rule timer even
  // if its rule is gone.
  if (p == nullptr || n >= p->m_simRules.size()) return true;
  const SimRule& rule = p->m_simRules[n];
  // A copy, since the writes below change m_elemStates and the target is to get the states from
  // before them.
  const ElementStates before = p->m_elemStates;
  const int value = Wanted(rule.status);
  if (rule.input >= kICount && rule.input < kICount + kXCount) {
    p->m_elemStates.anX[static_cast<std::size_t>(rule.input - kICount)] = value;
  } else if (rule.input >= 0 && rule.input < 6) {
    SetInput(*p, rule.input, value);
  } else if (rule.input >= 6 && rule.input < kICount) {
    const int code = p->m_nModelCode;
    const std::span<const InputTest> tests =
        m_table == InputTable::Fbd ? std::span<const InputTest>(kFbdInputTests) : std::span<const InputTest>(kLadderInputTests);
    // There is no stop at the first match: ladder code 0x2C passes input 8 through the third and
    // fourth rows, which write the same value twice and drive the analog channel once.
    for (const InputTest& test : tests) {
      if ((code & test.mask) != test.value || rule.input < test.first || rule.input > test.last) continue;
      SetInput(*p, rule.input, value);
      if (test.analog) SetAnalogInput(*p, rule.input, value);
    }
  } else {
    // Nothing was written, so the target is not notified.
    return true;
  }
  NotifyRuleAction(before);
  return true;
}

void SimRuleEvaluator::SetInput(CProgramBase& program, int input, int value) {
  program.m_elemStates.anI[static_cast<std::size_t>(input)] = value;
}

void SimRuleEvaluator::SetAnalogInput(CProgramBase& program, int input, int value) {
  const int channel = input - 8;
  program.m_afSimAnalog[static_cast<std::size_t>(channel)] = value != 0 ? SimToolScale::kOnVolts : SimToolScale::kOffVolts;
  // The program's voltage is set with or without the tool; an open tool is driven as well so that
  // it follows.
  if (m_analogTool != nullptr) m_analogTool->Drive(channel, value != 0);
}

void SimRuleEvaluator::CancelPending() {
  // The set is emptied into a temporary first, because Arm erases from m_pending and would
  // invalidate an iterator running over it.
  for (const int id : std::exchange(m_pending, {})) Arm(id, 0);
}

void SimRuleEvaluator::Arm(int id, int periodMs) {
  if (periodMs > 0) {
    m_pending.insert(id);
  } else {
    m_pending.erase(id);
  }
  if (m_arm) m_arm(id, periodMs);
}

}  // namespace qm
