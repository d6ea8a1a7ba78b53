/*
 * Passes calls on to the target or listener if one is set and otherwise does nothing, so tools can
 * notify without checking first.
 */
#include "SimToolModel.h"

#include "SimToolTarget.h"

namespace qm {

CProgramBase* SimToolModel::Program() const { return m_target != nullptr ? m_target->ActiveProgram() : nullptr; }

void SimToolModel::NotifyChanged() const {
  if (m_onChanged) m_onChanged();
}

void SimToolModel::NotifyStatesChanged() const {
  if (m_target != nullptr) m_target->OnStatesChanged();
}

void SimToolModel::NotifyRuleAction(const ElementStates& before) const {
  if (m_target != nullptr) m_target->OnRuleAction(before);
}

}  // namespace qm
