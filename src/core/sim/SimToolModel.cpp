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

}  // namespace qm
