#include "ShiftPageModel.h"

#include "OperandLetters.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr std::array<char, 4> kStartLetters = {'Q', 'Y', 'M', 'N'};
/// Highest start number of each start list entry.
constexpr std::array<int, 4> kStartHighest = {8, 12, 63, 63};
constexpr int kMaxBits = 8;
/// Bytes of the shift record (the whole SHIFT table).
constexpr std::size_t kRecordBytes = 20;

/// The checks both number fields share: empty and "0" pass (they count as
/// 01), a single digit is tested with a 0 before it, "00" never passes, and
/// two hex digits must give 1..highest (no range test for highest 0).
ShiftPageModel::Check CheckNumberText(std::string_view text, int highest) {
  using enum ShiftPageModel::Check;
  if (text.empty() || text == "0") return Accept;
  const std::string padded = text.size() == 1 ? "0" + std::string(text) : std::string(text.substr(text.size() - 2));
  if (padded == "00") return Refuse;
  const int high = HexDigitValue(padded[0]);
  const int low = HexDigitValue(padded[1]);
  if (high < 0 || low < 0) return Refuse;
  const int value = high * 16 + low;
  if (highest > 0 && (value < 1 || value > highest)) return Refuse;
  return Accept;
}

/// The number an accepted text stands for: empty and "0" count as 01.
int NumberOfText(std::string_view text) {
  if (text.empty() || text == "0") return 1;
  if (text.size() == 1) return HexDigitValue(text[0]);
  return HexDigitValue(text[0]) * 16 + HexDigitValue(text[1]);
}

}  // namespace

ShiftPageModel::ShiftPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : InstructionPageModel(info, program) {}

bool ShiftPageModel::IsCurrentGeneration() const noexcept { return m_program.IsQM3Family(); }

std::uint8_t& ShiftPageModel::Byte(int i) {
  if (m_Table.size() < kRecordBytes) m_Table.resize(kRecordBytes);
  return m_Table[static_cast<std::size_t>(i)];
}

void ShiftPageModel::ShowElement(int index) {
  InstructionPageModel::ShowElement(index);
  const int start = Byte(kStartNumberByte);
  m_strStartNumber = HexNumberText(start);
  switch (Byte(kStartLetterByte)) {
    case 'Q': m_nCountEntries = 9 - start; break;
    case 'Y': m_nCountEntries = std::min(13 - start, kMaxBits); break;
    case 'M': case 'N': m_nCountEntries = std::min(64 - start, kMaxBits); break;
    default: m_nCountEntries = 0; break;
  }
  m_nCountEntries = std::max(m_nCountEntries, 0);
  m_strPulseNumber = IsPulseNumberEnabled() ? HexNumberText(Byte(kPulseNumberByte)) : std::string();
}

int ShiftPageModel::CountSelection() const noexcept {
  const int entry = Byte(kCountByte) - 1;
  return entry >= 0 && entry < m_nCountEntries ? entry : -1;
}

