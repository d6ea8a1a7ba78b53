/*
 * Converts the comparator's two-byte operand to and from a list entry with a number, and formats
 * constants as text; Decode and Encode mirror each other for the F0 to FF codes.
 */
#include "CompareOperandCodec.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::uint8_t kFirstCode = 0xA0;
constexpr int kItemF = 15;
constexpr int kItemCV = 16;

}  // namespace

std::optional<SourceRef> CompareOperandCodec::Decode(const CompareOperandBytes& bytes) noexcept {
  if (bytes[0] < kFirstCode) return std::nullopt;
  const int low = bytes[0] & 0x0F;
  // Low nibbles 1 and 0 are special; the rest are entry + 1, so F3 gives entry 2.
  const int item = low == 1 ? kItemF : low == 0 ? kItemCV : low - 1;
  return SourceRef{item, bytes[1]};
}

CompareOperandBytes CompareOperandCodec::Encode(SourceRef ref) noexcept {
  // Clamped to fit one byte: 300 becomes 255.
  const auto number = static_cast<std::uint8_t>(std::clamp(ref.number, 0, 0xFF));
  if (ref.item == kItemF) return {kCodeF, number};
  if (ref.item == kItemCV) return {kCodeCV, number};
  if (ref.item <= PresetSource::kConstantItem || ref.item > kItemF) return {0, 0};
  // Entry 14 gives FF, the highest code.
  return {static_cast<std::uint8_t>(kCodeF + ref.item), number};
}

std::string CompareOperandCodec::ConstantText(const CompareOperandBytes& bytes) {
  const auto digit = [](int v) { return static_cast<char>('0' + std::min(v, 9)); };
  return {digit(bytes[0] >> 4), digit(bytes[0] & 0x0F), '.', digit(bytes[1] >> 4), digit(bytes[1] & 0x0F)};
}

}  // namespace qm
