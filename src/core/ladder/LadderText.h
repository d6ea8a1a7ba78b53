#ifndef QM_CORE_LADDER_LADDERTEXT_H
#define QM_CORE_LADDER_LADDERTEXT_H

// Small text builders of the ladder painters. Numbers are formatted without the
// user's locale; program bytes become display text here, so GB2312 bytes from a
// cell or a comment are converted once, at the point where they are read.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {

/// A decimal number with at least minDigits digits, zero-filled, the sign in
/// front (as the C conversion "%.Nd").
std::string DecText(long long value, int minDigits = 1);

/// A hexadecimal number with at least minDigits digits (as "%.NX" or "%.Nx");
/// the value is taken as an unsigned 32-bit number.
std::string HexText(std::uint32_t value, int minDigits = 1, bool upperCase = true);

/// Display text of bytes as relays and files hold them: cut at the first zero
/// byte, ASCII kept as it is, anything else read as GB2312.
std::string DisplayBytes(std::string_view bytes);

/// The parts one after the other.
std::string Join(std::initializer_list<std::string_view> parts);

/// A text of exactly `width` characters gets one blank in front.
std::string BlankBeforeWidth(std::string text, std::size_t width);

/// A timer's current value as its box and page show it: four digits, with
/// the point after time base + 1 digits for the time bases 1 and 2 (1234 is
/// 12.34 and 123.4); a longer text stays without one.
std::string TimerValueText(int value, int timeBase);

/// A value of `digits` digits (zero-filled) with a point before its last
/// `decimals` digits and the sign once in front: -123 as 4.2 is "-01.23".
std::string PointedText(long long value, int digits, int decimals);

/// The first `count` characters of GB2312 bytes, a double-byte character
/// counting as two and never cut in half.
std::string_view LeadingBytes(std::string_view gbk, std::size_t count) noexcept;

/// The text of a zero-terminated field of at most `size` bytes.
std::string_view FieldText(const char* field, std::size_t size) noexcept;

}  // namespace qm

#endif
