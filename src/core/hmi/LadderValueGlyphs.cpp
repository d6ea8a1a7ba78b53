#include "LadderValueGlyphs.h"

#include "LadderHmiPage.h"

#include <core/model/CLADProgram.h>
#include <core/model/ViewDigits.h>
#include <core/panel/PanelGlyphs.h>
#include <core/sim/CharToGlyph.h>

#include <array>
#include <cstdio>
#include <string>

namespace qm {
namespace {

constexpr int kValueGlyphsThreeValueMode = 8;
/// Data register 207 + n (record 206 + n) holds analog output n's kind.
constexpr int kAqModeRecordBase = 206;

using Record = std::span<const std::uint8_t>;
using Out = std::span<int, kLadderValueGlyphs>;

std::string Hex2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2X", value & 0xFF);
  return text;
}

/// Each nibble with "%d": a nibble above 9 gives two characters.
std::string Nibbles(std::initializer_list<std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) text += std::to_string(b >> 4) + std::to_string(b & 15);
  return text;
}

/// The older three-byte encoding: a BCD constant of the digits' bytes, a long
/// reference (0xA0, kind, x) or a short one by b0's high nibble.
std::string ThreeByteText(std::uint8_t b0, std::uint8_t b1, std::uint8_t x, bool sixDigits) {
  if (b0 < 0xA0) return sixDigits ? Nibbles({b0, b1, x}) : Nibbles({b0, b1});
  if (b0 == 0xA0) {
    static constexpr std::array<const char*, 8> kKinds = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    return b1 >= 1 && b1 <= 8 ? kKinds[b1 - 1u] + Hex2(x) : std::string();
  }
  static constexpr std::array<const char*, 6> kShort = {" A", " T", " C", " V", " T1", " C1"};
  const int low = b0 & 15;
  const std::size_t kind = (b0 >> 4) - 0xAu;
  return kind < 4 ? kShort[kind] + Hex2(low) : kShort[kind] + Hex2(low).substr(1);
}

/// A comparator source: four BCD digits of b0 and x, or a reference 0xF1..0xFF.
std::string CompareSourceText(std::uint8_t b0, std::uint8_t x) {
  if (b0 < 0xA0) return Nibbles({b0, x});
  if (b0 <= 0xF0) return {};
  static constexpr std::array<const char*, 15> kPrefixes = {" F", " V", " A", " T", " C", "AT", "AQ", "DR",
                                                            "AS", "MD", "PI", "MX", "AR", "NI", "NQ"};
  return kPrefixes[b0 - 0xF1u] + Hex2(x);
}

/// The newer signed encoding: a reference by v0's high nibble, else a signed
/// constant of v0's low nibble and two BCD bytes.
struct SignedValue {
  bool reference = false;
  std::string text;  ///< the reference's name
  int value = 0;
};

SignedValue DecodeSigned(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2) {
  static constexpr std::array<const char*, 12> kPrefixes = {" V", " A", " T", " C", "AT", "AQ",
                                                            "DR", "AS", "MD", "PI", "MX", "AR"};
  if ((v0 & 15) == 0 && v0 >= 0x20 && v0 <= 0xD0) return {true, kPrefixes[(v0 >> 4) - 2u] + Hex2(v1), 0};
  const int v = (v0 & 15) * 10000 + BcdToDecimal(v1) * 100 + BcdToDecimal(v2);
  return {false, {}, (v0 >> 4) == 1 ? -v : v};
}

