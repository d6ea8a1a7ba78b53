/*
 * Presents one timer record and edits its bytes in place. Mode, time base and pair membership are
 * derived from those bytes on each query, through a bounds-checked read, while changes go through
 * EntryByte. Choosing a mode, time base or input letter shows the element again afterwards, which
 * works out the output type anew. A pair has no flag of its own: it exists only while the mode and
 * reset-input bytes of two neighbouring records agree, so both records have to be changed
 * together.
 */
#include "TimerPageModel.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>

namespace qm {

namespace {

namespace Text {
constexpr int NoTimerFollows = 64000;
constexpr int PairedAlready = 64001;
}  // namespace Text

// Record indexes run from 0 to 30; the numbers in pair bytes and messages are one higher.
constexpr int kTimers = 31;
constexpr int kTimeBases = 4;
constexpr int kPresetDigits = 4;
constexpr int kTimerModeByte = 2;
constexpr int kPresetFirst = 3;
constexpr int kPresetSecond = 4;
constexpr int kReferenceIndex = 7;
constexpr std::uint8_t kLow = 'L';
constexpr std::uint8_t kLowNumber = 'o';
constexpr std::uint8_t kTimerKindCode = 0xA0;

// clang-format off
constexpr std::array<int, 9> kTimerModeTexts = {61499, 61535, 61536, 61537, 61538, 61539, 61540, 61541, 62450};
constexpr std::array<std::string_view, kTimeBases> kMasks = {"##.##", "###.#", "####", "####"};
constexpr std::array<std::string_view, kTimeBases> kUnits = {"SEC", "SEC", "SEC", "MIN"};
// clang-format on

bool UsesResetInput(int mode) noexcept {
  // Mode 7 is left out because its reset-input bytes hold the pair's mark, which an input edit
  // would destroy.
  return mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == TimerPageModel::kStopwatchMode;
}

// Clamping first keeps the mask and unit lookups inside their tables: base 3 gives slot 2, and a
// base of 0 gives slot 0.
std::size_t BaseSlot(int timeBase) noexcept { return static_cast<std::size_t>(std::clamp(timeBase, 1, kTimeBases) - 1); }

int Decimals(std::string_view mask) noexcept {
  // "##.##" has its point at 2 of 5 characters, so 5 - 2 - 1 = 2 decimals; a mask with no point
  // has none.
  const std::size_t point = mask.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

}  // namespace

TimerPageModel::TimerPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

std::uint8_t TimerPageModel::At(int index, int i) const noexcept {
  // Callers rely on this for an index of -1, such as row 1 of an unpaired timer; it reads as zero
  // instead of reaching outside the table.
  if (index < 0 || index >= kTimers) return 0;
  const std::size_t at = static_cast<std::size_t>(m_info.recordBytes * index + i);
  return at < m_Table.size() ? m_Table[at] : 0;
}

void TimerPageModel::ShowElement(int index) {
  PresetRowsPage::ShowElement(index);
  // Only the first timer of a pair shows output type 3; the second one shows 0 although it carries
  // mode 7 too.
  m_nOutputType = StartsPair(m_nIndex) ? 3 : 0;
}

int TimerPageModel::NumberGroupTextId() const noexcept { return m_strEdition == "DAV" ? 61639 : 0; }

int TimerPageModel::ModeEntries() const noexcept { return m_program.IsQM3Family() ? 9 : 8; }

// The mode is a whole nibble, so a record can hold up to 15, beyond what the list offers.
int TimerPageModel::ModeSelection() const noexcept { return Mode() < ModeEntries() ? Mode() : -1; }

int TimerPageModel::ModeTextId(int mode) noexcept {
  return mode >= 0 && mode < static_cast<int>(kTimerModeTexts.size()) ? kTimerModeTexts[static_cast<std::size_t>(mode)] : 0;
}

int TimerPageModel::TimeBase(int row) const noexcept {
  // The low nibble may hold 0 or a value above 4; clamping makes it a usable base without changing
  // the record.
  return std::clamp(At(RowIndex(row), kTimerModeByte) & 0x0F, 1, kTimeBases);
}

std::string_view TimerPageModel::PresetMask(int timeBase) noexcept { return kMasks[BaseSlot(timeBase)]; }

std::string_view TimerPageModel::UnitText(int timeBase) noexcept { return kUnits[BaseSlot(timeBase)]; }

bool TimerPageModel::StartsPair(int index) const noexcept {
  // Both records must name the second timer by its 1-based number. For index 4 that is 6, in byte
  // 6 of records 4 and 5. Mode 7 alone does not make a pair.
  return index >= 0 && index + 1 < kTimers && ModeOf(index) == kPairMode && ModeOf(index + 1) == kPairMode &&
         At(index, 5) == 'T' && At(index, 6) == index + 2 && At(index + 1, 5) == 'T' && At(index + 1, 6) == index + 2;
}

int TimerPageModel::PartnerOf(int index) const noexcept {
  if (StartsPair(index)) return index + 1;
  // For index 0 this asks about -1, which StartsPair answers with false.
  if (StartsPair(index - 1)) return index - 1;
  return -1;
}

void TimerPageModel::SetMode(int index, int mode) {
  std::uint8_t& b = EntryByte(index, kTimerModeByte);
  // The mode fills the high nibble and the time base stays: mode 7 over 0x12 gives 0x72.
  b = static_cast<std::uint8_t>((mode << 4) | (b & 0x0F));
}

std::optional<EditRefusal> TimerPageModel::MakePair() {
  const int n = m_nIndex;
  if (PartnerOf(n) >= 0) return std::nullopt;  // paired already
  // The refusals come before the first write, so a refused pair leaves both records unchanged.
  if (n + 1 >= kTimers) {
    return EditRefusal{FormatMessageText(LoadString(Text::NoTimerFollows), {static_cast<long long>(n + 1)}), {}, false};
  }
  // The shown timer is known to be unpaired here, so the next one can only be paired with the
  // timer after it. Taking it would leave that timer with half a pair.
  if (PartnerOf(n + 1) >= 0) {
    return EditRefusal{FormatMessageText(LoadString(Text::PairedAlready),
                                         {static_cast<long long>(n + 2), static_cast<long long>(PartnerOf(n + 1) + 1)}),
                       {}, false};
  }
  // Each timer keeps its own time base, since only the mode nibble is replaced; the former reset
  // input of both is overwritten.
  for (const int index : {n, n + 1}) {
    SetMode(index, kPairMode);
    EntryByte(index, 5) = 'T';
    EntryByte(index, 6) = static_cast<std::uint8_t>(n + 2);
  }
  m_nOutputType = 3;
  return std::nullopt;
}

void TimerPageModel::Unpair(int newMode) {
  // The partner has to be looked up before the mode changes, because the lookup needs mode 7 in
  // both records.
  const int partner = Partner();
  SetMode(m_nIndex, newMode);
  // Without a partner the reset-input bytes are kept, so a plain mode change does not lose the
  // chosen input.
  if (partner < 0) return;
  SetMode(partner, 1);
  // Both records lose the pair's mark; otherwise 'T' and the second timer's number would remain as
  // a reset input.
  for (const int index : {m_nIndex, partner}) {
    EntryByte(index, 5) = kLow;
    EntryByte(index, 6) = kLowNumber;
  }
}

std::optional<EditRefusal> TimerPageModel::ChooseMode(int mode) {
  if (mode < 0 || mode >= ModeEntries()) return std::nullopt;
  std::optional<EditRefusal> refusal;
  if (mode == kPairMode) {
    refusal = MakePair();
  } else {
    Unpair(mode);
  }
  // Runs after a refusal as well, so the shown state returns to what the record holds.
  ShowElement(m_nIndex);
  return refusal;
}

std::optional<EditRefusal> TimerPageModel::ChooseOutputType(int outputType) {
  if (outputType == 3) return ChooseMode(kPairMode);
  // Output type 0 matters only to a paired timer, from either half; an unpaired one keeps its
  // mode.
  if (Partner() >= 0) return ChooseMode(1);
  return std::nullopt;
}

void TimerPageModel::ChooseTimeBase(int row, int entry) {
  if (!ValidRow(row) || entry < 0 || entry >= kTimeBases) return;
  std::uint8_t& b = EntryByte(RowIndex(row), kTimerModeByte);
  // List entries count from 0 and stored bases from 1: entry 2 over 0x71 gives 0x73, with the mode
  // kept.
  b = static_cast<std::uint8_t>((b & 0xF0) | (entry + 1));
  ShowElement(m_nIndex);
}

bool TimerPageModel::UsesInput(Input input) const noexcept {
  return input == Input::Reset ? UsesResetInput(Mode()) : Mode() == kStopwatchMode;
}

std::vector<std::string> TimerPageModel::InputEntries() const { return InputLetterEntries(m_program.IsQM3Family()); }

int TimerPageModel::InputSelection(Input input) const noexcept {
  return InputSelectionAt(LetterByte(input), m_program.IsQM3Family());
}

std::string TimerPageModel::InputNumberText(Input input) const {
  return UsesInput(input) ? InputNumberTextAt(LetterByte(input), m_program.IsQM3Family()) : std::string();
}

void TimerPageModel::ChooseInputLetter(Input input, int entry) {
  // Input bytes are left alone in modes that do not use them, which protects the pair's mark in
  // mode 7.
  if (!UsesInput(input)) return;
  ChooseInputAt(LetterByte(input), entry, m_program.IsQM3Family());
  ShowElement(m_nIndex);
}

HexNumberField::Edit TimerPageModel::EditInputNumber(Input input, std::string_view previous, std::string_view text,
                                                     int caret) {
  return UsesInput(input) ? EditInputAt(LetterByte(input), previous, text, caret) : Refused(previous);
}

std::string TimerPageModel::LiveValueText(int row) const {
  // Row 1 is valid only with a partner, so RowIndex cannot yield -1 for the lookup below.
  if (!IsReadOnly() || !ValidRow(row)) return {};
  return TimerValueText(LiveValue(m_program.m_runState.aTimers, RowIndex(row), 0), TimeBase(row));
}

PresetBytes TimerPageModel::ReadRow(int row) const {
  const int index = RowIndex(row);
  return {At(index, kPresetFirst), At(index, kPresetSecond), At(index, kReferenceIndex)};
}

void TimerPageModel::WriteRow(int row, const PresetBytes& bytes) {
  const int index = RowIndex(row);
  EntryByte(index, kPresetFirst) = bytes[0];
  EntryByte(index, kPresetSecond) = bytes[1];
  // The reference index is only read with the kind code; a constant or a
  // one-byte reference leaves it alone.
  if (bytes[0] == kTimerKindCode) EntryByte(index, kReferenceIndex) = bytes[2];
}

std::optional<SourceRef> TimerPageModel::Reference(int, const PresetBytes& bytes) const {
  return PresetSource::DecodeOlder(bytes);
}

// Zeroes the preset but carries the reference index along unchanged.
PresetBytes TimerPageModel::ConstantDefault(int row) const { return {0, 0, ReadRow(row)[2]}; }

std::string TimerPageModel::ValueText(int row, const PresetBytes& bytes) const {
  // A damaged nibble above 9 still shows as one digit.
  const auto digit = [](int v) { return static_cast<char>('0' + std::min(v, 9)); };
  // Each nibble is one digit: 0x12 and 0x34 give "1234", shown as "12.34" under "##.##". A first
  // byte of 0xA0 or more is not read as digits and shows zeros.
  std::string digits = bytes[0] >= kTimerKindCode ? std::string("0000")
                                             : std::string{digit(bytes[0] >> 4), digit(bytes[0] & 0x0F),
                                                           digit(bytes[1] >> 4), digit(bytes[1] & 0x0F)};
  const int decimals = Decimals(PresetMask(TimeBase(row)));
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return digits;
}

HexNumberField::Edit TimerPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  if (!ValidRow(row) || !Row(row).constant) return Refused(previous);
  const std::optional<std::string> digits = DigitsWithoutPoint(text);
  if (!digits) return Refused(previous);
  // The decimals the text lacks are zeros: 12.5 under "###.#" is 0125, and 12
  // under "##.##" is 12.00.
  const int decimals = Decimals(PresetMask(TimeBase(row)));
  const std::size_t point = text.find('.');
  const int typed = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // More decimals than the mask has are refused, not rounded; this also keeps the zero count above
  // from going negative when the padding is built.
  if (typed > decimals) return Refused(previous);
  std::string number = *digits + std::string(static_cast<std::size_t>(decimals - typed), '0');
  // Counted after the decimals are filled in: 123 under "##.##" becomes 12300, five digits, and is
  // refused.
  if (static_cast<int>(number.size()) > kPresetDigits) return Refused(previous);
  number.insert(0, static_cast<std::size_t>(kPresetDigits) - number.size(), '0');
  // Packs two digits to a byte, so "0125" is stored as 0x01 and 0x25.
  WriteRow(row, {static_cast<std::uint8_t>(((number[0] - '0') << 4) | (number[1] - '0')),
                 static_cast<std::uint8_t>(((number[2] - '0') << 4) | (number[3] - '0')), ReadRow(row)[2]});
  // The field keeps the text as typed; the padding goes only into the record.
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
