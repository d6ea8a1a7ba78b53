/*
 * Turns addresses into single digits and back, writes operand texts, and steps operand numbers for
 * Up and Down. The caller holds the operand as a kind and two hex digits, and nothing is
 * remembered between calls. StepOperandDigit looks up the limits of the kind, moves one digit and
 * then repairs the pair, so a kind it steps does not end on 00.
 */
#include "PanelValues.h"

#include "ElementTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

/// Number range of one operand kind on the panel, as hex digit limits.
struct DigitLimits {
  int kind;
  int lowMax;   ///< largest low digit (12 for I, 15 otherwise)
  int highMax;  ///< largest high digit; -1 when the high digit is fixed
};

constexpr std::array<DigitLimits, 6> kLimits = {{
    {ElemType::I, 12, -1},
    {ElemType::M, 15, 7},
    {ElemType::N, 15, 7},
    {ElemType::T, 15, 1},
    {ElemType::C, 15, 1},
    {ElemType::DR, 15, 15},
}};

const DigitLimits* LimitsOf(int kind) noexcept {
  for (const DigitLimits& l : kLimits) {
    if (l.kind == kind) return &l;
  }
  return nullptr;
}

// While high is 0 the digit skips 0: I0C goes up to I01, and I01 down to I0C. Under another high
// digit 0 is part of the cycle, so T1F goes up to T10.
void StepLowDigit(const DigitLimits& l, int high, int& low, bool up) noexcept {
  if (up) {
    if (++low > l.lowMax) low = high != 0 ? 0 : 1;
    return;
  }
  --low;
  const bool wrapped = high != 0 ? low < 0 : low <= 0;
  if (wrapped) low = l.lowMax;
}

// Repairs a low digit of 0 only when the high digit wraps, as T10 up gives T01. M10 down reaches
// 00 without wrapping and is left for StepOperandDigit to correct.
void StepHighDigit(const DigitLimits& l, int& high, int& low, bool up) noexcept {
  if (l.highMax < 0) return;
  high += up ? 1 : -1;
  if (high > l.highMax || high < 0) {
    high = high < 0 ? l.highMax : 0;
    if (low == 0) low = 1;
  }
}

/// Q01..Q08: the low digit alone, wrapping at both ends.
void StepOutputDigit(int& low, bool up) noexcept {
  if (up) {
    if (++low > 8) low = 1;
  } else if (--low < 1) {
    low = 8;
  }
}

}  // namespace

std::string TrimTrailingBlanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool IpToDigits(PanelDigits digits, int first, std::uint32_t address) noexcept {
  // The last slot used is first + 14, so first may be at most 113.
  if (first < 0 || first + 15 > kPanelDigitSlots) return false;
  std::array<std::uint8_t, 4> octets{};
  std::memcpy(octets.data(), &address, octets.size());
  for (int k = 0; k < 4; ++k) {
    const int at = first + 4 * k;
    digits[at] = octets[k] / 100;
    digits[at + 1] = octets[k] % 100 / 10;
    digits[at + 2] = octets[k] % 10;
  }
  return true;
}

bool DigitsToIp(PanelDigits digits, int first, std::array<std::uint8_t, 4>& octets) noexcept {
  octets.fill(0);
  if (first < 0 || first + 15 > kPanelDigitSlots) return false;
  for (int k = 0; k < 4; ++k) {
    const int at = first + 4 * k;
    const int value = 100 * digits[at] + 10 * digits[at + 1] + digits[at + 2];
    // Three slots can hold more than a byte: 299 is stored as 255, where the bare cast would give
    // 43.
    octets[k] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  }
  return true;
}

std::string FormatPanelOperand(int kind, int number) {
  const char* pattern = nullptr;
  switch (kind) {
    case ElemType::I: pattern = " I%.2X"; break;
    case ElemType::Q: pattern = " Q%.2X"; break;
    case ElemType::M: pattern = " M%.2X"; break;
    case ElemType::T: pattern = " T%.2X"; break;
    case ElemType::C: pattern = " C%.2X"; break;
    case ElemType::N: pattern = " N%.2X"; break;
    case ElemType::DR: pattern = "DR%.2X"; break;
    case ElemType::LG: pattern = "LG%.2X"; break;
    default: return "    ";
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, pattern, static_cast<unsigned>(number));
  return buf;
}

void CycleOperandKind(int& kind, int& high, int& low, int direction) noexcept {
  static constexpr std::array<int, 4> kBits = {ElemType::I, ElemType::Q, ElemType::M, ElemType::N};
  static constexpr std::array<int, 3> kBlocks = {ElemType::T, ElemType::C, ElemType::DR};
  const auto step = [&](std::span<const int> cycle) {
    const auto it = std::find(cycle.begin(), cycle.end(), kind);
    if (it == cycle.end()) return false;
    const auto size = static_cast<int>(cycle.size());
    const int at = static_cast<int>(it - cycle.begin());
    kind = cycle[(at + (direction == 1 ? 1 : size - 1)) % size];
    return true;
  };
  if (step(kBits) || step(kBlocks)) {
    high = 0;
    low = 1;
  }
}

void StepOperandDigit(int kind, int& high, int& low, int step, int digit) noexcept {
  if ((step != 1 && step != 2) || (digit != 1 && digit != 2)) return;
  const bool up = step == 1;
  // Q has no row in kLimits; its high digit is not stepped.
  if (kind == ElemType::Q) {
    if (digit == 1) StepOutputDigit(low, up);
  } else if (const DigitLimits* l = LimitsOf(kind)) {
    if (digit == 1) {
      StepLowDigit(*l, high, low, up);
    } else {
      StepHighDigit(*l, high, low, up);
    }
    // Under high digit F, DR allows only F0: DR01 with the high digit lowered wraps to F, and the
    // low digit drops to 0.
    if (kind == ElemType::DR && high == 15) low = 0;
  } else {
    return;
  }
  if (high == 0 && low == 0) low = 1;
}

}  // namespace qm
