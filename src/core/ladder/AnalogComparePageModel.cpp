/*
 * Backs the edit page of the analog comparators. The mode in the high nibble of byte 2 decides
 * which rows take input and how the third row is labelled. A row travels as three PresetBytes:
 * ReadRow gathers them from scattered record bytes, Reference tells a reference from a constant,
 * ValueText shows the result, and EncodeRow and WriteRow go the other way. Ax and Ay use the
 * comparator's two-byte codec, Ref. the older three-byte one, so bytes of one kind must not be
 * passed to the other.
 */
#include "AnalogComparePageModel.h"

#include "AnnotationCanvas.h"
#include "CompareOperandCodec.h"
#include "LadderText.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadRunState.h>
#include <core/platform/StringTable.h>

#include <array>

namespace qm {

namespace {

constexpr int kCompareModeByte = 2;
constexpr int kSetTypes = 3;
constexpr int kRefText = 61650;
constexpr int kPresetText = 61599;
constexpr int kSamplesText = 62457;

// clang-format off
constexpr std::array<int, 11> kCompareModeTexts = {61509, 61510, 61511, 61512, 61513, 61514, 61685, 61686, 62453, 62454,
                                            62455};
// clang-format on

/// Record bytes of Ax and Ay: source byte, low byte.
constexpr std::array<std::array<int, 2>, 2> kOperandBytes = {{{7, 5}, {8, 6}}};

// The comparison serves as the index 0 or 1, so a row other than kAy reads as Ax and cannot leave
// the table.
const std::array<int, 2>& OperandAt(int row) noexcept { return kOperandBytes[row == AnalogComparePageModel::kAy]; }

}  // namespace

AnalogComparePageModel::AnalogComparePageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

int AnalogComparePageModel::ModeEntries() const noexcept {
  return m_program.IsQM3Family() && m_strEdition == "YRE" ? 9 : 8;
}

// The table covers modes 0 to 10; 11 to 15 lie past its end and get kRefText.
int AnalogComparePageModel::ModeTextId(int mode) noexcept {
  if (mode < 0) return 0;
  return mode < static_cast<int>(kCompareModeTexts.size()) ? kCompareModeTexts[static_cast<std::size_t>(mode)] : kRefText;
}

// Mode 0 disables all rows. Ay takes part in modes 1 to 3 only; Ref. is out in modes 2 and 3, and
// in mode 10, where its byte 3 holds the set type.
bool AnalogComparePageModel::RowEnabled(int row) const noexcept {
  const int mode = Mode();
  if (mode == 0) return false;
  switch (row) {
    case kAx: return true;
    case kAy: return mode < 4;
    case kRef: return mode != 2 && mode != 3 && mode != kExtremeMode;
    default: return false;
  }
}

int AnalogComparePageModel::SetType() const noexcept {
  const int stored = RecordByte(3);
  return stored < kSetTypes ? stored : 0;
}

std::string AnalogComparePageModel::RefLabel() const {
  if (Mode() == kFilterMode) return LoadString(kSamplesText) + "Sn:";
  return LoadString(kPresetText) + ":";
}

std::string AnalogComparePageModel::RefUnit() const {
  switch (Mode()) {
    case kFilterMode: return {};
    case kAverageMode: return "Sec";
    default: return LoadString(kRefText);
  }
}

// The live slots of Ax, Ay and Ref. are consecutive, so the row is added to the first slot.
std::string AnalogComparePageModel::LiveText(int row) const {
  if (!IsReadOnly() || !ValidRow(row) || (row == kAy && Mode() >= 4)) return {};
  return PointedText(LiveValue(m_program.m_runState.aComparators, m_nIndex, static_cast<int>(LadRunState::kCompareAxSlot) + row), 4, 2);
}

// Replaces the high nibble and keeps the base in the low one: mode 5 over 0x32 gives 0x52. The
// operand and Ref. bytes stay as they are.
void AnalogComparePageModel::ChooseMode(int mode) {
  if (mode < 0 || mode >= ModeEntries()) return;
  std::uint8_t& b = EntryByte(m_nIndex, kCompareModeByte);
  b = static_cast<std::uint8_t>((mode << 4) | (b & 0x0F));
}

// The set type shares bytes 3, 4 and 9 with Ref., so the other two are zeroed to leave nothing of
// an earlier parameter behind.
void AnalogComparePageModel::ChooseSetType(int setType) {
  if (!UsesSetType() || setType < 0 || setType >= kSetTypes) return;
  EntryByte(m_nIndex, 3) = static_cast<std::uint8_t>(setType);
  EntryByte(m_nIndex, 4) = 0;
  EntryByte(m_nIndex, 9) = 0;
}

PresetBytes AnalogComparePageModel::ReadRow(int row) const {
  if (row == kRef) return {RecordByte(3), RecordByte(4), RecordByte(9)};
  const auto& at = OperandAt(row);
  return {RecordByte(at[0]), RecordByte(at[1]), 0};
}

// Ax and Ay have no third byte in the record; theirs is dropped here and read back as 0 by
// ReadRow.
void AnalogComparePageModel::WriteRow(int row, const PresetBytes& bytes) {
  if (row == kRef) {
    EntryByte(m_nIndex, 3) = bytes[0];
    EntryByte(m_nIndex, 4) = bytes[1];
    EntryByte(m_nIndex, 9) = bytes[2];
    return;
  }
  const auto& at = OperandAt(row);
  EntryByte(m_nIndex, at[0]) = bytes[0];
  EntryByte(m_nIndex, at[1]) = bytes[1];
}

std::optional<SourceRef> AnalogComparePageModel::Reference(int row, const PresetBytes& bytes) const {
  if (row == kRef) return PresetSource::DecodeOlder(bytes);
  return CompareOperandCodec::Decode({bytes[0], bytes[1]});
}

PresetBytes AnalogComparePageModel::EncodeRow(int row, SourceRef ref) const {
  if (row == kRef) return Encode(ref);
  const CompareOperandBytes pair = CompareOperandCodec::Encode(ref);
  return {pair[0], pair[1], 0};
}

// A row that holds a reference has no constant to show, so its value field reads "00.00".
std::string AnalogComparePageModel::ValueText(int row, const PresetBytes& bytes) const {
  if (Reference(row, bytes)) return "00.00";
  return CompareOperandCodec::ConstantText({bytes[0], bytes[1]});
}

HexNumberField::Edit AnalogComparePageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  // The constant handlers write only while their row holds a constant.
  if (!ValidRow(row) || !RowEnabled(row) || !Row(row).constant) return Refused(previous);
  const auto bcd = HundredthsBcd(text);
  if (!bcd) return Refused(previous);
  // The third byte of 0 clears byte 9 for Ref. and goes unused for Ax and Ay.
  WriteRow(row, {(*bcd)[0], (*bcd)[1], 0});
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
