/*
 * Edits a private list of simulation rules by 1-based number; the caller reads the result back
 * through Rules(). Delete and Store let Rule() check the number before they index the vector, and
 * Store also has InRange check the value. The static functions only build display texts and don't
 * touch the list.
 */
#include "SimulateControlModel.h"

#include <core/device/CDeviceProtocol.h>
#include <core/platform/StringTable.h>

namespace qm {

namespace {
constexpr int kRuleText = 61751;
constexpr int kConditionText = 61773;

// The number restarts at 1 from split on: with split 8, index 7 gives Q08, 8 gives Y01 and 19
// gives Y0C.
std::string Operand(char first, char second, int index, int split) {
  const int number = index < split ? index + 1 : index - split + 1;
  return {index < split ? first : second, '0', CDeviceProtocol::HexDigitChar(number & 0xF)};
}
}  // namespace

// A longer list from a file is kept whole: OK gives back every rule.
SimulateControlModel::SimulateControlModel(std::vector<SimRule> rules) : m_rules(std::move(rules)) {}

const SimRule* SimulateControlModel::Rule(int k) const noexcept {
  return k >= 1 && k <= Count() ? &m_rules[static_cast<std::size_t>(k - 1)] : nullptr;
}

bool SimulateControlModel::Add() {
  // A loaded list may already exceed the limit, hence >= and not ==.
  if (Count() >= SimRule::kMaxRules) return false;
  m_rules.emplace_back();
  return true;
}

int SimulateControlModel::Delete(int k) {
  if (Rule(k) == nullptr) return -1;
  m_rules.erase(m_rules.begin() + (k - 1));
  // Of three rules, deleting 2 returns 2, deleting 3 also returns 2; deleting a sole rule returns
  // 0.
  return k <= Count() ? k : Count();
}

bool SimulateControlModel::InRange(Field field, int value) noexcept {
  switch (field) {
    case Field::And: return value == 0 || value == 1;
    case Field::Input: return value >= 0 && value < kInputs;
    case Field::Output1:
    case Field::Output2: return value >= 0 && value < kOutputs;
    case Field::Status:
    case Field::Status1:
    case Field::Status2: return value == 0 || value == 1;
    case Field::Delay: return value >= 0 && value <= SimRule::kMaxDelayMs;
  }
  // Reached only by a value that is no enumerator, so Store never indexes its table with one.
  return false;
}

bool SimulateControlModel::Store(int k, Field field, int value) {
  if (Rule(k) == nullptr || !InRange(field, value)) return false;
  SimRule& rule = m_rules[static_cast<std::size_t>(k - 1)];
  // Must stay in the order of Field, whose value is the index: Status is 2 and picks rule.status.
  int* const fields[] = {&rule.andFlag, &rule.input,   &rule.status,  &rule.output1,
                         &rule.output2, &rule.status1, &rule.status2, &rule.delayMs};
  *fields[static_cast<int>(field)] = value;
  return true;
}

std::string SimulateControlModel::RuleName(int k) { return LoadString(kRuleText) + std::to_string(k); }

std::string SimulateControlModel::ConditionCaption(int k) {
  return RuleName(k) + " " + LoadString(kConditionText);
}

std::string SimulateControlModel::OutputName(int index) { return Operand('Q', 'Y', index, 8); }

std::string SimulateControlModel::InputName(int index) { return Operand('I', 'X', index, 12); }

}  // namespace qm
