/*
 * Edits the single shift record: a start coil, a bit count and a pulse input, each coil stored as
 * a letter byte and a number byte. The start coil limits how many bits can follow, so changes to
 * it are written first and the count list is worked out from the record afterwards. Typed numbers
 * that are out of range are held as text beside the record, and ShowElement prefers such held text
 * to the stored number. Choosing another coil kind releases it.
 */
#include "ShiftPageModel.h"

#include "InstructionPages.h"

#include <core/ui/HexNumberField.h>
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr std::array<char, 4> kStartLetters = {'Q', 'Y', 'M', 'N'};
/// Highest start number of each start list entry.
constexpr std::array<int, 4> kStartHighest = {8, 12, 63, 63};
constexpr int kMaxBits = 8;
constexpr int kLastQ = 8;
constexpr int kLastY = 12;
/// Bytes of the shift record (the whole SHIFT table).
constexpr std::size_t kRecordBytes = 20;

}  // namespace

ShiftPageModel::ShiftPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : InstructionPageModel(info, program) {}

bool ShiftPageModel::IsCurrentGeneration() const noexcept { return m_program.IsQM3Family(); }

// Grows a short table to the full record before indexing, so an index from 0 to 19 is valid even
// on an empty table.
std::uint8_t& ShiftPageModel::Byte(int i) {
  if (m_Table.size() < kRecordBytes) m_Table.resize(kRecordBytes);
  return m_Table[static_cast<std::size_t>(i)];
}

void ShiftPageModel::ShowElement(int index) {
  InstructionPageModel::ShowElement(index);
  const int start = Byte(kStartNumberByte);
  const std::string* heldStart = HeldText(kStartNumberByte);
  m_strStartNumber = heldStart != nullptr ? *heldStart : HexNumberText(start);
  // Needs the start letter and number already in the record; CountSelection then compares the
  // stored count with the result.
  UpdateCountEntries();
  const std::string* heldPulse = HeldText(kPulseNumberByte);
  if (!IsPulseNumberEnabled()) {
    // A disabled number field shows nothing, even if text is held for it.
    m_strPulseNumber.clear();
  } else {
    m_strPulseNumber = heldPulse != nullptr ? *heldPulse : HexNumberText(Byte(kPulseNumberByte));
  }
}

int ShiftPageModel::CountSelection() const noexcept {
  // The record counts bits from 1 and the list from 0. A stored count beyond the entries now
  // offered selects nothing.
  const int entry = Byte(kCountByte) - 1;
  return entry >= 0 && entry < m_nCountEntries ? entry : -1;
}

int ShiftPageModel::StartSelection() const noexcept {
  const auto it = std::find(kStartLetters.begin(), kStartLetters.end(), static_cast<char>(Byte(kStartLetterByte)));
  // An unknown letter selects the first entry, which also keeps the result usable as an index into
  // kStartHighest.
  return it == kStartLetters.end() ? 0 : static_cast<int>(it - kStartLetters.begin());
}

std::vector<std::string> ShiftPageModel::PulseEntries() const {
  std::vector<std::string> entries{"Low"};
  for (const char c : OperandLetterList(IsCurrentGeneration())) entries.emplace_back(1, c);
  return entries;
}

int ShiftPageModel::PulseSelection() const noexcept {
  return OperandLetterIndex(static_cast<char>(Byte(kPulseLetterByte)), IsCurrentGeneration());
}

void ShiftPageModel::UpdateCountEntries() noexcept {
  // Counts the coils from the start to the last one, at most eight: Q from 3 gives 8 + 1 - 3 = 6
  // entries, Y from 2 gives 11 and is cut to 8. A start past the last coil leaves the list empty.
  m_nCountEntries = std::clamp(LastCoil() + 1 - Byte(kStartNumberByte), 0, kMaxBits);
}

void ShiftPageModel::ChooseCount(int entry) {
  if (entry < 0 || entry >= m_nCountEntries) return;
  Byte(kCountByte) = static_cast<std::uint8_t>(entry + 1);
  ShowElement(0);
}