int ShiftPageModel::StartSelection() const noexcept {
  const auto it = std::find(kStartLetters.begin(), kStartLetters.end(), static_cast<char>(Byte(kStartLetterByte)));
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

void ShiftPageModel::ChooseCount(int entry) {
  Byte(kCountByte) = static_cast<std::uint8_t>(entry + 1);
  ShowElement(0);
}

void ShiftPageModel::ChooseStartCoil(int entry) {
  Byte(kStartNumberByte) = 1;
  Byte(kStartLetterByte) = static_cast<std::uint8_t>(entry >= 0 && entry < 3 ? kStartLetters[static_cast<std::size_t>(entry)] : 'N');
  ShowElement(0);
}

void ShiftPageModel::ChoosePulseCoil(int entry) {
  const std::vector<std::string> entries = PulseEntries();
  if (entry <= 0 || entry >= static_cast<int>(entries.size())) {
    Byte(kPulseLetterByte) = 'L';
    Byte(kPulseNumberByte) = 'o';
  } else {
    Byte(kPulseLetterByte) = static_cast<std::uint8_t>(FirstCharOrBlank(entries[static_cast<std::size_t>(entry)]));
    Byte(kPulseNumberByte) = 1;
  }
  ShowElement(m_nIndex);
}

ShiftPageModel::Check ShiftPageModel::ValidateStartNumber(std::string_view text, int startEntry) {
  const int highest = startEntry >= 0 && startEntry < 4 ? kStartHighest[static_cast<std::size_t>(startEntry)] : 0;
  return CheckNumberText(text, highest);
}

int ShiftPageModel::PulseHighest(char pulseLetter) const noexcept {
  switch (pulseLetter) {
    case 'C': case 'c': case 'F': case 'f': case 'G': case 'g': case 'R': case 'r': case 'T': case 't':
      return 0x1F;
    case 'I': case 'i': case 'X': case 'x': case 'Y': case 'y': return 0x0C;
    case 'J': case 'j': case 'K': case 'k': return 0x3F;
    case 'M': case 'm': case 'N': case 'n': return m_program.IsStandardCapacity() ? 0x3F : 0x7F;
    case 'Q': case 'q': return 0x08;
    case 'Z': case 'z': return 0x04;
    default: return 0;  // Low: no range test
  }
}

ShiftPageModel::Check ShiftPageModel::ValidatePulseNumber(std::string_view text, char pulseLetter) const {
  return CheckNumberText(text, PulseHighest(pulseLetter));
}

ShiftPageModel::FieldEdit ShiftPageModel::EditNumber(std::string_view previous, std::string_view text,
                                                     int caret, int highest, bool normalize) {
  std::string shown(text);
  if (shown.size() > 2) {
    // The field types over itself: the new character takes the place of the
    // one after the caret, and only two characters stay.
    if (caret >= 0 && caret < static_cast<int>(shown.size())) shown.erase(static_cast<std::size_t>(caret), 1);
    shown = shown.substr(shown.size() - 2);
  }
  if (CheckNumberText(shown, highest) == Check::Refuse) {
    return {false, std::string(previous), std::clamp(caret - 1, 0, static_cast<int>(previous.size()))};
  }
  if (shown.size() == 1) caret = 3;
  const int number = NumberOfText(shown);
  if (normalize && !shown.empty() && shown != "0") shown = HexNumberText(number);
  const int put = caret == 2 ? 0 : std::min(caret, static_cast<int>(shown.size()));
  return {true, shown, put};
}

ShiftPageModel::FieldEdit ShiftPageModel::EditStartNumber(std::string_view previous, std::string_view text,
                                                          int caret) {
  const int entry = StartSelection();
  FieldEdit edit = EditNumber(previous, text, caret, kStartHighest[static_cast<std::size_t>(entry)], false);
  if (!edit.accepted) return edit;
  m_strStartNumber = edit.text;
  Byte(kStartNumberByte) = static_cast<std::uint8_t>(NumberOfText(edit.text));
  KeepCountConsistent();
  return edit;
}

ShiftPageModel::FieldEdit ShiftPageModel::EditPulseNumber(std::string_view previous, std::string_view text,
                                                          int caret) {
  const std::vector<std::string> entries = PulseEntries();
  const char letter = FirstCharOrBlank(entries[static_cast<std::size_t>(PulseSelection())]);
  FieldEdit edit = EditNumber(previous, text, caret, PulseHighest(letter), true);
  if (!edit.accepted) return edit;
  m_strPulseNumber = edit.text;
  if (Byte(kPulseLetterByte) != 'L') Byte(kPulseNumberByte) = static_cast<std::uint8_t>(NumberOfText(edit.text));
  return edit;
}

void ShiftPageModel::KeepCountConsistent() {
  const int number = Byte(kStartNumberByte);
  const int count = Byte(kCountByte);
  bool reset = false;
  switch (Byte(kStartLetterByte)) {
    case 'Q': reset = count > 1; break;
    case 'Y': reset = number + count > 13; break;
    case 'M': case 'N': reset = number + count > 127; break;
    default: break;
  }
  if (reset) Byte(kCountByte) = 1;
}

}  // namespace qm
