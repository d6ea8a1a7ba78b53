/*
 * Translates between the bytes of a counter record and what the counter page shows and lets the
 * user change. Byte 2 holds the mode in its high nibble and the high-speed input in its low one.
 * The mode decides which bytes the other readers and writers use, so ChooseMode moves the bytes in
 * the same step that changes it. Edits first check that the field is usable in the current mode
 * and then go into the table, while half-typed high-speed input is held as text and leaves the
 * record alone.
 */
#include "CounterPageModel.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qm {

namespace {

constexpr int kCounterModeByte = 2;
constexpr std::uint8_t kLow = 'L';
constexpr std::uint8_t kLowNumber = 'o';
constexpr std::uint8_t kCounterBlank = 0x20;
// A first byte from here up marks a reference instead of a constant; BCD constants end at 0x99, so
// the two cannot collide.
constexpr std::uint8_t kKindCode = 0xA0;
constexpr int kPresetDigits = 6;
constexpr long kHighestPreset = 999999;
constexpr std::string_view kIntervalMask = "##.##";
constexpr int kIntervalDigits = 4;
constexpr int kIntervalDecimals = 2;
constexpr int kCurrentModes = 10;
constexpr int kPreviousModes = 9;

// Live record slots: the count, the interval time and the second value.
constexpr int kLiveCount = 0;
constexpr int kLiveInterval = 2;
constexpr int kLiveSecond = 3;

// clang-format off
constexpr std::array<int, kCurrentModes> kCounterModeTexts = {61499, 61500, 61501, 61502, 61503, 61505, 61506, 61507, 61508,
                                                       62452};
// clang-format on

/// Record bytes of a row: preset, second preset, interval time (its third
/// byte lies in the table's tail).
struct RowBytes {
  int first;
  int second;
  int third;
};

// Packs two digit characters into one byte, '4' and '2' into 0x42. Both must be '0' to '9';
// EditValue makes sure of that with AllDigits.
std::uint8_t Bcd(char high, char low) noexcept {
  return static_cast<std::uint8_t>(((high - '0') << 4) | (low - '0'));
}

/// BCD digits of bytes; a damaged nibble above 9 still shows as one digit.
std::string BcdDigits(std::initializer_list<std::uint8_t> bytes) {
  std::string digits;
  for (const std::uint8_t b : bytes) {
    digits += static_cast<char>('0' + std::min(b >> 4, 9));
    digits += static_cast<char>('0' + std::min(b & 0x0F, 9));
  }
  return digits;
}

// True for empty text too, so clearing the preset field is accepted and stores 000000.
bool AllDigits(std::string_view text) noexcept {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CounterPageModel::CounterPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

int CounterPageModel::ModeEntries() const noexcept {
  return m_program.IsQM3Family() ? kCurrentModes : kPreviousModes;
}

int CounterPageModel::ModeSelection() const noexcept { return Mode() < ModeEntries() ? Mode() : -1; }

std::string_view CounterPageModel::ModeRangeText() const noexcept {
  return m_program.IsQM3Family() ? "(0~9)" : "(0~8)";
}

int CounterPageModel::ModeTextId(int mode) noexcept {
  return mode >= 0 && mode < kCurrentModes ? kCounterModeTexts[static_cast<std::size_t>(mode)] : 0;
}

// A negative index is taken as 0, which keeps the offset that of a real record;
// CounterIntervalThirdAt is given the index counted from 1.
std::size_t CounterPageModel::IntervalThirdAt() const noexcept {
  return CounterIntervalThirdAt(std::max(m_nIndex, 0) + 1);
}

bool CounterPageModel::UsesInput(Input input) const noexcept {
  const int mode = ModeSelection();
  // Catches mode 0 as well as the -1 of a mode the list does not offer.
  if (mode <= 0) return false;
  // Mode 8 still uses the direction input, as its high-speed input. Reset is gone there because
  // bytes 7 and 8 carry preset digits.
  return input == Input::Direction || mode != kCompareMode;
}

bool CounterPageModel::InputLetterEditable(Input input) const noexcept {
  return UsesInput(input) && (input == Input::Reset || !IsHighSpeedMode(Mode()));
}

bool CounterPageModel::InputNumberEditable(Input input) const noexcept {
  if (!UsesInput(input)) return false;
  // Modes 7 and 8 let the user pick I1 or I2; mode 9 shows its input but keeps it fixed.
  if (input == Input::Direction && IsHighSpeedMode(Mode())) return Mode() != kPhaseMode;
  return InputSelection(input) > 0;
}

std::vector<std::string> CounterPageModel::InputEntries() const {
  return InputLetterEntries(m_program.IsQM3Family());
}

int CounterPageModel::InputSelection(Input input) const noexcept {
  if (!UsesInput(input)) return -1;
  // The high-speed modes count input I (entry 1).
  if (input == Input::Direction && IsHighSpeedMode(Mode())) return 1;
  return InputSelectionAt(LetterByte(input), m_program.IsQM3Family());
}

std::string CounterPageModel::InputNumberText(Input input) const {
  if (!UsesInput(input)) return {};
  if (input == Input::Direction && IsHighSpeedMode(Mode())) {
    const std::string* held = HeldText(LetterByte(input));
    // Half-typed text wins over the record. A low nibble of 0 shows as "01" without being written
    // back.
    return held != nullptr ? *held : DecText(std::max(HighSpeedInput(), 1), 2);
  }
  return InputNumberTextAt(LetterByte(input), m_program.IsQM3Family());
}

void CounterPageModel::ChooseMode(int mode) {
  const int old = Mode();
  // Choosing the current mode again must stop here: from 8 to 8 the code below would copy byte 7
  // over byte 9 and lose digits of the interval time.
  if (mode < 0 || mode >= ModeEntries() || mode == old) return;
  std::uint8_t& modeByte = Byte(kCounterModeByte);
  // Keeps the low nibble, so 0x32 becomes 0x52 for mode 5; some changes below then replace the
  // whole byte.
  modeByte = static_cast<std::uint8_t>((mode << 4) | (modeByte & 0x0F));
  if (old == kCompareMode) {
    // The preset's third byte returns to its place of the other modes.
    Byte(9) = Byte(7);
    Byte(7) = kLow;
  } else if (mode == kCompareMode) {
    // Byte 7 takes the preset digits before byte 9 is cleared for the interval time; in the other
    // order they would be lost.
    Byte(7) = Byte(9);
    Byte(9) = 0;
    // Mode 8 starts out counting I1, whatever the low nibble held.
    modeByte = 0x81;
  }
  if (mode == kCompareMode) {
    // These bytes held input letters and numbers; zeros make them the constant 000000 of the
    // second preset.
    Byte(5) = 0;
    Byte(6) = 0;
    Byte(8) = 0;
  } else if (old == kCompareMode) {
    const bool highSpeed = IsHighSpeedMode(mode);
    // Bytes 5 and 6 still hold second preset digits. They turn blank where byte 2 names the
    // high-speed input, and 'L', 'o' where they are the direction input again. Byte 8 completes
    // the 'L' already put in byte 7 for reset.
    Byte(5) = highSpeed ? kCounterBlank : kLow;
    Byte(6) = highSpeed ? kCounterBlank : kLowNumber;
    Byte(8) = kLowNumber;
  }
  // Below mode 7 the direction input is read from bytes 5 and 6 again, so it restarts as 'L', 'o'.
  if ((old == 7 || old == kPhaseMode) && mode < 7) {
    Byte(5) = kLow;
    Byte(6) = kLowNumber;
  }
  // Coming from mode 8 is left out here and in the next line, so the input chosen there survives:
  // 0x82 becomes 0x72.
  if (mode == 7 && old != kCompareMode) modeByte = 0x71;
  if (mode == kPhaseMode && old != kCompareMode) modeByte = 0x91;
  // The direction field changes meaning with the high-speed modes.
  if (IsHighSpeedMode(old) || IsHighSpeedMode(mode)) ReleaseHeld(LetterByte(Input::Direction));
  ShowElement(m_nIndex);
}

void CounterPageModel::ChooseInputLetter(Input input, int entry) {
  if (!InputLetterEditable(input)) return;
  ChooseInputAt(LetterByte(input), entry, m_program.IsQM3Family());
  ShowElement(m_nIndex);
}

HexNumberField::Edit CounterPageModel::EditInputNumber(Input input, std::string_view previous, std::string_view text,
                                                       int caret) {
  if (!InputNumberEditable(input)) return Refused(previous);
  if (input == Input::Direction && IsHighSpeedMode(Mode())) return EditHighSpeedInput(previous, text);
  return EditInputAt(LetterByte(input), previous, text, caret);
}

HexNumberField::Edit CounterPageModel::EditHighSpeedInput(std::string_view previous, std::string_view text) {
  // Only I1 and I2 count fast; a lone "0" is the start of typing either, kept for OK to refuse.
  if (text == "0" || text.empty()) {
    HoldText(LetterByte(Input::Direction), std::string(text), HexNumberField::RangeMessage(2));
    return {true, std::string(text), static_cast<int>(text.size()), 0};
  }
  if (text != "01" && text != "02") return Refused(previous);
  ReleaseHeld(LetterByte(Input::Direction));
  std::uint8_t& modeByte = Byte(kCounterModeByte);
  // Only the low nibble changes: "02" typed in mode 7 turns 0x71 into 0x72.
  modeByte = static_cast<std::uint8_t>((modeByte & 0xF0) | (text[1] - '0'));
  return {true, std::string(text), 2, text[1] - '0'};
}

std::string CounterPageModel::LiveSlotText(int slot, bool pointed) const {
  if (!IsReadOnly() || ModeSelection() <= 0) return {};
  const int value = LiveValue(m_program.m_runState.aCounters, m_nIndex, slot);
  return pointed ? PointedText(value, kIntervalDigits, kIntervalDecimals) : DecText(value, kPresetDigits);
}

std::string CounterPageModel::LiveCountText() const { return LiveSlotText(kLiveCount, false); }

std::string CounterPageModel::LiveIntervalText() const {
  return Mode() == kCompareMode ? LiveSlotText(kLiveInterval, true) : std::string();
}

std::string CounterPageModel::LiveSecondText() const {
  return Mode() == kCompareMode ? LiveSlotText(kLiveSecond, true) : std::string();
}

// Has to pick the same bytes as WriteRow for each row and mode, since an edit reads through one
// and writes through the other.
PresetBytes CounterPageModel::ReadRow(int row) const {
  switch (row) {
    case kPreset: return {RecordByte(3), RecordByte(4), RecordByte(Mode() == kCompareMode ? 7 : 9)};
    case kPreset2: return {RecordByte(5), RecordByte(6), RecordByte(8)};
    case kInterval: {
      const std::size_t at = IntervalThirdAt();
      // A table too short to reach the extension byte reads as 0 there.
      return {RecordByte(9), RecordByte(10), at < m_Table.size() ? m_Table[at] : std::uint8_t{0}};
    }
    default: return {};
  }
}

void CounterPageModel::WriteRow(int row, const PresetBytes& bytes) {
  switch (row) {
    case kPreset:
      Byte(3) = bytes[0];
      Byte(4) = bytes[1];
      Byte(Mode() == kCompareMode ? 7 : 9) = bytes[2];
      return;
    case kPreset2:
      Byte(5) = bytes[0];
      Byte(6) = bytes[1];
      Byte(8) = bytes[2];
      return;
    case kInterval:
      Byte(9) = bytes[0];
      Byte(10) = bytes[1];
      // The third byte lives in the extension array; a constant or a short
      // reference leaves no number of an earlier long reference there.
      EntryByte(0, static_cast<int>(IntervalThirdAt())) = bytes[2];
      return;
    default: return;
  }
}

std::optional<SourceRef> CounterPageModel::Reference(int, const PresetBytes& bytes) const {
  return PresetSource::DecodeOlder(bytes);
}

std::string CounterPageModel::ValueText(int row, const PresetBytes& bytes) const {
  const bool reference = bytes[0] >= kKindCode;
  if (row == kInterval) {
    // The constant fills only the first two bytes: 0x01 and 0x50 give "0150", then 150, then
    // 01.50. BcdDigits returns four digits here, so stoi has a number to read.
    return reference ? std::string("00.00") : PointedText(std::stoi(BcdDigits({bytes[0], bytes[1]})), 4, 2);
  }
  return reference ? std::string(kPresetDigits, '0') : BcdDigits({bytes[0], bytes[1], bytes[2]});
}

PresetRowsPage::ValueBounds CounterPageModel::Bounds(int row) const {
  return row == kInterval ? MaskBounds(kIntervalMask) : WholeBounds(0, kHighestPreset);
}

HexNumberField::Edit CounterPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  if (!ValidRow(row) || !Row(row).constant || (row == kPreset && !UsesPreset())) return Refused(previous);
  if (row == kInterval) {
    // 1.5 is 01.50 and 12 is 12.00: the missing decimals are zeros.
    const auto bcd = HundredthsBcd(text);
    if (!bcd) return Refused(previous);
    // A constant has four digits, so the third byte is written back as it was.
    WriteRow(row, {(*bcd)[0], (*bcd)[1], ReadRow(row)[2]});
  } else {
    // The length limit also protects the padding below, where the unsigned subtraction would wrap
    // for longer text.
    if (!AllDigits(text) || static_cast<int>(text.size()) > kPresetDigits) return Refused(previous);
    // "123" is padded to "000123" and stored as 0x00, 0x01, 0x23.
    const std::string digits = std::string(static_cast<std::size_t>(kPresetDigits) - text.size(), '0') + std::string(text);
    WriteRow(row, {Bcd(digits[0], digits[1]), Bcd(digits[2], digits[3]), Bcd(digits[4], digits[5])});
  }
  // The text goes back as typed, not padded, with the caret at its end.
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
