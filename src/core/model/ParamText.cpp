#include "ParamText.h"

#include <core/model/ElementTypes.h>
#include <core/model/ViewDigits.h>

#include <array>
#include <cstdio>
#include <string_view>

namespace qm {

namespace {

/// Prefixes of the older encoding's 0xA0 references, by b1 - 1.
constexpr std::array<std::string_view, 12> kParamOlderFamilies = {
    "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR", "NI", "NQ", " F", "CV"};

/// Prefixes of the source kinds 0..15 (the newer encoding uses 2..14 alike).
constexpr std::array<std::string_view, 16> kSourcePrefixes = {
    "CV", " F", " V", " A", " T", " C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR", "NI", "NQ"};

/// "%.*d" of a value (a "-" before the digits when negative).
std::string DecText(long long value, int minDigits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*lld", minDigits, value);
  return buf;
}

/// Upper-case hex digits, zero-padded to minDigits.
std::string HexText(std::uint32_t value, int minDigits = 1) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.*X", minDigits, value);
  return buf;
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

int ParamBcd(std::uint8_t b) noexcept { return BcdToDecimal(b); }

/// BCD(b0) x 100 + BCD(b1): the 4-digit constant.
int FourDigits(ParamBytes v) noexcept { return ParamBcd(v[0]) * 100 + ParamBcd(v[1]); }

/// BCD(b0) x 10000 + BCD(b1) x 100 + BCD(b2): the 6-digit constant.
int SixDigits(ParamBytes v) noexcept { return ParamBcd(v[0]) * 10000 + ParamBcd(v[1]) * 100 + ParamBcd(v[2]); }

/// The magnitude of a newer-encoding constant: the first digit in b0's low nibble.
int NewerMagnitude(ParamBytes v) noexcept { return (v[0] & 0x0F) * 10000 + ParamBcd(v[1]) * 100 + ParamBcd(v[2]); }

/// A newer-encoding constant's last four digits, BCD(b1) x 100 + BCD(b2): a
/// value the panel shows as dd.dd keeps its hundredths in b2, as every other
/// reader of the code takes them.
int NewerLowDigits(ParamBytes v) noexcept { return ParamBcd(v[1]) * 100 + ParamBcd(v[2]); }

std::string OlderConstant(ParamBytes v, int width) {
  switch (width) {
    case 4: return DecText(FourDigits(v), 4);
    case 5:
    case 6: return DecText(SixDigits(v), width);
    default: return {};
  }
}

std::string OlderReference(ParamBytes v) {
  const std::uint8_t b0 = v[0];
  const std::uint32_t low = b0 & 0x0Fu;
  if (b0 == 0xA0) {
    if (v[1] < 1 || v[1] > kParamOlderFamilies.size()) return {};
    return Join({kParamOlderFamilies[v[1] - 1u], HexText(v[2], 2)});
  }
  if (b0 <= 0xB0) return Join({"A", HexText(low, 2)});
  if (b0 <= 0xC0) return Join({"T", HexText(low, 2)});
  if (b0 <= 0xD0) return Join({"C", HexText(low, 2)});
  if (b0 <= 0xDF) return Join({"V", HexText(low, 2)});
  if (b0 <= 0xEF) return Join({"T1", HexText(low)});
  return Join({"C1", HexText(low)});
}

/// The older encoding's blank fill of a text for the width.
std::string OlderBlankFill(std::string text, int width) {
  if (width == 4) {
    if (text.empty()) return "0000";
    if (text.size() < 4) {
      if (text.front() != ' ') text.insert(text.begin(), ' ');
      text.resize(4, ' ');
    }
  } else if (width == 6) {
    if (text.empty()) return "000000";
    if (text.size() == 3) text.insert(text.begin(), ' ');
    if (text.size() < 6) text.resize(6, ' ');
  }
  return text;
}

std::string FormatOlder(ParamBytes v, int width) {
  std::string text = v[0] < 0xA0 ? OlderConstant(v, width) : OlderReference(v);
  return OlderBlankFill(std::move(text), width);
}

std::string FormatNewer(ParamBytes v, int width) {
  const int kind = v[0] >> 4;
  if (kind == 0) {
    if (width == 4) return DecText(NewerLowDigits(v), 4);
    return width == 5 || width == 6 ? DecText(NewerMagnitude(v), width) : std::string();
  }
  if (kind == 1) {
    // Width 4 is never stored negative; it reads like the positive form.
    if (width == 4) return DecText(-NewerLowDigits(v), 4);
    return width == 5 || width == 6 ? DecText(-NewerMagnitude(v), width) : std::string();
  }
  std::string_view prefix = kSourcePrefixes[static_cast<std::size_t>(kind)];
  if (kind == 15) prefix = v[0] == 0xF1 ? " F" : v[0] == 0xF2 ? "CV" : "NQ";
  return Join({prefix, HexText(v[1], 2)});
}

}  // namespace

std::string FormatParamText(ParamBytes value, int width, int encoding) {
  if (encoding == kParamOlder) return FormatOlder(value, width);
  if (encoding == kParamNewer) return FormatNewer(value, width);
  return {};
}

std::string ParamSourcePrefix(unsigned kind) {
  if (kind >= kSourcePrefixes.size()) return "  ";
  return std::string(kSourcePrefixes[kind]);
}


}  // namespace qm
