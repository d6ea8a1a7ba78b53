/*
 * Shows the role of the chosen register as a dialog note, added on load and rewritten only when a
 * new number gives another text.
 */
#include "DrDialogModel.h"

#include <core/ui/BlockNumberField.h>
#include <core/ui/DataRegisterRole.h>

namespace qm {

void DrDialogModel::LoadExtras(const CItemBase& /*block*/, const CFBDProgram& /*program*/) {
  m_nRole = AddNote(0, DataRegisterRole(ChosenNumber()));
}

bool DrDialogModel::NumberChanged() {
  std::string role = DataRegisterRole(ChosenNumber());
  if (role == At(m_nRole).value) return false;
  At(m_nRole).value = std::move(role);
  return true;
}

}  // namespace qm
