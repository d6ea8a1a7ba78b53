/*
 * Adds a display mode choice to the operand dialog and stores it in the HMI block as 0 or 1. The
 * three methods share the field number of the choice, and the note under it is rewritten from the
 * selected row whenever the mode changes.
 */
#include "HmiDialogModel.h"

#include <core/model/CHMI.h>
#include <core/platform/StringTable.h>

namespace qm {

namespace {
constexpr int kHmiModeLabel = 64734;
constexpr int kDisplay = 61749;
constexpr int kNoDisplay = 61750;
}  // namespace

void HmiDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  BlockDialogField mode;
  mode.kind = BlockDialogField::Kind::Choice;
  mode.label = kHmiModeLabel;
  mode.items = {"1", "2"};
  const auto* hmi = dynamic_cast<const CHMI*>(&block);
  mode.value = hmi != nullptr && hmi->m_nMode != 0 ? "2" : "1";
  mode.followsEditable = false;
  m_nMode = AddField(std::move(mode));
  m_nModeText = AddNote(0, {});
  // Fills the note at load; both field numbers must be set by then, so this comes last.
  Changed(m_nMode);
}

bool HmiDialogModel::Changed(int field) {
  if (field != m_nMode) return OperandDialogModel::Changed(field);
  At(m_nModeText).value = LoadString(At(m_nMode).Selected() > 0 ? kNoDisplay : kDisplay);
  return true;
}

void HmiDialogModel::StoreExtras(BlockChange& change) const {
  auto* hmi = dynamic_cast<CHMI*>(change.block.get());
  if (hmi == nullptr) return;
  const int mode = At(m_nMode).Selected() > 0 ? 1 : 0;
  if (hmi->m_nMode != mode) change.changed = true;
  hmi->m_nMode = mode;
}

}  // namespace qm
