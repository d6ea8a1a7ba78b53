/*
 * Turns the parameter record of a ladder element into LCD glyphs. FormatBlockValueGlyphs checks
 * the number, fetches the record by letter and hands it to that letter's helper, which decodes the
 * bytes to text and writes it at a fixed width. Timers, counters and comparators use the older
 * encoding, registers and analog outputs the newer signed one. An analog output also depends on a
 * data register, which sets its scale and unit.
 */
#include "LadderValueGlyphs.h"

#include "LadderHmiPage.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ParamDecode.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <cstdio>
#include <initializer_list>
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

constexpr std::uint8_t kFirstReferenceByte = 0xA0;

/// The BCD digits of the bytes, each nibble printed as a number: a damaged
/// nibble above 9 takes two characters, and the field shows as many as it holds.
std::string NibbleText(std::initializer_list<std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) text += std::to_string(b >> 4) + std::to_string(b & 0x0F);
  return text;
}

/// A three-byte value of the older encoding: a BCD constant, else a reference
/// as every other reader shows it.
std::string ThreeByteText(std::uint8_t b0, std::uint8_t b1, std::uint8_t x, bool sixDigits) {
  // A four-digit constant leaves out x, while a reference passes all three bytes on: 0x12, 0x34,
  // 0x56 gives 123456 with six digits and 1234 with four.
  if (b0 < kFirstReferenceByte) return sixDigits ? NibbleText({b0, b1, x}) : NibbleText({b0, b1});
  const std::array<std::uint8_t, 3> bytes{b0, b1, x};
  return FormatParamText(bytes, sixDigits ? 6 : 4, kParamOlder);
}

/// A comparator source: four BCD digits of b0 and x, or a reference 0xF1..0xFF
/// whose low nibble is the source kind.
std::string CompareSourceText(std::uint8_t b0, std::uint8_t x) {
  if (b0 < kFirstReferenceByte) return NibbleText({b0, x});
  // 0xA0 to 0xF0 name no source here; the empty text ends up as blanks.
  if (b0 <= 0xF0) return {};
  return ParamSourcePrefix(b0 & 0x0Fu) + Hex2(x);
}

/// A signed value of the newer encoding: a reference's name, or a constant.
struct SignedValue {
  bool reference = false;
  std::string text;  ///< the reference's name
  int value = 0;
};

SignedValue DecodeSigned(std::uint8_t v0, std::uint8_t v1, std::uint8_t v2) {
  const std::array<std::uint8_t, 3> bytes{v0, v1, v2};
  int value = 0;
  if (DecodeParamWithKind(bytes, value, kParamNewer) > 0) return {true, FormatParamText(bytes, 6, kParamNewer), 0};
  return {false, {}, value};
}

std::string Printf(const char* format, int value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

/// The text's glyphs padded with blanks to the width; nothing past it.
void PutText(Out out, int first, std::string_view text, int width) {
  // Each cell of the width is written, so a short text also wipes what stood there before; first +
  // width must stay within the twelve cells.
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
  // The remainder keeps the index inside the seven names: 2 gives TU, 8 wraps to MO.
  const std::size_t w = static_cast<std::size_t>(BcdToDecimal(byte) % 7) * 2;
  PutText(out, first, kNames.substr(w, 2), 2);
}

bool CounterGlyphs(const CLADProgram& p, int n, Record r, int item, Out out) {
  // Below mode 8 there is one preset and item is ignored. Its third byte is r[8], which in
  // three-value mode begins the first preset instead, so items 2 and 3 take their third bytes from
  // r[6] and r[7].
  if (p.m_counterParams.Mode(n) < kValueGlyphsThreeValueMode) {
    PutText(out, 0, ThreeByteText(r[2], r[3], r[8], true), 6);
    return true;
  }
  switch (item) {
    case 1: {
      // The first preset's third byte is looked up in the table's bytes, not through the record;
      // it matters only for a reference, as a four-digit constant drops it.
      const std::uint8_t x = p.m_counterParams.bytes[CounterIntervalThirdAt(n)];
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
    // A constant's upper two digits are in r[6] and its lower two in r[4], so 0x12 and 0x34 there
    // read 1234; item 2 pairs r[7] with r[5] likewise.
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
      // This mode fills eight glyphs, takes nothing from r[6] and leaves the last four glyphs as
      // they were.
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
  // The first of the six cells is kept for the sign: 42 gives a blank and 00042, -42 gives -00042.
  PutText(out, 0, v.reference ? v.text : v.value < 0 ? Printf("%.5d", v.value) : Printf(" %.5d", v.value), 6);
}

void OutputGlyphs(const CLADProgram& p, int n, Record r, Out out) {
  const int mode = LadderAqOutputMode(p, n);
  const bool current = mode == 2 || mode == 4;
  const SignedValue v = DecodeSigned(r[1], r[2], r[3]);
  // A constant of 250 reads 0250 in a voltage mode and 1000 in a current mode, where it is scaled
  // by 4.
  PutText(out, 0, v.reference ? v.text : Printf("%.4d", current ? v.value * 4 : v.value), 4);
  PutText(out, 4, current ? LadderHmiText::kMilliAmpere : LadderHmiText::kVolt, 2);
}

}  // namespace

bool FormatParameterText(const CLADProgram& program, char letter, int number, int item,
                         std::span<int, kLadderValueGlyphs> out) {
  if (!FormatBlockValueGlyphs(program, letter, number, item, out)) return false;
  if (letter == 'O' && item == 2) out[4] = out[5] = PanelGlyph::kBlank;
  return true;
}

int LadderAqOutputMode(const CLADProgram& program, int number) noexcept {
  if (number < 1 || number > 4) return 1;
  // Output 1 reads record 207; a stored 0 to 3 gives mode 1 to 4.
  const int mode = program.m_dataRegisterValues[static_cast<std::size_t>(kAqModeRecordBase + number)][0] + 1;
  return mode >= 1 && mode <= 4 ? mode : 1;
}

bool FormatBlockValueGlyphs(const CLADProgram& program, char letter, int number, int item,
                            std::span<int, kLadderValueGlyphs> out) {
  // Checked first because the records below are fetched by this number. A letter such as 'A' can
  // pass here and still end in the default case, with no value.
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