void ShiftPageModel::ChooseStartCoil(int entry) {
  // The old number may not exist in the new kind, so the start returns to 1, and text held for the
  // old kind is dropped with it.
  Byte(kStartNumberByte) = 1;
  ReleaseHeld(kStartNumberByte);
  Byte(kStartLetterByte) = static_cast<std::uint8_t>(entry >= 0 && entry < 3 ? kStartLetters[static_cast<std::size_t>(entry)] : 'N');
  ShowElement(0);
}

void ShiftPageModel::ChoosePulseCoil(int entry) {
  const std::vector<std::string> entries = PulseEntries();
  if (entry <= 0 || entry >= static_cast<int>(entries.size())) {
    // The choice "Low" is stored as its first two characters, so the number byte then holds a
    // letter and not a number.
    Byte(kPulseLetterByte) = 'L';
    Byte(kPulseNumberByte) = 'o';
  } else {
    Byte(kPulseLetterByte) = static_cast<std::uint8_t>(FirstCharOrBlank(entries[static_cast<std::size_t>(entry)]));
    Byte(kPulseNumberByte) = 1;
  }
  ReleaseHeld(kPulseNumberByte);
  ShowElement(m_nIndex);
}

int ShiftPageModel::PulseHighest(char pulseLetter) const noexcept {
  return InputNumberHighest(pulseLetter, m_program.IsStandardCapacity());
}

ShiftPageModel::FieldEdit ShiftPageModel::EditStartNumber(std::string_view previous, std::string_view text,
                                                          int caret) {
  // An out-of-range number stays as typed for OK to refuse with its range.
  const int highest = kStartHighest[static_cast<std::size_t>(StartSelection())];
  FieldEdit edit = Held(kStartNumberByte,
                        HexNumberField::Type(previous, text, caret, {highest, false, true}, HexNumberField::Shown::AsTyped),
                        highest);
  // Held text is shown but the record keeps its last accepted number, hence the return before the
  // bytes are written.
  if (edit.held) m_strStartNumber = edit.text;
  if (!edit.accepted) return edit;
  m_strStartNumber = edit.text;
  Byte(kStartNumberByte) = static_cast<std::uint8_t>(edit.number);
  // Follows the write above, because both calls read the new start number from the record.
  KeepCountConsistent();
  UpdateCountEntries();
  return edit;
}

ShiftPageModel::FieldEdit ShiftPageModel::EditPulseNumber(std::string_view previous, std::string_view text,
                                                          int caret) {
  const std::vector<std::string> entries = PulseEntries();
  const char letter = FirstCharOrBlank(entries[static_cast<std::size_t>(PulseSelection())]);
  const int highest = PulseHighest(letter);
  FieldEdit edit = Held(kPulseNumberByte,
                        HexNumberField::Type(previous, text, caret, {highest, false, true}, HexNumberField::Shown::TwoDigits),
                        highest);
  if (edit.held) m_strPulseNumber = edit.text;
  if (!edit.accepted) return edit;
  m_strPulseNumber = edit.text;
  // With "Low" chosen, the number byte holds the 'o' of the stored name, which a typed number must
  // not overwrite.
  if (Byte(kPulseLetterByte) != 'L') Byte(kPulseNumberByte) = static_cast<std::uint8_t>(edit.number);
  return edit;
}

// Q and Y end at fixed numbers, while M and N depend on the program. An unknown letter gives 0,
// which leaves no count to choose for a start of 1 or more.
int ShiftPageModel::LastCoil() const noexcept {
  switch (Byte(kStartLetterByte)) {
    case 'Q': return kLastQ;
    case 'Y': return kLastY;
    // The result is dereferenced at once, so the page table must keep its entries for M and N.
    case 'M': return NumberEntries(*FindInstructionPage(ElemType::M), m_program);
    case 'N': return NumberEntries(*FindInstructionPage(ElemType::N), m_program);
    default: return 0;
  }
}

void ShiftPageModel::KeepCountConsistent() {
  const int number = Byte(kStartNumberByte);
  const int count = Byte(kCountByte);
  // The bits never pass the last coil of their kind (the count list offers
  // no more); Q starts again at one bit whenever its start changes.
  const bool reset = Byte(kStartLetterByte) == 'Q' ? count > 1 : number + count - 1 > LastCoil();
  if (reset) Byte(kCountByte) = 1;
}

}  // namespace qm
