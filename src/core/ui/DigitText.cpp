/*
 * Checks partly typed decimal numbers and converts between such texts and float values.
 */
#include "DigitText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace qm {

namespace {
bool AllDigits(std::string_view text) noexcept {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

// The empty text passes, so a field can be cleared while typing.
bool DigitText::IsDigits(std::string_view text, int digits) noexcept {
  return static_cast<int>(text.size()) <= digits && AllDigits(text);
}

bool DigitText::IsDecimal(std::string_view text, int whole, int fraction) noexcept {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return IsDigits(text, whole);
  // Splits at the first point; a second one lands in the fraction and fails the digit test, so
  // "1.2.3" is refused while "." passes.
  return IsDigits(text.substr(0, point), whole) && IsDigits(text.substr(point + 1), fraction);
}

std::string DigitText::Fixed2(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(value));
  return text;
}

std::string DigitText::Fixed1(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

float DigitText::Value(std::string_view text) noexcept {
  float value = 0.0f;
  // Reading stops at the first unfitting character, so "1." gives 1.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace qm
