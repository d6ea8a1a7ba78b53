/*
 * Adds a preset field to the operand dialog and writes its value to two places: the input block
 * and the program's simulated inputs. LoadExtras keeps a copy of the simulated values, against
 * which StoreExtras later decides whether the preset counts as a change there.
 */
#include "HsInputDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/ui/DigitText.h>

namespace qm {

namespace {
constexpr int kHsInputPresetLabel = 64719;
}  // namespace

void HsInputDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  const auto* hs = dynamic_cast<const CHSInput*>(&block);
  m_nPreset = AddEdit(kHsInputPresetLabel, kPreset.digits, hs != nullptr ? std::to_string(hs->m_nSetValue) : "1");
  m_anSimHsInput = program.m_anSimHsInput;
}

bool HsInputDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nPreset) return DigitText::IsDigits(text, kPreset.digits);
  return OperandDialogModel::Accept(field, text);
}

std::optional<BlockDialogRefusal> HsInputDialogModel::Check() const {
  const int preset = IntOf(m_nPreset);
  // Accept limits only the digits while typing, so a value such as 1001 gets as far as this range
  // test.
  if (preset < kPreset.lowest || preset > kPreset.highest) return BlockDialogRefusal{kPreset.overflow, {}, m_nPreset, {}};
  return std::nullopt;
}

void HsInputDialogModel::StoreExtras(BlockChange& change) const {
  auto* hs = dynamic_cast<CHSInput*>(change.block.get());
  const int preset = IntOf(m_nPreset);
  if (hs == nullptr || preset < kPreset.lowest || preset > kPreset.highest) return;
  if (hs->m_nSetValue != preset) change.changed = true;
  hs->m_nSetValue = preset;
  // The simulated input of the chosen position takes the preset; a position
  // past the two inputs has none.
  const int position = FindNameIndex(ChosenName());
  if (position < 0 || position >= static_cast<int>(m_anSimHsInput.size())) return;
  if (m_anSimHsInput[static_cast<std::size_t>(position)] != preset) change.changed = true;
  // The step captures plain numbers, not the dialog, and the position was checked against the
  // array's bounds above.
  change.tables = [position, preset](CFBDProgram& program) {
    program.m_anSimHsInput[static_cast<std::size_t>(position)] = preset;
  };
}

}  // namespace qm
