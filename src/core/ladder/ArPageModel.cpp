/*
 * Backs the edit page of the AR element, whose record holds a mode, seven operands, two inputs and
 * an error coil. The shown mode picks a rule table, and from it come the labels, the bounds text
 * and the limits that typed values are checked against. Typed text reaches TypeValueAt, which
 * sends the sixth row to EditGain or EditTa because it has an implied decimal point, and reads the
 * other rows as whole numbers. Values that pass are stored through WriteRow as signed constants.
 * ChooseMode resets the operands, since the same bytes mean different things in the two modes.
 */
#include "ArPageModel.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

namespace qm {

namespace {

constexpr int kArModeByte = 2;
constexpr int kFirstOperandByte = 3;
// Seven operands of three bytes fill bytes 3 to 23. The two inputs follow at 24 to 27 (see
// InputByte), then the error coil at 28 and 29.
constexpr int kLastOperandByte = 23;
constexpr int kErrorCoilByte = 28;
constexpr int kGainDigits = 4;
constexpr int kTaDigits = 5;
constexpr int kHighestGain = 1000;  // 10.00
constexpr int kLowestTa = 1;        // 0.1 s
constexpr int kHighestWord = 32767;

// clang-format off
//  offset slot label     range  live
constexpr std::array<OperandRowInfo, ArPageModel::kRows> kRows = {{
    {3,  1, "", "", true, 1},
    {6,  2, "", "", true, 2},
    {9,  3, "", "", true, 3},
    {12, 4, "", "", true, 4},
    {15, 5, "", "", true, 5},
    {18, 6, "", "", true, 6},
    {21, 7, "", "", true, 7},
}};
// type          rows   function line  values               N  error           selec. all    output in value
constexpr OperandPageInfo kLayout = {
    ElemType::AR, kRows, "", "", OperandValues::Word, 0, kErrorCoilByte, false, false, -1, false};

/// What a row shows and takes in one mode.
struct RowRule {
  int labelId;
  std::string_view suffix;
  std::string_view bounds;
  int lowest;
  int highest;
};

// The texts are what the page shows, the two numbers what typing is checked against. They differ
// in the fifth row: it shows 1 as its lowest but accepts 0, which TypeValueAt stores as 1.
constexpr std::array<RowRule, ArPageModel::kRows> kModeOne = {{
    {62436, "1:", "(-10000~\n20000)", -10000, 20000},
    {62436, "2:", "(-10000~20000)",   -10000, 20000},
    {62437, ":",  "(-10000~20000)",   -10000, 20000},
    {62438, ":",  "(0~20000)",        0,      20000},
    {62439, ":",  "(1~10000)",        0,      10000},
    {62440, ":",  "(0~10.00)",        0,      kHighestGain},
    {62441, ":",  "(-10000~10000)",   -10000, 10000},
}};
constexpr std::array<RowRule, ArPageModel::kRows> kModeTwo = {{
    {62436, "0:", "(0~32767)",        0,      kHighestWord},
    {62436, "1:", "(0~32767)",        0,      kHighestWord},
    {62436, "2:", "(0~32767)",        0,      kHighestWord},
    {62436, "3:", "(0~32767)",        0,      kHighestWord},
    {62438, ":",  "(0~32767)",        0,      kHighestWord},
    {62443, ":",  "(0.1~\n3276.7)",   kLowestTa, kHighestWord},
    {62441, ":",  "(-10000~10000)",   -10000, 10000},
}};
// clang-format on

/// The operands a new mode starts with (rows 1..7).
constexpr std::array<int, ArPageModel::kRows> kModeOneDefaults = {0, 0, 1000, 0, 10, 100, 0};
// The sixth default is 100 in both modes but reads as a gain of 1.00 in mode 1 and as 10.0 s here.
// The seventh entry is not written, as mode 2 has six rows.
constexpr std::array<int, ArPageModel::kRows> kModeTwoDefaults = {0, 0, 0, 0, 1000, 100, 0};

constexpr int kRateRow = 4;

/// A run of at most nine digits; none for anything else.
std::optional<long> DigitRun(std::string_view text) {
  // Nine digits fit even a 32-bit long, so the conversion cannot overflow.
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits) return std::nullopt;
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use and takes a leading minus, so
  // both the end position and the sign are checked.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

// Both forms start from hundredths: 1050 gives "10.50" as a gain and "0010.5" as Ta, which shows
// one decimal.
std::string ArPageModel::SixthLiveText(int hundredths, bool gain) {
  return gain ? FormatHundredths(hundredths, 2, 2) : FormatHundredths(hundredths, 4, 1);
}

ArPageModel::ArPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : OperandRowsPage(info, kLayout, program) {}

int ArPageModel::ModeSelection() const noexcept {
  const int mode = ShownMode();
  return mode == 1 || mode == 2 ? mode - 1 : -1;
}

// ModeSelection is -1 for a mode nibble other than 1 and 2, so on such a record either entry
// counts as a change and writes its defaults.
void ArPageModel::ChooseMode(int entry) {
  if (entry < 0 || entry > 1 || entry == ModeSelection()) return;
  const int mode = entry + 1;
  std::uint8_t& modeByte = EntryByte(m_nIndex, kArModeByte);
  modeByte = static_cast<std::uint8_t>((mode << 4) | (modeByte & 0x0F));
  // Clears all seven operands before the defaults go in, so in mode 2, where the loop below stops
  // after six rows, bytes 21 to 23 are left at 0 and not with the old seventh operand. The inputs
  // and the error coil lie beyond this range.
  for (int at = kFirstOperandByte; at <= kLastOperandByte; ++at) EntryByte(m_nIndex, at) = 0;
  const auto& defaults = mode == 1 ? kModeOneDefaults : kModeTwoDefaults;
  for (int row = 0; row < RowCount(); ++row) {
    WriteRow(row, PresetSource::SignedConstant(defaults[static_cast<std::size_t>(row)]));
  }
}

int ArPageModel::ModeTextId() const noexcept {
  switch (ShownMode()) {
    case 1: return 61738;
    case 2: return 61739;
    default: return 0;
  }
}

// Modes other than 1 and 2 also show all seven rows.
int ArPageModel::RowCount() const noexcept { return ShownMode() == 2 ? kRows - 1 : kRows; }

namespace {
// Any mode but 2 gets the mode 1 rules, and the row is clamped to the table, so a bad row still
// yields a valid reference.
const RowRule& RuleOf(int mode, int row) {
  const auto& rules = mode == 2 ? kModeTwo : kModeOne;
  return rules[static_cast<std::size_t>(std::clamp(row, 0, ArPageModel::kRows - 1))];
}
}  // namespace

std::string ArPageModel::Label(int row) const {
  const RowRule& rule = RuleOf(ShownMode(), row);
  return LoadString(rule.labelId) + std::string(rule.suffix);
}

std::string ArPageModel::RangeText(int row) const { return std::string(RuleOf(ShownMode(), row).bounds); }

std::string_view ArPageModel::ValueMask(int row) const noexcept {
  if (row != kSixth) return OperandRowsPage::ValueMask(row);
  return ModeOne() ? "##.##" : "####.#";
}

HexNumberField::Edit ArPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  return EditValueAt(row, previous, text, static_cast<int>(text.size()));
}

// Derives the limits from the text shown beside the row, so the two cannot drift apart:
// "(0.1~\n3276.7)" loses its brackets and line break and splits at the tilde into "0.1" and
// "3276.7".
PresetRowsPage::ValueBounds ArPageModel::Bounds(int row) const {
  std::string shown = RangeText(row);
  std::erase_if(shown, [](char c) { return c == '(' || c == ')' || c == '\n'; });
  const std::size_t tilde = shown.find('~');
  if (tilde == std::string::npos) return OperandRowsPage::Bounds(row);
  return {shown.substr(0, tilde), shown.substr(tilde + 1)};
}

HexNumberField::Edit ArPageModel::TypeValueAt(int row, std::string_view previous, std::string_view text, int caret) {
  if (!ValidRow(row) || !Row(row).constant) return Refused(previous);
  // The sixth row leaves here because its text may hold a decimal point; any mode but 1 treats it
  // as Ta.
  if (row == kSixth) return ModeOne() ? EditGain(text, caret) : EditTa(text);
  // Rows 1..5 take the mode 2 bounds in any mode but 1.
  const RowRule& rule = RuleOf(row < kSixth && !ModeOne() ? 2 : 1, row);
  const std::optional<long> value = ReadWhole(text);
  // Text that is no number or lies out of range writes nothing, and the row's stored value is
  // handed back.
  if (!value || *value < rule.lowest || *value > rule.highest) return Stored(row);
  // A rate (or StSp) of 0 would never move the value.
  const int stored = row == kRateRow && *value == 0 ? 1 : static_cast<int>(*value);
  WriteRow(row, PresetSource::SignedConstant(stored));
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

// Turns the text into four digits of hundredths. "05.2" loses its point, becomes "052" and is
// filled up to "0520", or 5.20. The caret matters only for a value above 10.00.
HexNumberField::Edit ArPageModel::EditGain(std::string_view text, int caret) {
  std::string digits(text);
  if (const std::size_t point = digits.find('.'); point != std::string::npos) {
    digits.erase(point, 1);
    if (digits.size() == 2) digits += "00";
    if (digits.size() == 3) digits += "0";
  } else if (digits.size() == 1) {
    // Without a point, one or two digits count as whole units: "5" becomes "0500", which is 5.00.
    digits = "0" + digits + "00";
  } else if (digits.size() == 2) {
    digits += "00";
  }
  if (digits.size() < kGainDigits) digits.insert(0, kGainDigits - digits.size(), '0');
  const std::optional<long> gain = DigitRun(digits);
  if (!gain) return Stored(kSixth);
  // A 1 typed over the tens digit asks for the highest gain.
  if (*gain > kHighestGain && *gain < 2 * kHighestGain && caret == 1) {
    // With "05.00" shown, a 1 over the first digit gives "15.00" with the caret at 1. That is
    // 1500, between 1000 and 2000, so 10.00 is stored and shown in place of the typed text.
    WriteRow(kSixth, PresetSource::SignedConstant(kHighestGain));
    return Stored(kSixth);
  }
  if (*gain > kHighestGain) return Stored(kSixth);
  WriteRow(kSixth, PresetSource::SignedConstant(static_cast<int>(*gain)));
  return {true, std::string(text), caret, 0};
}

// Turns the text into tenths of a second: "12.5" becomes "00125", or 125. The highest word, 32767,
// stands for 3276.7 s.
HexNumberField::Edit ArPageModel::EditTa(std::string_view text) {
  std::string digits(text);
  if (const std::size_t point = digits.find('.'); point != std::string::npos) {
    digits.erase(point, 1);
  } else {
    // Text without a point is in whole seconds, so a zero is added for the tenths: "12" gives 120.
    // Empty text becomes "0" and is held like a typed zero.
    digits += "0";
  }
  if (digits.size() < kTaDigits) digits.insert(0, kTaDigits - digits.size(), '0');
  const std::optional<long> ta = DigitRun(digits);
  if (!ta || *ta > kHighestWord) return Stored(kSixth);
  if (*ta < kLowestTa) {
    // "0" and "0." begin "0.1": kept as typed, and OK refuses a Ta left at 0.
    HoldEmptiedValue(kSixth, text);
    return {false, std::string(text), static_cast<int>(text.size()), 0, true};
  }
  WriteRow(kSixth, PresetSource::SignedConstant(static_cast<int>(*ta)));
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

// Puts the point back into the stored integer: 100 shows as "01.00" in mode 1 and as "0010.0"
// otherwise. References and negative values go to the base class, as the padded digits suit
// neither.
std::string ArPageModel::ValueText(int row, const PresetBytes& bytes) const {
  const PresetSource::Operand op = PresetSource::DecodeOperand(bytes);
  if (row != kSixth || !op.constant || op.value < 0) return OperandRowsPage::ValueText(row, bytes);
  std::string text = DecText(op.value, ModeOne() ? kGainDigits : kTaDigits);
  text.insert(text.size() - (ModeOne() ? 2 : 1), ".");
  return text;
}

std::string ArPageModel::LiveText(int row) const {
  if (row != kSixth) return OperandRowsPage::LiveText(row);
  // Live values exist only while the page is read-only, that is, while the program runs or is
  // monitored.
  if (!IsReadOnly()) return {};
  // The sixth live value is kept in hundredths.
  return B5(SixthLiveText(LiveAt(kRows - 1), ModeOne()));
}

std::string ArPageModel::InputCaption(int input) const {
  if (ShownMode() == 2) return input == 0 ? "Sel1" : "Sel2";
  return input == 0 ? "Sel" : "St";
}

std::vector<std::string> ArPageModel::InputEntries() const { return InputLetterEntries(m_program.IsQM3Family()); }

int ArPageModel::InputSelection(int input) const noexcept {
  return input < 0 || input >= kInputs ? 0 : InputSelectionAt(InputByte(input), m_program.IsQM3Family());
}

std::string ArPageModel::InputNumberText(int input) const {
  return input < 0 || input >= kInputs ? std::string()
                                       : InputNumberTextAt(InputByte(input), m_program.IsQM3Family());
}

// Choosing the entry already shown returns early, so the input's bytes stay untouched.
void ArPageModel::ChooseInput(int input, int entry) {
  if (input < 0 || input >= kInputs || entry == InputSelection(input)) return;
  ChooseInputAt(InputByte(input), entry, m_program.IsQM3Family());
}

HexNumberField::Edit ArPageModel::EditInputNumber(int input, std::string_view previous, std::string_view text,
                                                  int caret) {
  // Selection 0 takes no typed number. InputSelection also gives 0 for an input out of range, but
  // the index is tested first because InputByte does not check it.
  if (input < 0 || input >= kInputs || InputSelection(input) == 0) return Refused(previous);
  return EditInputAt(InputByte(input), previous, text, caret, HexNumberField::Shown::AsTyped);
}

HexNumberField::Edit ArPageModel::EditErrorNumber(std::string_view previous, std::string_view text, int caret) {
  const int kind = ErrorKind();
  if (kind <= 0) return Refused(previous);
  // Kind 1 is numbered as 'M' and any other positive kind as 'N'; the highest number also depends
  // on the program's capacity.
  const HexNumberField::Range range{InputNumberHighest(kind == 1 ? 'M' : 'N', m_program.IsStandardCapacity()), false,
                                    true};
  HexNumberField::Edit edit = HexNumberField::Type(previous, text, caret, range, HexNumberField::Shown::AsTyped);
  // The number goes into byte 29, after the kind byte, and only when the edit was accepted; a
  // refused edit leaves the record as it was.
  if (edit.accepted) EntryByte(m_nIndex, kErrorCoilByte + 1) = static_cast<std::uint8_t>(edit.number);
  return Held(kErrorCoilByte, std::move(edit), range.highest);
}

}  // namespace qm
