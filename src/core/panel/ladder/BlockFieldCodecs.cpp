/*
 * Turns the glyphs of a panel screen into record bytes. All reads go through FieldCells, which
 * adds the screen's base to a relative cell; the codecs then pack digits as BCD or hex, or pass
 * four characters to the operand tables. A cell without a digit quietly counts as 0, while a name
 * that is no operand gives an empty result or, in ParamCodeFromCells, 0.
 */
#include "BlockFieldCodecs.h"

#include <core/model/Digits.h>
#include <core/model/OperandCodes.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {

int FieldCells::Glyph(int r) const noexcept { return m_lcd.Get(m_base + r); }
char FieldCells::Char(int r) const noexcept { return GlyphToChar(Glyph(r)); }
bool FieldCells::IsDigit(int r) const noexcept {
  const int g = Glyph(r);
  return g >= PanelGlyph::kDigit0 && g <= PanelGlyph::kDigit0 + 9;
}
// The 0 for a non-digit looks like a real 0, so a caller that must tell them apart asks IsDigit
// first.
int FieldCells::Digit(int r) const noexcept { return IsDigit(r) ? Glyph(r) - PanelGlyph::kDigit0 : 0; }

namespace BlockFieldCodecs {

namespace {

std::uint8_t Byte(int v) noexcept { return static_cast<std::uint8_t>(v & 0xFF); }
// Packs the two lowest decimal digits and drops higher ones: 147 gives 0x47. Callers pass numbers
// already clamped to 0 or more.
int Bcd(int v) noexcept { return (v / 10 % 10) << 4 | v % 10; }

std::array<char, 4> Four(const FieldCells& cells, int first) noexcept {
  return {cells.Char(first), cells.Char(first + 1), cells.Char(first + 2), cells.Char(first + 3)};
}

}  // namespace

std::uint8_t BcdPair(const FieldCells& cells, int first, int second) noexcept {
  return Byte(cells.Digit(first) << 4 | cells.Digit(second));
}

std::uint8_t HexPair(const FieldCells& cells, int r) noexcept {
  // A negative digit value, meaning no hex digit, is raised to 0 so that it cannot spoil the other
  // digit: "A5" gives 165, "A" and a blank 160.
  return Byte(std::max(HexDigitValue(cells.Char(r)), 0) * 16 + std::max(HexDigitValue(cells.Char(r + 1)), 0));
}

std::optional<ValueCode> ValueReference(const FieldCells& cells, int first) noexcept {
  std::array<char, 4> text = Four(cells, first);
  // The slot code tells a known operand; the address code reads the text again.
  std::array<char, 4> copy = text;
  if (OperandSlotCode(copy) < 0) return std::nullopt;
  return CodeBytes(OperandAddressCode(text));
}

std::optional<BytePair> RegisterReference(const FieldCells& cells, int first) noexcept {
  std::array<char, 4> text = Four(cells, first);
  const int code = OperandRegisterCode(text);
  if (code < 0) return std::nullopt;
  return BytePair{Byte(code >> 8), Byte(code)};
}

std::optional<ValueCode> SignedValue(const FieldCells& cells, const SignedLayout& layout) noexcept {
  // In the usual layout this is the fifth digit's cell, which a four-character name leaves blank;
  // a number must therefore fill its last digit.
  if (cells.Glyph(layout.nameTest) == PanelGlyph::kBlank) {
    const std::optional<BytePair> name = RegisterReference(cells, layout.name);
    if (!name) return std::nullopt;
    return ValueCode{(*name)[0], (*name)[1], 0};
  }
  const auto digit = [&](std::size_t i) { return layout.digits[i] < 0 ? 0 : cells.Digit(layout.digits[i]); };
  const bool negative = layout.sign >= 0 && cells.Glyph(layout.sign) == kSignMinus;
  // The minus is bit 0x10 of the first byte, above the leading digit: -12345 gives 0x11, 0x23,
  // 0x45.
  return ValueCode{Byte(digit(0) + (negative ? 0x10 : 0)), Byte(digit(1) << 4 | digit(2)),
                   Byte(digit(3) << 4 | digit(4))};
}

BytePair OperandWithLow(const FieldCells& cells, int letterCell) noexcept {
  if (cells.Char(letterCell) == 'L') return {'L', 'o'};
  return {static_cast<std::uint8_t>(cells.Char(letterCell)), HexPair(cells, letterCell + 1)};
}

BytePair OutputChoice(const FieldCells& cells, int r) noexcept {
  // The 'o' of "Nop" is tested first, since its N would otherwise pass for an N output. "N1F"
  // gives 2, 0x1F.
  if (cells.Char(r + 1) == 'o') return {0, 0};
  return {Byte(cells.Char(r) == 'M' ? 1 : 2), HexPair(cells, r + 1)};
}

int ParamCodeFromCells(const FieldCells& cells, int r, int width) noexcept {
  if (cells.IsDigit(r)) {
    // Cell r + 2 holds the point and is skipped; the low byte stays 0, so "12.34" gives 0x123400.
    if (width == 4) return (BcdPair(cells, r, r + 1) << 16) | (BcdPair(cells, r + 3, r + 4) << 8);
    if (width == 6) return (BcdPair(cells, r, r + 1) << 16) | (BcdPair(cells, r + 2, r + 3) << 8) | BcdPair(cells, r + 4, r + 5);
    return 0;
  }
  const std::optional<ValueCode> reference = ValueReference(cells, r);
  return reference ? (*reference)[0] << 16 | (*reference)[1] << 8 | (*reference)[2] : 0;
}

ValueCode CodeBytes(int code) noexcept { return {Byte(code >> 16), Byte(code >> 8), Byte(code)}; }

ValueCode DecimalWord(int v) noexcept {
  // Clamping keeps the first byte a single digit 0..6: 70000 becomes 65535, stored as 6, 0x55,
  // 0x35.
  v = std::clamp(v, 0, 65535);
  return {Byte(v / 10000), Byte(Bcd(v / 100 % 100)), Byte(Bcd(v % 100))};
}

BytePair DecimalByte(int v) noexcept {
  // 207 gives 2, 0x07; anything above 255 is stored as 2, 0x55.
  v = std::clamp(v, 0, 255);
  return {Byte(v / 100), Byte(Bcd(v % 100))};
}

}  // namespace BlockFieldCodecs

}  // namespace qm
