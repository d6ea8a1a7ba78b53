/*
 * Reads and edits one filter record through the byte access of the base page. Byte 2 carries two
 * choices at once, the mode in the high nibble and a rate entry counted from 1 in the low one, so
 * each setter keeps the other's half. The mode decides which rows show, which take input and which
 * rate list may write. The row values are packed as two decimal digits per byte.
 */
#include "FilterPageModel.h"

#include "LadderText.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qm {

namespace {

constexpr int kFilterModeByte = 2;
constexpr int kDigits = 4;
constexpr std::uint8_t kFilterKindCode = 0xA0;
constexpr std::array<int, FilterPageModel::kModes> kFilterModeTexts = {61499, 62459, 62460, 62461, 62462};

// Packs two digit characters into a byte, '4' and '7' into 0x47. Both must lie in '0' to '9', as
// nothing is checked here.
std::uint8_t FilterBcd(char high, char low) noexcept {
  return static_cast<std::uint8_t>(((high - '0') << 4) | (low - '0'));
}

}  // namespace

FilterPageModel::FilterPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : PresetRowsPage(info, program) {}

int FilterPageModel::ModeTextId(int mode) noexcept {
  return mode >= 0 && mode < kModes ? kFilterModeTexts[static_cast<std::size_t>(mode)] : 0;
}

int FilterPageModel::RateEntry(int entries) const noexcept {
  // The stored nibble counts from 1, so 0 becomes -1, no selection. Nibble 4 is entry 3: the last
  // time base, but past the three sample rates and so -1 there.
  const int entry = (RecordByte(kFilterModeByte) & 0x0F) - 1;
  return entry < entries ? entry : -1;
}

int FilterPageModel::TimeBaseSelection() const noexcept { return RateEntry(kTimeBases); }

int FilterPageModel::SampleRateSelection() const noexcept { return RateEntry(kSampleRates); }

bool FilterPageModel::RowEnabled(int row) const noexcept {
  const int mode = ModeSelection();
  // Mode 0 and an unlisted mode, which ModeSelection turns into -1, both lock the two rows.
  if (mode <= 0) return false;
  return row == kData || (row == kSn && mode == kAverageMode);
}

bool FilterPageModel::RowShown(int row) const noexcept {
  return row == kData || Mode() == kFilterMode || Mode() == kAverageMode;
}

std::string FilterPageModel::LiveValueText() const {
  if (!IsReadOnly() || m_nIndex < 0) return {};
  const auto& filters = m_program.m_runState.aFilters;
  const int value = static_cast<std::size_t>(m_nIndex) < filters.size()
                        ? filters[static_cast<std::size_t>(m_nIndex)].anFields[0]
                        : 0;
  // The entries 0.1 s and 1 s put a point after the second and the third
  // digit (two decimals and one), as the relay shows them; 0.01 s, 1 min and a
  // value of five digits show none. The sign stands once in front.
  const int base = TimeBaseSelection();
  // Widened to long long because the absolute value of the smallest int does not fit an int.
  const bool pointed = (base == 1 || base == 2) && std::abs(static_cast<long long>(value)) <= 9999;
  return PointedText(value, kDigits, pointed ? 3 - base : 0);
}

void FilterPageModel::ChooseMode(int mode) {
  if (mode < 0 || mode >= kModes) return;
  std::uint8_t& b = EntryByte(m_nIndex, kFilterModeByte);
  b = static_cast<std::uint8_t>((mode << 4) | (b & 0x0F));
}

void FilterPageModel::SetRate(int entry) {
  std::uint8_t& b = EntryByte(m_nIndex, kFilterModeByte);
  b = static_cast<std::uint8_t>((b & 0xF0) | (entry + 1));
}

void FilterPageModel::ChooseTimeBase(int entry) {
  // Both lists write the same nibble, so a choice counts only while its own list is in use; entry
  // 3 stores nibble 4.
  if (TimeBaseEnabled() && entry >= 0 && entry < kTimeBases) SetRate(entry);
}

void FilterPageModel::ChooseSampleRate(int entry) {
  if (UsesSampleRate() && entry >= 0 && entry < kSampleRates) SetRate(entry);
}

PresetBytes FilterPageModel::ReadRow(int row) const {
  const int first = FirstByte(row);
  return {RecordByte(first), RecordByte(first + 1), RecordByte(first + 2)};
}

void FilterPageModel::WriteRow(int row, const PresetBytes& bytes) {
  const int first = FirstByte(row);
  EntryByte(m_nIndex, first) = bytes[0];
  EntryByte(m_nIndex, first + 1) = bytes[1];
  EntryByte(m_nIndex, first + 2) = bytes[2];
}

std::string FilterPageModel::ValueText(int row, const PresetBytes& bytes) const {
  if (!RowShown(row)) return {};
  // A first byte from 0xA0 up marks a reference, which has no constant digits to show, so the row
  // reads 0000.
  if (bytes[0] >= kFilterKindCode) return std::string(kDigits, '0');
  // A nibble above 9 shows as 9, so 0x4C reads 49.
  const auto digit = [](int v) { return static_cast<char>('0' + std::min(v, 9)); };
  return {digit(bytes[0] >> 4), digit(bytes[0] & 0x0F), digit(bytes[1] >> 4), digit(bytes[1] & 0x0F)};
}

HexNumberField::Edit FilterPageModel::EditValue(int row, std::string_view previous, std::string_view text) {
  // The constant handlers write only while their row holds a constant.
  if (!ValidRow(row) || !RowEnabled(row) || !Row(row).constant) return Refused(previous);
  const std::optional<std::string> plain = DigitsWithoutPoint(text);
  if (!plain || plain->size() > static_cast<std::size_t>(kDigits)) return Refused(previous);
  // Short input is filled from the left: 75 becomes 0075 and is stored as 0x00, 0x75.
  const std::string digits = std::string(static_cast<std::size_t>(kDigits) - plain->size(), '0') + *plain;
  const PresetBytes now = ReadRow(row);
  // Sn keeps its third byte; the data source's is 0 with a constant.
  WriteRow(row, {FilterBcd(digits[0], digits[1]), FilterBcd(digits[2], digits[3]), row == kSn ? now[2] : std::uint8_t{0}});
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

}  // namespace qm
