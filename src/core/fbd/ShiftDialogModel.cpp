/*
 * Edits a run of coils by kind, first coil and length, keeping the three consistent. Load fills
 * the fields, and Refresh rebuilds the list of lengths from the kind and start, so both must exist
 * before it runs. Changed calls it again after edits, Check refuses a start whose run leaves the
 * kind's range, and Store writes the result to the block.
 */
#include "ShiftDialogModel.h"

#include <core/model/CShift.h>
#include <core/ui/HexNumberField.h>
#include <core/ui/OperandLetters.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {

namespace {

constexpr int kCaption = 64744;
constexpr int kBitsLabel = 64745;
constexpr int kShiftKindLabel = 64746;
constexpr int kStartLabel = 64747;
constexpr int kMostBits = 8;
// Highest coil for kinds 0 to 3, counted from 1.
constexpr std::array<int, 4> kHighest{8, 12, 63, 63};

std::string ShiftTwo(int value) {
  char text[16];
  // Pads to two uppercase hex digits: 12 gives "0C" and 63 gives "3F".
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

int ShiftDialogModel::Caption() const { return kCaption; }

int ShiftDialogModel::HighestCoil(int kind) noexcept {
  // An unknown kind is treated as kind 0, so the highest coil is then 8.
  return kHighest[static_cast<std::size_t>(kind >= 0 && kind < 4 ? kind : 0)];
}

int ShiftDialogModel::MostBits(int kind, int start) noexcept {
  // Counts the coils from the start to the end of the range: kind 1 from 10 leaves 12 + 1 - 10 =
  // 3. A start past the end gives 0, and long ranges stop at 8.
  return std::clamp(HighestCoil(kind) + 1 - start, 0, kMostBits);
}

int ShiftDialogModel::Kind() const noexcept { return std::max(0, Fields()[static_cast<std::size_t>(m_nKind)].Selected()); }

int ShiftDialogModel::Start() const noexcept {
  return HexNumberField::Number(Fields()[static_cast<std::size_t>(m_nStart)].value, {HighestCoil(Kind())});
}

int ShiftDialogModel::Bits() const noexcept {
  // The list begins at "1", so entry 0 means one bit.
  return Fields()[static_cast<std::size_t>(m_nBits)].Selected() + 1;
}

void ShiftDialogModel::Load(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto* shift = dynamic_cast<const CShift*>(&block);
  const int kind = shift != nullptr && shift->m_nCoilKind >= 0 && shift->m_nCoilKind < 4 ? shift->m_nCoilKind : 0;
  // A block that is not a CShift gets start 1, kind 0 and 8 bits.
  const int start = std::clamp(shift != nullptr ? shift->m_nFirstCoil : 1, 1, HighestCoil(kind));
  BlockDialogField bits;
  bits.kind = BlockDialogField::Kind::Choice;
  bits.label = kBitsLabel;
  m_nBits = AddField(std::move(bits));
  BlockDialogField kinds;
  kinds.kind = BlockDialogField::Kind::Choice;
  kinds.label = kShiftKindLabel;
  kinds.items = {"Q", "Y", "M", "N"};
  kinds.value = kinds.items[static_cast<std::size_t>(kind)];
  m_nKind = AddField(std::move(kinds));
  BlockDialogField first;
  first.label = kStartLabel;
  first.maxLength = 2;
  first.value = ShiftTwo(start);
  m_nStart = AddField(std::move(first));
  const int symbol = AddSymbolField(block);
  Fields()[static_cast<std::size_t>(symbol)].followsEditable = false;
  // Last, since the list depends on the two fields added after it. Kind 0 from coil 5 offers 1 to
  // 4, so a stored 8 shows as 4.
  Refresh(shift != nullptr ? shift->m_nBits : kMostBits);
}

void ShiftDialogModel::Refresh(int bits) {
  BlockDialogField& list = Fields()[static_cast<std::size_t>(m_nBits)];
  // At least one entry, which also keeps the clamp below from getting an upper bound under its
  // lower one.
  const int most = std::max(1, MostBits(Kind(), Start()));
  list.items.clear();
  for (int b = 1; b <= most; ++b) list.items.push_back(std::to_string(b));
  list.value = std::to_string(std::clamp(bits, 1, most));
}

bool ShiftDialogModel::Accept(int field, const std::string& text) const {
  if (field != m_nStart) return BlockDialogModel::Accept(field, text);
  // Kept as typed; OK refuses a start outside the kind's coils, naming them.
  return text.empty() || HexNumberField::IsHexShape(text);
}

bool ShiftDialogModel::StartFits() const noexcept {
  const std::string& start = Fields()[static_cast<std::size_t>(m_nStart)].value;
  // The last coil stays inside the kind's range.
  return !start.empty() && HexNumberField::IsHexShape(start) && Start() + Bits() <= HighestCoil(Kind()) + 1;
}

std::optional<BlockDialogRefusal> ShiftDialogModel::Check() const {
  if (!m_bEditable || StartFits()) return std::nullopt;
  // The highest start that still fits the chosen bits: kind 1 with 5 bits gives 12 + 1 - 5 = 8.
  const int last = std::max(1, HighestCoil(Kind()) + 1 - Bits());
  return BlockDialogRefusal{HexNumberField::kOutOfRange, {HexNumberText(1), HexNumberText(last)}, m_nStart};
}

bool ShiftDialogModel::Changed(int field) {
  if (field == m_nKind) {
    // The old start may lie outside the new kind's range, whereas 1 is valid in each kind.
    Fields()[static_cast<std::size_t>(m_nStart)].value = "01";
  } else if (field != m_nStart && field != m_nBits) {
    return false;
  }
  // A start typed past the bits chosen leaves them as they are: OK names the range.
  if (field != m_nStart || StartFits()) Refresh(Bits());
  return true;
}

BlockChange ShiftDialogModel::Store(const CItemBase& block) const {
  BlockChange change = BlockDialogModel::Store(block);
  auto* shift = dynamic_cast<CShift*>(change.block.get());
  if (shift == nullptr || !m_bEditable) return change;
  // Taken before the writes, so that the comparison at the end sees the old words.
  const std::array<int, 3> before{shift->m_nCoilKind, shift->m_nFirstCoil, shift->m_nBits};
  shift->m_nCoilKind = Kind();
  shift->m_nFirstCoil = Start();
  // Limits the bits once more by the start being stored, so the length written is between 1 and 8.
  shift->m_nBits = std::clamp(Bits(), 1, std::max(1, MostBits(Kind(), Start())));
  if (before != std::array<int, 3>{shift->m_nCoilKind, shift->m_nFirstCoil, shift->m_nBits}) change.changed = true;
  return change;
}

}  // namespace qm
