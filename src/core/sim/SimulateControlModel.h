#ifndef QM_CORE_SIM_SIMULATECONTROLMODEL_H
#define QM_CORE_SIM_SIMULATECONTROLMODEL_H

#include <core/model/SimRule.h>

#include <string>
#include <vector>

namespace qm {

/**
 * @brief The Simulate Control dialog's working copy of a program's rules:
 *        rules are added, deleted and edited field by field here and replace
 *        the program's list only when the dialog ends with OK.
 *
 * Rules are numbered from 1 as the tree shows them (Rule1, Rule2, ...);
 * number 0 is the root item and selects no rule.
 */
class SimulateControlModel final {
public:
  enum class Field { And, Input, Status, Output1, Output2, Status1, Status2, Delay };
  static constexpr int kOutputs = 20;
  static constexpr int kInputs = 24;

  explicit SimulateControlModel(std::vector<SimRule> rules);

  const std::vector<SimRule>& Rules() const noexcept { return m_rules; }
  int Count() const noexcept { return static_cast<int>(m_rules.size()); }
  /// Rule k (from 1); none outside the list.
  const SimRule* Rule(int k) const noexcept;

  /// Appends a new rule (every number 0, every text "1"); false, nothing
  /// added, when the list holds its 256 rules already.
  bool Add();
  /// Removes rule k; returns the number of the rule to show next (the one
  /// that moved into its place, else the new last one; 0 when none is left).
  /// Nothing outside the list: then -1.
  int Delete(int k);
  /// Stores one field of rule k; false, nothing stored, outside the list or
  /// for a value outside the field's range (a delay above one hour).
  bool Store(int k, Field field, int value);

  /// "Rule" and k, as the tree names the rule.
  static std::string RuleName(int k);
  /// "Rule", k, a blank and "Condition": the editor's caption.
  static std::string ConditionCaption(int k);
  /// Entry texts of the lists: outputs Q01..Y0C, inputs I01..X0C.
  static std::string OutputName(int index);
  static std::string InputName(int index);

private:
  static bool InRange(Field field, int value) noexcept;

  std::vector<SimRule> m_rules;
};

}  // namespace qm

#endif
