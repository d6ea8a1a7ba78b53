/*
 * Checks a typed operand number against its kind's character set and limit, then reads the number
 * from it. Call Accepts before Number, which is given no kind and so applies no limit.
 */
#include "OperandNumberRule.h"

#include <core/model/Digits.h>

#include <algorithm>

namespace qm {

namespace {
constexpr std::string_view kHexChars = "0123456789ABCDEFabcdef";
constexpr std::size_t kMaxChars = 2;
}  // namespace

const OperandNumberRule::Rule* OperandNumberRule::ForKind(int kindCode) noexcept {
  // The rules are static because ForKind returns pointers to them.
  static constexpr Rule kVA{"012345678", 0x08};
  static constexpr Rule kTimerLike{kHexChars, 0x1F};
  static constexpr Rule kAnalog{"01234", 0x04};
  static constexpr Rule kRegister{kHexChars, 0xF0};
  static constexpr Rule kSmall{kHexChars, 0x0F};
  switch (kindCode) {
    case 2:
    case 3: return &kVA;
    case 4:
    case 5:
    case 9:
    case 10: return &kTimerLike;
    case 6:
    case 7: return &kAnalog;
    case 8: return &kRegister;
    case 11:
    case 12:
    case 13: return &kSmall;
    default: return nullptr;
  }
}

bool OperandNumberRule::Accepts(int kindCode, std::string_view text) noexcept {
  const Rule* rule = ForKind(kindCode);
  if (rule == nullptr) return false;
  if (!std::all_of(text.begin(), text.end(), [rule](char c) { return rule->chars.find(c) != std::string_view::npos; })) {
    return false;
  }
  // Only the first two characters make the number; the field keeps the rest as typed.
  int v = 0;
  // For kind 2, "08" gives 8 and passes; "12" gives 0x12, which is 18, and fails although both
  // characters are in the set.
  for (const char c : text.substr(0, kMaxChars)) v = v * 16 + HexDigitValue(c);
  return v <= rule->largest;
}

int OperandNumberRule::Number(std::string_view text) noexcept {
  int v = 0;
  // A negative digit value counts as 0, so the number cannot fall below 1.
  for (const char c : text.substr(0, kMaxChars)) v = v * 16 + std::max(HexDigitValue(c), 0);
  return v == 0 ? 1 : v;
}

}  // namespace qm
