/*
 * Applies choices and typed text from a page's parameter rows, input fields and error coil to the
 * shown element's record bytes. Rows are read through ReadRow and Reference and written through
 * WriteRow, so the derived page decides where the bytes lie and how they are encoded. A typed
 * number runs through HexNumberField::Type, is written only when accepted, and then goes to Held
 * under the field's key. Held texts share one key space: record byte offsets for inputs and coils,
 * -1 - row for source numbers, -100 - row for values. Display methods look there first, so list
 * choices release the key.
 */
#include "PresetRowsPage.h"

#include <core/ui/IntegerField.h>
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>

#include <charconv>

namespace qm {

// The view carries the entry twice: item is what the list can select, kind is what the bytes name.
// A stored CV is kind 16, but with 16 list entries its item is -1, and EditSource still works from
// the kind. An invalid row gives a default view.
PresetRowsPage::RowView PresetRowsPage::Row(int row) const {
  if (!ValidRow(row)) return {};
  const PresetBytes bytes = ReadRow(row);
  const std::optional<SourceRef> ref = Reference(row, bytes);
  if (!ref) {
    const std::string* held = HeldText(ValueKey(row));
    return {PresetSource::kConstantItem, PresetSource::kConstantItem, true,
            held != nullptr ? *held : ValueText(row, bytes), {}};
  }
  // A kind the list does not hold is shown without a selection, never used
  // as an entry.
  const int item = ref->item < ItemCount() ? ref->item : -1;
  // A number held for OK to refuse shows as typed, so a refresh shows what OK checks.
  const std::string* held = HeldText(-1 - row);
  return {item, ref->item, false, ValueText(row, bytes), held != nullptr ? *held : HexNumberText(ref->number)};
}

void PresetRowsPage::ShowElement(int index) {
  InstructionPageModel::ShowElement(index);
  RefreshHeldValues();
}

void PresetRowsPage::RefreshHeldValues() {
  for (int row = 0; row < RowCount(); ++row) {
    // The pointer refers to the stored text that this call replaces, so a copy is passed on.
    if (const std::string* held = HeldText(ValueKey(row))) HoldEmptiedValue(row, std::string(*held));
  }
}

// Turns a held-text key back into its field: -102 is the value of row 2, -3 the source number of
// row 2. Value keys are negative too, so they must be tested before the source keys; the two
// ranges stay apart as long as a page has fewer than 100 rows.
bool PresetRowsPage::HeldFieldShown(int field) const noexcept {
  if (field >= 0) return InputFieldShown(field);
  if (field <= ValueKey(0)) {
    const int row = ValueKey(0) - field;
    return ValidRow(row) && !Reference(row, ReadRow(row)).has_value() && ValueEditable(row);
  }
  const int row = -1 - field;
  return ValidRow(row) && Reference(row, ReadRow(row)).has_value();
}

int PresetRowsPage::ItemCount() const noexcept { return PresetSource::ItemCount(m_program.IsQM3Family()); }

std::string PresetRowsPage::ItemName(int item) const { return std::string(PresetSource::Name(item)); }

void PresetRowsPage::ChooseItem(int row, int item) {
  if (!ValidRow(row) || item < 0 || item >= ItemCount()) return;
  // A damaged reference that reads as N still takes N: it becomes a constant.
  const RowView view = Row(row);
  if (view.item == item && (view.constant || item != PresetSource::kConstantItem)) return;
  WriteRow(row, item == PresetSource::kConstantItem ? ConstantDefault(row) : EncodeRow(row, {item, 1}));
  // The row may just have changed between constant and reference, so both of its keys are
  // released; a text left under either would be shown instead of the new bytes.
  ReleaseHeld(-1 - row);
  ReleaseHeld(ValueKey(row));
}

// An emptied constant is answered as accepted although the record keeps its old value; only the
// held text tells the two apart. Rows that hold a reference or are locked skip this branch and
// leave the answer to the page's own check.
HexNumberField::Edit PresetRowsPage::EditValueAt(int row, std::string_view previous, std::string_view text,
                                                 int caret) {
  const bool typed = ValidRow(row) && Row(row).constant && ValueEditable(row);
  if (typed && !IntegerField::HoldsDigit(text)) {
    HoldEmptiedValue(row, text);
    return {true, std::string(text), static_cast<int>(text.size()), 0};
  }
  HexNumberField::Edit edit = TypeValueAt(row, previous, text, caret);
  // The hold follows what the field shows: a page that puts the stored value back ends it too.
  if (IntegerField::HoldsDigit(edit.text) && !edit.held) ReleaseHeld(ValueKey(row));
  return edit;
}

// The message is built from the bounds at this moment and does not follow them later, which is why
// RefreshHeldValues holds the same text again.
void PresetRowsPage::HoldEmptiedValue(int row, std::string_view text) {
  const ValueBounds bounds = Bounds(row);
  HoldText(ValueKey(row), std::string(text), HexNumberField::RangeMessage(bounds.lowest, bounds.highest));
}

PresetRowsPage::ValueBounds PresetRowsPage::WholeBounds(long lowest, long highest) {
  return {std::to_string(lowest), std::to_string(highest)};
}

PresetRowsPage::ValueBounds PresetRowsPage::MaskBounds(std::string_view mask) {
  return {IntegerField::MaskBound(mask, '0'), IntegerField::MaskBound(mask, '9')};
}

HexNumberField::Edit PresetRowsPage::EditSource(int row, std::string_view previous, std::string_view text,
                                                int caret) {
  const RowView view = Row(row);
  // A kind of 0 or -1 is a damaged or unknown reference without a number range to check against,
  // so typing is refused and its bytes stay as they are.
  if (!ValidRow(row) || view.constant || view.kind <= PresetSource::kConstantItem) return Refused(previous);
  HexNumberField::Range range = PresetSource::NumberRange(view.kind);
  range.hold = true;
  HexNumberField::Edit edit = HexNumberField::Type(previous, text, caret, range, SourceShown());
  // Encoding from the kind rather than the list entry lets a stored CV take a new number and
  // remain CV.
  if (edit.accepted) WriteRow(row, EncodeRow(row, {view.kind, edit.number}));
  // Keyed apart from the input fields, whose keys are their record bytes.
  return Held(-1 - row, std::move(edit), range.highest);
}

void PresetRowsPage::ChooseHint(int row, const HintChoice& hint) {
  const std::optional<SourceRef> ref = PresetSource::FromHint(hint);
  if (!ValidRow(row) || !ref) return;
  WriteRow(row, EncodeRow(row, *ref));
  ReleaseHeld(-1 - row);
}

std::vector<std::string> PresetRowsPage::InputLetterEntries(bool currentList) {
  // "Low" at entry 0 moves the letters up by one; ChooseInputAt takes the one off again.
  std::vector<std::string> entries{"Low"};
  for (const char c : OperandLetterList(currentList)) entries.emplace_back(1, c);
  return entries;
}

int PresetRowsPage::InputSelectionAt(int letterByte, bool currentList) const noexcept {
  return OperandLetterIndex(static_cast<char>(RecordByte(letterByte)), currentList);
}

std::string PresetRowsPage::InputNumberTextAt(int letterByte, bool currentList) const {
  if (const std::string* held = HeldText(letterByte)) return *held;
  // Entry 0 shows no number, because the second byte of Low is the character 'o' and would read as
  // 6F.
  return InputSelectionAt(letterByte, currentList) == 0 ? std::string() : HexNumberText(RecordByte(letterByte + 1));
}

// An entry outside the list is not refused but stored as Low. A letter restarts at number 1, since
// the number kept from the previous letter could lie beyond the new letter's range.
void PresetRowsPage::ChooseInputAt(int letterByte, int entry, bool currentList) {
  const std::string_view letters = OperandLetterList(currentList);
  const bool low = entry <= 0 || entry > static_cast<int>(letters.size());
  EntryByte(m_nIndex, letterByte) = low ? std::uint8_t{'L'} : static_cast<std::uint8_t>(letters[static_cast<std::size_t>(entry - 1)]);
  EntryByte(m_nIndex, letterByte + 1) = low ? std::uint8_t{'o'} : std::uint8_t{1};
  ReleaseHeld(letterByte);
}

HexNumberField::Edit PresetRowsPage::EditInputAt(int letterByte, std::string_view previous, std::string_view text,
                                                 int caret, HexNumberField::Shown shown) {
  const char letter = static_cast<char>(RecordByte(letterByte));
  // Typing on Low would overwrite the 'o' that belongs to its two-byte form.
  if (letter == 'L') return Refused(previous);
  const HexNumberField::Range range{InputNumberHighest(letter, m_program.IsStandardCapacity()), false, true};
  HexNumberField::Edit edit = HexNumberField::Type(previous, text, caret, range, shown);
  if (edit.accepted) EntryByte(m_nIndex, letterByte + 1) = static_cast<std::uint8_t>(edit.number);
  return Held(letterByte, std::move(edit), range.highest);
}

namespace {
constexpr int kErrorKinds = 3;  // none, M, N
}  // namespace

int PresetRowsPage::ErrorKindAt(int kindByte) const noexcept {
  const int kind = RecordByte(kindByte);
  return kind < kErrorKinds ? kind : -1;
}

std::string PresetRowsPage::ErrorNumberTextAt(int kindByte) const {
  if (const std::string* held = HeldText(kindByte)) return *held;
  return ErrorKindAt(kindByte) > 0 ? HexNumberText(RecordByte(kindByte + 1)) : std::string();
}

// Choosing the kind already stored returns early, so M with marker 25 keeps 25 instead of falling
// back to 01. An unlisted kind byte reads as -1 and equals no entry, so even "none" can replace
// it.
void PresetRowsPage::ChooseErrorKindAt(int kindByte, int kind) {
  if (kind < 0 || kind >= kErrorKinds || kind == ErrorKindAt(kindByte)) return;
  EntryByte(m_nIndex, kindByte) = static_cast<std::uint8_t>(kind);
  EntryByte(m_nIndex, kindByte + 1) = kind == 0 ? 0 : 1;
  ReleaseHeld(kindByte);
}

HexNumberField::Edit PresetRowsPage::EditErrorNumberAt(int kindByte, std::string_view previous, std::string_view text,
                                                       int caret) {
  // Covers both no coil (0) and an unlisted kind (-1); neither has a marker number to edit.
  if (ErrorKindAt(kindByte) <= 0) return Refused(previous);
  HexNumberField::Edit edit = ReformatErrorNumberText(previous, text, caret, m_program.IsQM3Family(), true);
  if (edit.accepted) EntryByte(m_nIndex, kindByte + 1) = static_cast<std::uint8_t>(edit.number);
  // The limit given here must match the one ReformatErrorNumberText checks against, or the held
  // text would be judged by a different range than the typed one.
  return Held(kindByte, std::move(edit), m_program.IsQM3Family() ? 0x7F : 0x3F);
}

HexNumberField::Edit PresetRowsPage::ReformatErrorNumberText(std::string_view previous, std::string_view text,
                                                             int caret, bool currentGeneration, bool hold) {
  const HexNumberField::Range range{currentGeneration ? 0x7F : 0x3F, false, hold};
  return HexNumberField::Type(previous, text, caret, range, HexNumberField::Shown::AsTyped);
}

HexNumberField::Edit PresetRowsPage::Refused(std::string_view previous) {
  return {false, std::string(previous), static_cast<int>(previous.size()), 0};
}

// Splits at the first point and pads both sides to two digits. A second point ends up in the
// fraction and fails the digit test, so "1.2." gives none. An empty text or a lone "." gives 00
// 00.
std::optional<std::array<std::uint8_t, 2>> HundredthsBcd(std::string_view text) {
  constexpr std::size_t kSide = 2;
  const std::size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
  const auto digits = [](const std::string& part) {
    return part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (whole.size() > kSide || fraction.size() > kSide || !digits(whole) || !digits(fraction)) return std::nullopt;
  // The length test above keeps these subtractions from wrapping. The whole part is padded on the
  // left and the fraction on the right, so ".5" becomes "00" and "50", not "05".
  whole.insert(0, kSide - whole.size(), '0');
  fraction.append(kSide - fraction.size(), '0');
  const auto bcd = [](const std::string& two) { return static_cast<std::uint8_t>(((two[0] - '0') << 4) | (two[1] - '0')); };
  return std::array<std::uint8_t, 2>{bcd(whole), bcd(fraction)};
}

// The place of the point is lost: "12.5" and "1.25" both give "125", so a caller that needs the
// scale must take it from elsewhere. An empty text gives empty digits, not none.
std::optional<std::string> DigitsWithoutPoint(std::string_view text) {
  std::string digits;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  return digits;
}

std::optional<long> PresetRowsPage::ReadWhole(std::string_view text) {
  if (text.empty() || text == "-") return 0;
  if (text.size() > 10) return std::nullopt;
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text, so "12a" is refused although 12 was read. Where long has
  // 32 bits, ten digits can overflow, and the error code catches that.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace qm
