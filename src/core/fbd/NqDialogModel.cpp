/*
 * Adds a four-digit preset to the operand dialog: LoadExtras shows it, Accept limits the typing,
 * and StoreExtras writes it into the changed block.
 */
#include "NqDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CNAQ.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <cstdio>

namespace qm {

namespace {
constexpr int kNqPresetLabel = 64736;
constexpr int kDigits = 4;  // 0..9999
}  // namespace

void NqDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  char text[16];
  const auto* nq = dynamic_cast<const CNAQ*>(&block);
  // Padded with zeros, so 7 shows as "0007"; a block that is no CNAQ shows "0000".
  std::snprintf(text, sizeof text, "%.4d", nq != nullptr ? nq->m_nPreset : 0);
  m_nPreset = AddEdit(kNqPresetLabel, kDigits, text);
  At(m_nPreset).enabled = !IsInputConnected(program, block.m_strName, 1);
  SetRule(m_nPreset, {kDigits, false, 0, 9999});
}

bool NqDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nPreset) return DigitText::IsDigits(text, kDigits);
  return OperandDialogModel::Accept(field, text);
}

void NqDialogModel::StoreExtras(BlockChange& change) const {
  auto* nq = dynamic_cast<CNAQ*>(change.block.get());
  if (nq == nullptr) return;
  const int preset = IntOf(m_nPreset);
  // Compared before the overwrite. The flag is raised here but not cleared, so a change found
  // earlier survives.
  if (nq->m_nPreset != preset) change.changed = true;
  nq->m_nPreset = preset;
}

}  // namespace qm
