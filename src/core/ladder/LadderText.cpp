/*
 * Turns numbers and fixed-size byte fields into display text. DecText produces the digits, and
 * TimerValueText and PointedText only put a decimal point into them. FieldText and LeadingBytes
 * return views into the caller's bytes, which must outlive the result, while DisplayBytes returns
 * its own string.
 */
#include "LadderText.h"

#include <core/platform/TextCodec.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace qm {

namespace {

// Pads but never cuts: a number longer than minDigits keeps its digits, and a negative minDigits
// counts as 0.
std::string ZeroFilled(std::string_view digits, int minDigits) {
  std::string text;
  const auto width = static_cast<std::size_t>(std::max(minDigits, 0));
  if (digits.size() < width) text.assign(width - digits.size(), '0');
  text.append(digits);
  return text;
}

bool IsAscii(std::string_view bytes) noexcept {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string DecText(long long value, int minDigits) {
  char buffer[24];
  // Negating in unsigned arithmetic keeps the smallest long long from overflowing. The sign is not
  // counted in minDigits, so -5 with 3 gives "-005".
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  std::string text = value < 0 ? "-" : "";
  text += ZeroFilled(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), minDigits);
  return text;
}

std::string HexText(std::uint32_t value, int minDigits, bool upperCase) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  if (upperCase) {
    for (char* p = buffer; p != result.ptr; ++p) {
      if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    }
  }
  return ZeroFilled(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), minDigits);
}

std::string DisplayBytes(std::string_view bytes) {
  const std::size_t end = bytes.find('\0');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  if (IsAscii(bytes)) return std::string(bytes);
  return GbkToUtf8(bytes);
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// Pads only at exactly `width` bytes; shorter and longer texts come back unchanged.
std::string BlankBeforeWidth(std::string text, std::size_t width) {
  if (text.size() == width) text.insert(text.begin(), ' ');
  return text;
}

std::string TimerValueText(int value, int timeBase) {
  const std::string text = DecText(value, 4);
  if ((timeBase != 1 && timeBase != 2) || text.size() >= 5) return text;
  // 1234 gives "12.34" with time base 1 and "123.4" with 2. Texts of five or more characters, a
  // minus sign included, get no point.
  const auto point = static_cast<std::size_t>(timeBase + 1);
  return Join({std::string_view(text).substr(0, point), ".", std::string_view(text).substr(point)});
}

std::string PointedText(long long value, int digits, int decimals) {
  // The sign stands before the digits, so the point is counted from the end.
  std::string text = DecText(value, digits);
  // -5 with 3 digits and 2 decimals goes from "-005" to "-0.05". `decimals` must not exceed the
  // text's length.
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
  return text;
}

std::string_view LeadingBytes(std::string_view gbk, std::size_t count) noexcept {
  if (gbk.size() <= count) return gbk;
  std::size_t at = 0;
  // Steps by whole characters so a two-byte one is not split: two of them with a count of 3 give 2
  // bytes.
  while (at < count) {
    const bool lead = static_cast<unsigned char>(gbk[at]) >= 0x81;
    const std::size_t step = lead && at + 1 < gbk.size() ? 2 : 1;
    if (at + step > count) break;
    at += step;
  }
  return gbk.substr(0, at);
}

std::string_view FieldText(const char* field, std::size_t size) noexcept {
  // A full field may have no terminator, so the search stops at `size`.
  const void* nul = std::memchr(field, 0, size);
  return std::string_view(field, nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : size);
}

}  // namespace qm
