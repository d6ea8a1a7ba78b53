/*
 * Edits the PI record: a format byte, three-byte operand rows from byte 3 on and an error coil
 * from byte 21. EditValue sends a typed constant to one of two paths, as IsSigned decides for the
 * row: signed words carry their sign in the high nibble of the first byte, while settings are
 * positive and never stored as 0. Reference must read that nibble by the same rule, since it
 * decides whether a row is a constant at all.
 */
#include "PidPageModel.h"

#include "AnnotationCanvas.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

constexpr int kFormatByte = 2;
// Bytes 3 to 20 hold six rows of three bytes, ending just before the error coil's kind at 21.
constexpr int kFirstRowByte = 3;
constexpr int kErrorKindByte = 21;
constexpr int kPidWordMin = -32768;
constexpr int kPidWordMax = 32767;
constexpr int kNegative = 1;
// Slots of an element's run-time record: the output, then SV..Td from 3 on.
constexpr int kLiveOutput = 0;
constexpr int kLiveFirstValue = 3;

}  // namespace

PidPageModel::PidPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

bool PidPageModel::OffersDirection() const noexcept {
  return m_strEdition == "BRAVEN" && m_program.IsQM3Family();
}

int PidPageModel::ErrorKind() const noexcept { return ErrorKindAt(kErrorKindByte); }

std::string PidPageModel::ErrorNumberText() const { return ErrorNumberTextAt(kErrorKindByte); }

void PidPageModel::ChooseFormat(int format) {
  if (format < 0 || format > kFormatBits) return;
  std::uint8_t& b = EntryByte(m_nIndex, kFormatByte);
  // Only the format bits are replaced; the other bits of the byte keep their values.
  b = static_cast<std::uint8_t>((b & ~kFormatBits) | format);
}

void PidPageModel::ChooseDirection(int direction) {
  // The write sends the low digit of the byte and the read brings it back:
  // the direction takes the whole byte.
  EntryByte(m_nIndex, kFormatByte) = direction != 0 ? 1 : 0;
}

void PidPageModel::ChooseErrorKind(int kind) { ChooseErrorKindAt(kErrorKindByte, kind); }

HexNumberField::Edit PidPageModel::EditErrorNumber(std::string_view previous, std::string_view text, int caret) {
  return EditErrorNumberAt(kErrorKindByte, previous, text, caret);
}

std::string PidPageModel::LiveOutputText() const {
  return LiveText(LiveValue(m_program.m_runState.aPI, m_nIndex, kLiveOutput));
}

std::string PidPageModel::LiveValueText(int row) const {
  return ValidRow(row) ? LiveText(LiveValue(m_program.m_runState.aPI, m_nIndex, kLiveFirstValue + row)) : std::string();
}

PresetBytes PidPageModel::ReadRow(int row) const {
  const int at = kFirstRowByte + 3 * row;
  return {RecordByte(at), RecordByte(at + 1), RecordByte(at + 2)};
}

void PidPageModel::WriteRow(int row, const PresetBytes& bytes) {
  const int at = kFirstRowByte + 3 * row;
  for (int k = 0; k < 3; ++k) EntryByte(m_nIndex, at + k) = bytes[static_cast<std::size_t>(k)];
}

// The high nibble's meaning depends on the row. A 1 marks a negative constant in a signed row,
// where references start at 2, but in a setting row it is already a reference.
std::optional<SourceRef> PidPageModel::Reference(int row, const PresetBytes& bytes) const {
  const int high = bytes[0] >> 4;
  const bool reference = IsSigned(row) ? high >= 2 : high != 0;
  if (!reference) return std::nullopt;
  return SourceRef{PresetSource::NewerItem(bytes[0]), bytes[1]};
}

std::string PidPageModel::ValueText(int row, const PresetBytes& bytes) const {
  if (Reference(row, bytes)) return "00000";
  const std::string digits = PresetSource::ConstantDigits(bytes);
  return IsSigned(row) && (bytes[0] >> 4) == kNegative ? "-" + digits : digits;
}

PresetRowsPage::ValueBounds PidPageModel::Bounds(int row) const {
  // A setting of 0 is taken as 1, so the settings start at 1.
  return IsSigned(row) ? WholeBounds(kPidWordMin, kPidWordMax) : WholeBounds(1, kPidWordMax);
}

HexNumberField::Edit PidPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  if (!ValidRow(row) || !Row(row).constant) return Refused(previous);
  return IsSigned(row) ? EditSigned(row, text) : EditSetting(row, previous, text);
}

// The value is split into magnitude and sign: -250 is stored as the constant 250 with nibble 1.
// Text that cannot be read also brings back the stored value.
HexNumberField::Edit PidPageModel::EditSigned(int row, std::string_view text) {
  const std::optional<long> value = ReadWhole(text);
  if (!value || *value < kPidWordMin || *value > kPidWordMax) {
    // Out of range: the field shows the value it holds.
    const std::string stored = ValueText(row, ReadRow(row));
    return {false, stored, static_cast<int>(stored.size()), 0};
  }
  const int v = static_cast<int>(*value);
  WriteRow(row, PresetSource::Constant(std::abs(v), v < 0 ? kNegative : 0));
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

// Refusals return the previous text, unlike the signed path, which shows the record's value.
HexNumberField::Edit PidPageModel::EditSetting(int row, std::string_view previous, std::string_view text) {
  // At most five digits pass, so the largest number parsed is 99999 and fits an int before the
  // range check.
  const std::optional<std::string> digits = DigitsWithoutPoint(text);
  if (!digits || digits->size() > 5) return Refused(previous);
  int value = 0;
  if (!digits->empty()) std::from_chars(digits->data(), digits->data() + digits->size(), value);
  if (value > kPidWordMax) return Refused(previous);
  // Empty text and 0 both store 1, while the field goes on showing what was typed.
  WriteRow(row, PresetSource::Constant(value == 0 ? 1 : value));
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
