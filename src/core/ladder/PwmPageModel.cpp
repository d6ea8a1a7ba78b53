/*
 * Edits a pulse output's record in place: choices and edits write its bytes, and the shown state
 * is read back from them. The mode is also kept in m_nMode, which ShowElement refreshes; the
 * layout, the shown stage, the value limits and the permitted edits follow from it. A mode change
 * therefore writes the record first and calls ShowElement last. Rows are reached through RowByte,
 * with the stage fixed at 1 in the pulse-train layout.
 */
#include "PwmPageModel.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <charconv>

namespace qm {

namespace {

// The high nibble holds the mode and the low nibble the shown stage, counted from 1: 0x35 is mode
// 3 with stage 5.
constexpr int kPwmModeByte = 2;
constexpr int kSettingByte = 57;
constexpr int kValueDigits = 5;
constexpr int kWordLimit = 32768;
/// Highest pulse frequency plus one in mode 2.
constexpr int kFrequencyLimit = 1001;
constexpr int kFrequencyMode = 2;
// Slots of an element's run-time record.
constexpr int kPwmLiveFirstValue = 2;
constexpr int kLiveStage = 4;
constexpr int kLivePulses = 6;

}  // namespace

PwmPageModel::PwmPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

void PwmPageModel::ShowElement(int index) {
  PresetRowsPage::ShowElement(index);
  m_nMode = ShownMode();
  // The first value's range follows the mode.
  RefreshHeldValues();
}

int PwmPageModel::ModeEntries() const noexcept {
  if (m_program.IsQM3Family()) return m_nIndex == 0 ? 5 : 2;
  return m_program.m_nGeneration == 1 && m_nIndex == 0 ? 2 : 1;
}

int PwmPageModel::NumberGroupTextId() const noexcept { return m_strEdition == "DAV" ? 0 : 61649; }

// With two entries, a stored mode 2 selects entry 1 and a stored mode 3 gives -1.
int PwmPageModel::ModeSelection() const noexcept {
  if (ModeEntries() == 1) return 0;
  return m_nMode >= 1 && m_nMode <= ModeEntries() ? m_nMode - 1 : -1;
}

// The clamp keeps RowByte inside the stage area: a low nibble of 0 reads as stage 1, and 9 to 15
// read as stage 8, whose second row ends at byte 50, just before the input bytes.
int PwmPageModel::Stage() const noexcept { return std::clamp(RecordByte(kPwmModeByte) & 0x0F, 1, kStages); }

// Writes to the given stage, not the shown one, so ChooseMode can reset all eight while m_nMode
// still holds the mode being left.
void PwmPageModel::ResetStage(int stage) {
  WriteRowAt(RowByte(0, stage), ConstantDefault(0));
  WriteRowAt(RowByte(1, stage), ConstantDefault(1));
}

void PwmPageModel::ChooseMode(int entry) {
  const int mode = entry + 1;
  if (entry < 0 || entry >= ModeEntries() || mode == m_nMode) return;
  // A switch within one layout, such as 1 to 3, keeps the values. Crossing layouts resets them,
  // because the same bytes hold T and t on one side and PF and PN on the other.
  const bool wasPwm = IsPwmLayout();
  const bool toPwm = mode == 1 || mode == 3;
  if (!wasPwm && toPwm) {
    for (int stage = 1; stage <= kStages; ++stage) ResetStage(stage);
    for (int input = 0; input < kInputs; ++input) ChooseInputAt(InputByte(input), 0, false);
    EntryByte(m_nIndex, kSettingByte) = 1;
  } else if (wasPwm && !toPwm) {
    // A pulse train uses stage 1 alone. Stages 2 to 8 keep their bytes here and are reset on the
    // way back.
    ResetStage(1);
    EntryByte(m_nIndex, kSettingByte) = 1;
  }
  // The shown stage returns to 1, so mode 3 is stored as 0x31.
  EntryByte(m_nIndex, kPwmModeByte) = static_cast<std::uint8_t>((mode << 4) | 1);
  ShowElement(m_nIndex);
}

void PwmPageModel::ChooseStage(int entry) {
  if (!IsPwmLayout() || entry < 0 || entry >= kStages) return;
  std::uint8_t& b = EntryByte(m_nIndex, kPwmModeByte);
  // The mode nibble is kept, so m_nMode stays valid: entry 4 turns 0x31 into 0x35.
  b = static_cast<std::uint8_t>((b & 0xF0) | (entry + 1));
}

int PwmPageModel::InputSelection(int input) const noexcept {
  return input >= 0 && input < kInputs ? InputSelectionAt(InputByte(input), false) : 0;
}

std::string PwmPageModel::InputNumberText(int input) const {
  return input >= 0 && input < kInputs ? InputNumberTextAt(InputByte(input), false) : std::string();
}

void PwmPageModel::ChooseInput(int input, int entry) {
  if (input < 0 || input >= kInputs || !IsPwmLayout()) return;
  ChooseInputAt(InputByte(input), entry, false);
}

HexNumberField::Edit PwmPageModel::EditInputNumber(int input, std::string_view previous, std::string_view text,
                                                   int caret) {
  if (input < 0 || input >= kInputs || !IsPwmLayout()) return Refused(previous);
  return EditInputAt(InputByte(input), previous, text, caret);
}

std::string PwmPageModel::LiveStageText() const {
  if (!IsReadOnly() || !IsPwmLayout()) return {};
  return DecText(LiveValue(m_program.m_runState.aPwm, m_nIndex, kLiveStage));
}

std::string PwmPageModel::LiveValueText(int row) const {
  if (!IsReadOnly() || !ValidRow(row)) return {};
  // Row 0 reads slot 2 and row 1 slot 3.
  return DecText(LiveValue(m_program.m_runState.aPwm, m_nIndex, kPwmLiveFirstValue + row), kValueDigits);
}

std::string PwmPageModel::LivePulsesText() const {
  if (!IsReadOnly() || IsPwmLayout()) return {};
  return DecText(LiveValue(m_program.m_runState.aPwm, m_nIndex, kLivePulses));
}

std::string PwmPageModel::LiveElapsedText() const {
  // Shown whether or not the program runs: stopped, it is the time where the
  // last run left the period (none at first).
  if (!IsPwmLayout() || m_nIndex < 0 || m_nIndex > 1) return {};
  return DecText(m_program.m_runState.anPwmElapsedMs[static_cast<std::size_t>(m_nIndex)], kValueDigits);
}

PresetBytes PwmPageModel::ReadRow(int row) const {
  const int at = RowByte(row, ShownStage());
  return {RecordByte(at), RecordByte(at + 1), RecordByte(at + 2)};
}

void PwmPageModel::WriteRow(int row, const PresetBytes& bytes) { WriteRowAt(RowByte(row, ShownStage()), bytes); }

void PwmPageModel::WriteRowAt(int at, const PresetBytes& bytes) {
  for (int k = 0; k < 3; ++k) EntryByte(m_nIndex, at + k) = bytes[static_cast<std::size_t>(k)];
}

std::optional<SourceRef> PwmPageModel::Reference(int, const PresetBytes& bytes) const {
  return PresetSource::DecodeOlder(bytes);
}

PresetBytes PwmPageModel::ConstantDefault(int row) const { return {0, 0, static_cast<std::uint8_t>(row == 0 ? 1 : 0)}; }

std::string PwmPageModel::ValueText(int, const PresetBytes& bytes) const {
  // A first byte of 0xA0 or more is no pair of BCD digits, so zeros stand in for the constant.
  return bytes[0] >= 0xA0 ? std::string("00000") : PresetSource::ConstantDigits(bytes);
}

PresetRowsPage::ValueBounds PwmPageModel::Bounds(int row) const {
  // The bound is inclusive: 1000 for row 0 in mode 2, otherwise 32767. EditValue tests the same
  // limits as exclusive ones, so both must change together.
  return WholeBounds(0, (row == 0 && m_nMode == kFrequencyMode ? kFrequencyLimit : kWordLimit) - 1);
}

HexNumberField::Edit PwmPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  if (!ValidRow(row) || !Row(row).constant) return Refused(previous);
  const std::optional<std::string> digits = DigitsWithoutPoint(text);
  if (!digits || digits->size() > static_cast<std::size_t>(kValueDigits)) return Refused(previous);
  int value = 0;
  // At most five digits arrive here, so the value cannot pass 99999 and overflow. Empty text
  // leaves 0, which is stored.
  if (!digits->empty()) std::from_chars(digits->data(), digits->data() + digits->size(), value);
  const int limit = row == 0 && m_nMode == kFrequencyMode ? kFrequencyLimit : kWordLimit;
  if (value >= limit) return Refused(previous);
  WriteRow(row, PresetSource::Constant(value));
  // The text goes back as typed, so an emptied field stays empty although the record now holds 0.
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
