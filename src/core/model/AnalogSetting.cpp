#include "AnalogSetting.h"

#include "ViewDigits.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qm {

namespace {

constexpr std::size_t kGainHundreds = 1;
constexpr std::size_t kGainTensUnits = 2;
constexpr std::size_t kSign = 3;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kUsedBytes = kOffset + 1;
constexpr std::uint8_t kMinusSign = 0x10;
constexpr std::array<std::uint8_t, 4> kDefaultBytes = {0x00, 0x10, 0x00, 0x00};

}  // namespace

AnalogSetting ReadAnalogSetting(std::span<const std::uint8_t> record) noexcept {
  if (record.size() < kUsedBytes) return {};
  return {(record[kGainHundreds] & 0x0F) * 100 + BcdToDecimal(record[kGainTensUnits]),
          (record[kSign] >> 4) != 0, BcdToDecimal(record[kOffset])};
}

void WriteAnalogSetting(std::span<std::uint8_t> record, const AnalogSetting& setting) noexcept {
  if (record.size() < kUsedBytes) return;
  const int gain = std::clamp(setting.gain, 0, AnalogSetting::kMaxGain);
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
