/*
 * Expands printf-style fields from a list of typed arguments. FormatMessageText copies plain text
 * and hands each '%' to ParseField, whose FieldSpec tells FieldText how to render the next
 * argument. Numbers go through NumberText, and padding with blanks comes last.
 */
#include "MessageText.h"

#include <charconv>
#include <algorithm>

namespace qm {

namespace {

struct FieldSpec {
  bool leftAlign = false;
  bool zeroPad = false;
  std::size_t width = 0;
  // -1 means no precision was given, which differs from 0: only then may the '0' flag pad a
  // number.
  int precision = -1;
  char conversion = 0;
};

/// Parses the field after a '%' at `pos` (which points past the '%'); false
/// when no conversion follows. On success `pos` points past the field.
bool ParseField(std::string_view format, std::size_t& pos, FieldSpec& spec) {
  // Parsing runs on a copy, so `pos` stays put when the field turns out to be invalid.
  std::size_t i = pos;
  for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
    if (format[i] == '-') spec.leftAlign = true;
    if (format[i] == '0') spec.zeroPad = true;
  }
  const auto readNumber = [&](std::size_t& value) {
    const char* first = format.data() + i;
    const auto [end, ec] = std::from_chars(first, format.data() + format.size(), value);
    // Without digits, or with a number too large for size_t, neither `i` nor `value` moves. A
    // missing width thus stays 0, while an oversized one leaves its digits to fail the conversion
    // check below.
    if (ec == std::errc()) i += static_cast<std::size_t>(end - first);
  };
  readNumber(spec.width);
  if (i < format.size() && format[i] == '.') {
    ++i;
    std::size_t precision = 0;
    readNumber(precision);
    spec.precision = static_cast<int>(std::min<std::size_t>(precision, 32));
  }
  // The caps of 64 here and 32 for precision bound how much padding a text can ask for.
  spec.width = std::min<std::size_t>(spec.width, 64);
  if (i >= format.size()) return false;
  switch (format[i]) {
    case 's': case 'c': case 'd': case 'X': case 'x': spec.conversion = format[i]; break;
    default: return false;
  }
  pos = i + 1;
  return true;
}

std::string NumberText(long long value, const FieldSpec& spec) {
  const bool hex = spec.conversion == 'X' || spec.conversion == 'x';
  // Hex output has no sign: -1 is narrowed to 32 bits and prints as FFFFFFFF. For decimals,
  // subtracting in unsigned arithmetic also handles the smallest long long, which has no positive
  // counterpart.
  const bool negative = !hex && value < 0;
  // printf reads %X as unsigned int.
  const unsigned long long magnitude =
      hex ? static_cast<unsigned int>(value)
          : (negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, hex ? 16 : 10);
  std::string digits(buffer, r.ptr);
  if (spec.conversion == 'X') {
    for (char& c : digits) c = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::size_t minDigits = spec.precision >= 0 ? static_cast<std::size_t>(spec.precision) : 0;
  // The sign takes one place of the width: -5 in "%04d" needs three digits and gives "-005". A
  // precision or '-' switches this padding off.
  if (spec.zeroPad && !spec.leftAlign && spec.precision < 0 && spec.width > (negative ? 1U : 0U)) {
    minDigits = spec.width - (negative ? 1 : 0);
  }
  std::string out(negative ? 1 : 0, '-');
  if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
  return out + digits;
}

std::string FieldText(const MessageArg& arg, const FieldSpec& spec) {
  std::string text;
  if (const auto* s = std::get_if<std::string>(&arg)) {
    text = *s;
    if (spec.conversion == 's' && spec.precision >= 0 &&
        text.size() > static_cast<std::size_t>(spec.precision)) {
      text.resize(static_cast<std::size_t>(spec.precision));
    }
  } else {
    const long long value = std::get<long long>(arg);
    if (spec.conversion == 'c') {
      text.assign(1, static_cast<char>(value));
    } else {
      FieldSpec numeric = spec;
      if (numeric.conversion == 's') numeric.conversion = 'd';
      text = NumberText(value, numeric);
    }
  }
  if (text.size() < spec.width) {
    const std::string pad(spec.width - text.size(), ' ');
    text = spec.leftAlign ? text + pad : pad + text;
  }
  return text;
}

}  // namespace

std::string FormatMessageText(std::string_view format, std::initializer_list<MessageArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  auto next = args.begin();
  for (std::size_t pos = 0; pos < format.size();) {
    const char c = format[pos];
    if (c != '%') {
      out.push_back(c);
      ++pos;
      continue;
    }
    if (pos + 1 < format.size() && format[pos + 1] == '%') {
      out.push_back('%');
      pos += 2;
      continue;
    }
    std::size_t after = pos + 1;
    FieldSpec spec;
    if (!ParseField(format, after, spec)) {
      // Only the '%' is emitted; the characters after it are then copied as ordinary text.
      out.push_back('%');
      ++pos;
      continue;
    }
    // A field without an argument is kept as written.
    out += next == args.end() ? std::string(format.substr(pos, after - pos)) : FieldText(*next++, spec);
    pos = after;
  }
  return out;
}

}  // namespace qm
