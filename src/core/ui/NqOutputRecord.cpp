/*
 * Reads and edits one record in place through a span of the caller's bytes, which must outlive
 * this object and number at least four, since no access checks the size. SetOperandText judges its
 * text by the kind already in byte 1, so ChooseKind comes first. The constant setters need no such
 * step: they make the record a constant whatever it held.
 */
#include "NqOutputRecord.h"

#include <core/ui/OperandNumberRule.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

constexpr int kNegativeConstant = 1;
constexpr std::size_t kConstantDigits = 4;

int Bcd(std::uint8_t b) noexcept { return (b >> 4) * 10 + (b & 0x0F); }
std::uint8_t PackBcd(int v) noexcept { return static_cast<std::uint8_t>((v / 10 % 10) << 4 | v % 10); }

}  // namespace

const std::array<const char*, NqOutputRecord::kKinds>& NqOutputRecord::KindItems() noexcept {
  static constexpr std::array<const char*, kKinds> kItems{"N",  "V",  "A",  "T",  "C",  "AT", "AQ",
                                                          "DR", "AS", "MD", "PI", "MX", "AR"};
  return kItems;
}

int NqOutputRecord::KindIndex() const noexcept {
  // Code 1 shares position 0 with the plain constant, so ChooseKind(0) leaves such a record as it
  // is.
  if (IsConstant() || KindCode() == kNegativeConstant) return 0;
  const int code = KindCode();
  // Codes 2..13 become positions 1..12; code 8, for example, is position 7, "DR".
  return code >= 2 && code <= kKinds ? code - 1 : -1;
}

int NqOutputRecord::Constant() const noexcept { return Bcd(m_bytes[2]) * 100 + Bcd(m_bytes[3]); }

std::string NqOutputRecord::ConstantText() const {
  char text[8];
  std::snprintf(text, sizeof text, "%.4d", Constant());
  return text;
}

std::string NqOutputRecord::OperandText() const {
  char text[4];
  std::snprintf(text, sizeof text, "%.2x", m_bytes[2]);
  return text;
}

bool NqOutputRecord::ChooseKind(int index) noexcept {
  if (index < 0 || index >= kKinds || index == KindIndex()) return false;
  // Reverses KindIndex: position 7 gives code 8, stored as 0x80.
  m_bytes[1] = index == 0 ? 0 : static_cast<std::uint8_t>((index + 1) << 4);
  m_bytes[2] = index == 0 ? 0 : 1;
  m_bytes[3] = 0;
  return true;
}

bool NqOutputRecord::SetOperandText(std::string_view text) noexcept {
  if (!OperandNumberRule::Accepts(KindCode(), text)) return false;
  m_bytes[2] = static_cast<std::uint8_t>(OperandNumberRule::Number(text));
  m_bytes[3] = 0;
  return true;
}

bool NqOutputRecord::SetConstantText(std::string_view text, int largest) noexcept {
  if (text.size() > kConstantDigits || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // At most four digits reach this sum, so it cannot overflow; an empty text passes too and stores
  // 0.
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  if (value > largest) return false;
  SetConstant(value);
  return true;
}

void NqOutputRecord::SetConstant(int value) noexcept {
  value = std::clamp(value, 0, 9999);
  m_bytes[1] = 0;
  // 1234 is split into 12 and 34 and stored as 0x12, 0x34.
  m_bytes[2] = static_cast<std::uint8_t>(PackBcd(value / 100));
  m_bytes[3] = PackBcd(value % 100);
}

}  // namespace qm
