/*
 * Checks decimal text against a field's length, sign rule and range, both while it is typed and
 * once it is finished. Accept tests the characters before it relies on Value, which stops at the
 * first non-digit.
 */
#include "IntegerField.h"

#include "HexNumberField.h"

#include <algorithm>

namespace qm {

bool IntegerField::Accept(std::string_view text) const noexcept {
  if (static_cast<int>(text.size()) > length) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool sign = c == '-' && i == 0 && signedValue;
    if (!sign && (c < '0' || c > '9')) return false;
  }
  // Empty text and a lone "-" have the value 0, so they pass here only if the range includes 0.
  const long value = Value(text);
  return value >= low && value <= high;
}

bool IntegerField::Complete(std::string_view text) const noexcept {
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  // Requires something after the sign, which Accept then proves to be digits.
  return text.size() > sign && Accept(text);
}

std::string IntegerField::RangeMessage() const {
  return HexNumberField::RangeMessage(std::to_string(low), std::to_string(high));
}

long IntegerField::Value(std::string_view text) noexcept {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Past ten digits the value is out of every range anyway.
    if (value < 100000000000L) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool IntegerField::HoldsDigit(std::string_view text) noexcept {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

std::string IntegerField::MaskBound(std::string_view mask, char digit) {
  std::string bound(mask);
  // Mask "##.##" with digit '9' gives "99.99"; other characters stay.
  std::replace(bound.begin(), bound.end(), '#', digit);
  return bound;
}

}  // namespace qm
