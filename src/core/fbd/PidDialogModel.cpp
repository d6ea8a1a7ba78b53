/*
 * Adds a direction list to the numbered dialog and writes the selected entry's index back into the
 * block, leaving the direction alone while the list is hidden, locked or without a selection.
 */
#include "PidDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CPID.h>
#include <core/platform/StringTable.h>

namespace qm {

namespace {
constexpr int kDirectionLabel = 61621;
}  // namespace

void PidDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  BlockDialogField direction;
  direction.kind = BlockDialogField::Kind::Choice;
  direction.label = kDirectionLabel;
  // The position of an entry is the number stored in the block, so the order must stay: 1 shows
  // "1:Negative", 2 the empty entry.
  direction.items = {"0:Positive", "1:Negative", ""};
  direction.uiText = true;
  const int stored = static_cast<const CPID&>(block).m_nDirection;
  direction.value = stored >= 0 && stored < 3 ? direction.items[static_cast<std::size_t>(stored)] : "";
  direction.visible = LoadString(kEditionWord) == "BRAVEN" && program.IsQM3Family();
  m_nDirection = AddField(std::move(direction));
}

void PidDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  const BlockDialogField& direction = At(m_nDirection);
  if (!m_bEditable || !direction.visible || direction.Selected() < 0) return;
  auto& pid = static_cast<CPID&>(*change.block);
  pid.m_nDirection = direction.Selected();
  // Compared with the block as it was before, so that choosing the same direction again raises no
  // change.
  if (pid.m_nDirection != static_cast<const CPID&>(before).m_nDirection) change.changed = true;
}

}  // namespace qm