std::string Printf(const char* format, int value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

/// The text's glyphs padded with blanks to the width; nothing past it.
void PutText(Out out, int first, std::string_view text, int width) {
  for (int k = 0; k < width; ++k) {
    const std::size_t at = static_cast<std::size_t>(k);
    out[static_cast<std::size_t>(first + k)] = at < text.size() ? CharToGlyph(text[at]) : PanelGlyph::kBlank;
  }
}

void PutPair(Out out, int first, std::uint8_t bcd) {
  const int v = BcdToDecimal(bcd);
  out[static_cast<std::size_t>(first)] = PanelGlyph::kDigit0 + v / 10 % 10;
  out[static_cast<std::size_t>(first) + 1] = PanelGlyph::kDigit0 + v % 10;
}

void PutWeekday(Out out, int first, std::uint8_t byte) {
  static constexpr std::string_view kNames = "SUMOTUWETHFRSA";
  const std::size_t w = static_cast<std::size_t>(BcdToDecimal(byte) % 7) * 2;
  PutText(out, first, kNames.substr(w, 2), 2);
}

bool CounterGlyphs(const CLADProgram& p, int n, Record r, int item, Out out) {
  if (p.m_counterParams.Mode(n) < kValueGlyphsThreeValueMode) {
    PutText(out, 0, ThreeByteText(r[2], r[3], r[8], true), 6);
    return true;
  }
  switch (item) {
    case 1: {
      const std::uint8_t x = p.m_counterParams.bytes[CLADProgram::kCounterThirdPresetBase + static_cast<std::size_t>(n)];
      PutText(out, 0, ThreeByteText(r[8], r[9], x, false), 4);
      return true;
    }
    case 2: PutText(out, 0, ThreeByteText(r[2], r[3], r[6], true), 6); return true;
    case 3: PutText(out, 0, ThreeByteText(r[4], r[5], r[7], true), 6); return true;
    default: return false;
  }
}

bool CompareGlyphs(Record r, int item, Out out) {
  switch (item) {
    case 1: PutText(out, 0, CompareSourceText(r[6], r[4]), 4); return true;
    case 2: PutText(out, 0, CompareSourceText(r[7], r[5]), 4); return true;
    case 3: PutText(out, 0, ThreeByteText(r[2], r[3], r[8], false), 4); return true;
    default: return false;
  }
}

bool ClockGlyphs(Record r, Out out) {
  switch (r[1] >> 4) {
    case 1:
    case 2:
      PutWeekday(out, 0, r[2]);
      PutWeekday(out, 2, r[3]);
      for (int k = 4; k <= 7; ++k) PutPair(out, 2 * k - 4, r[static_cast<std::size_t>(k)]);
      return true;
    case 3:
      for (int k = 2; k <= 7; ++k) PutPair(out, 2 * k - 4, r[static_cast<std::size_t>(k)]);
      return true;
    case 4:
      PutWeekday(out, 0, r[3]);
      PutPair(out, 2, r[4]);
      PutPair(out, 4, r[5]);
      PutPair(out, 6, r[7]);
      return true;
    default: return false;
  }
}

void RegisterGlyphs(Record r, Out out) {
  const SignedValue v = DecodeSigned(r[1], r[2], r[3]);
  PutText(out, 0, v.reference ? v.text : v.value < 0 ? Printf("%.5d", v.value) : Printf(" %.5d", v.value), 6);
}

void OutputGlyphs(const CLADProgram& p, int n, Record r, Out out) {
  const int mode = LadderAqOutputMode(p, n);
  const bool current = mode == 2 || mode == 4;
  const SignedValue v = DecodeSigned(r[1], r[2], r[3]);
  PutText(out, 0, v.reference ? v.text : Printf("%.4d", current ? v.value * 4 : v.value), 4);
  PutText(out, 4, current ? LadderHmiText::kMilliAmpere : LadderHmiText::kVolt, 2);
}

}  // namespace

int LadderAqOutputMode(const CLADProgram& program, int number) noexcept {
  if (number < 1 || number > 4) return 1;
  const int mode = program.m_dataRegisterValues[static_cast<std::size_t>(kAqModeRecordBase + number)][0] + 1;
  return mode >= 1 && mode <= 4 ? mode : 1;
}

bool FormatBlockValueGlyphs(const CLADProgram& program, char letter, int number, int item,
                            std::span<int, kLadderValueGlyphs> out) {
  if (!LadderHmiNumberValid(letter, number)) return false;
  switch (letter) {
    case 'T': {
      const Record r = program.m_timerParams.Record(number);
      PutText(out, 0, ThreeByteText(r[2], r[3], r[6], false), 4);
      return true;
    }
    case 'C': return CounterGlyphs(program, number, program.m_counterParams.Record(number), item, out);
    case 'G': return CompareGlyphs(program.m_compareParams.Record(number), item, out);
    case 'R': return ClockGlyphs(program.m_rtcParams.Record(number), out);
    case 'D': RegisterGlyphs(program.m_drParams.Record(number), out); return true;
    case 'O': OutputGlyphs(program, number, program.m_aqParams.Record(number), out); return true;
    default: return false;
  }
}

}  // namespace qm
