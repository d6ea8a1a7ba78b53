/*
 * Converts between an analog record's bytes and a gain with a signed offset, and judges text while
 * it is being typed. The text checks accept unfinished input, such as a lone sign, so passing them
 * does not mean an entry is complete. Reading and writing share one byte layout and do nothing
 * with a record shorter than five bytes.
 */
#include "AnalogSetting.h"

#include "ViewDigits.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

namespace qm {

namespace {

constexpr std::size_t kGainHundreds = 1;
constexpr std::size_t kGainTensUnits = 2;
constexpr std::size_t kSign = 3;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kUsedBytes = kOffset + 1;
constexpr std::uint8_t kMinusSign = 0x10;
// Gain 10 as hundreds 0 and BCD 0x10, then a plus sign and offset 0.
constexpr std::array<std::uint8_t, 4> kDefaultBytes = {0x00, 0x10, 0x00, 0x00};

bool IsAnalogDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsAnalogSign(char c) noexcept { return c == '+' || c == '-'; }
bool IsAnalogOffsetLead(char c) noexcept { return IsAnalogSign(c) || (c >= '1' && c <= '9'); }

/// The value of a typed offset: optional sign, then at most two digits.
int TypedAnalogOffset(std::string_view text) noexcept {
  // The text must not be empty, as front() needs a character. A lone sign yields 0.
  const bool minus = text.front() == '-';
  if (IsAnalogSign(text.front())) text.remove_prefix(1);
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return minus ? -value : value;
}

}  // namespace

bool IsAnalogGainText(std::string_view text) noexcept {
  if (text.empty()) return true;
  if (text.size() > 3 || text.front() == '0' || !std::all_of(text.begin(), text.end(), IsAnalogDigit)) return false;
  return true;  // three digits without a leading zero lie within 1..999
}

bool IsAnalogOffsetText(std::string_view text) noexcept {
  bool shape = false;
  switch (text.size()) {
    case 0: return true;
    case 1: shape = IsAnalogOffsetLead(text[0]); break;
    case 2: shape = IsAnalogOffsetLead(text[0]) && IsAnalogDigit(text[1]); break;
    // Only a sign leads three characters: a third digit passes 50 anyway.
    case 3: shape = IsAnalogSign(text[0]) && text[1] >= '1' && text[1] <= '5' && IsAnalogDigit(text[2]); break;
    default: break;
  }
  // The shape test comes first because the conversion relies on it: "-50" passes, "51" has a valid
  // shape but exceeds the limit.
  return shape && std::abs(TypedAnalogOffset(text)) <= AnalogSetting::kMaxOffset;
}

AnalogSetting ReadAnalogSetting(std::span<const std::uint8_t> record) noexcept {
  if (record.size() < kUsedBytes) return {};
  // Bytes 0x01 and 0x23 give gain 123. Any nonzero high nibble in the sign byte counts as minus,
  // not just the 0x10 written here.
  return {(record[kGainHundreds] & 0x0F) * 100 + BcdToDecimal(record[kGainTensUnits]),
          (record[kSign] >> 4) != 0, BcdToDecimal(record[kOffset])};
}

void WriteAnalogSetting(std::span<std::uint8_t> record, const AnalogSetting& setting) noexcept {
  if (record.size() < kUsedBytes) return;
  // Limiting the gain before the split keeps the hundreds to one digit: 1200 is stored as 999,
  // bytes 0x09 and 0x99.
  const int gain = AnalogSetting::KeptGain(setting.gain);
  record[kGainHundreds] = static_cast<std::uint8_t>(gain / 100);
  record[kGainTensUnits] = DecimalToBcd(gain % 100);
  record[kSign] = setting.minus ? kMinusSign : 0;
  record[kOffset] = DecimalToBcd(std::clamp(setting.offset, 0, 99));
}

bool HoldsDefaultAnalogSetting(std::span<const std::uint8_t> record) noexcept {
  return record.size() >= kUsedBytes &&
         std::equal(kDefaultBytes.begin(), kDefaultBytes.end(), record.begin() + kGainHundreds);
}

}  // namespace qm
