/*
 * Loads a block's truth table and symbol for editing and writes both into the clone that the base
 * class makes.
 */
#include "BlDialogModel.h"

#include <core/model/CBL.h>

namespace qm {

namespace {
constexpr int kCaption = 64743;
}  // namespace

int BlDialogModel::Caption() const { return kCaption; }

void BlDialogModel::Load(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto* bl = dynamic_cast<const CBL*>(&block);
  m_table = TruthTable(bl != nullptr ? bl->m_nTruthTable : 0);
  const int symbol = AddSymbolField(block);
  Fields()[static_cast<std::size_t>(symbol)].followsEditable = false;
}

BlockChange BlDialogModel::Store(const CItemBase& block) const {
  BlockChange change = BlockDialogModel::Store(block);
  auto* bl = dynamic_cast<CBL*>(change.block.get());
  // A locked block keeps its table but still hands back a changed symbol, which the base Store has
  // already put into the clone.
  if (bl == nullptr || !m_bEditable) return change;
  // Bits above the sixteen rows are not the dialog's.
  const int word = (bl->m_nTruthTable & ~0xFFFF) | m_table.Word();
  // A stored 0x30001 with a table word of 0x00FF gives 0x300FF.
  if (bl->m_nTruthTable == word) return change;
  bl->m_nTruthTable = word;
  change.changed = true;
  return change;
}

}  // namespace qm
