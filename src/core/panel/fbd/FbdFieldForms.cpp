/*
 * Turns the glyphs of a typed LCD field into a number, a weekday or an operand reference, and
 * wires such a reference to a block's input pin. The number forms are built from single-cell
 * readers that yield nothing for an unsuitable glyph, and that failure passes up to the caller.
 * ReadOperandField merely classifies the text; CanWireOperand then checks the reference against
 * the program, and WireOperand repeats that check before it changes anything.
 */
#include "FbdFieldForms.h"

#include <core/model/CFBDProgram.h>
#include <core/model/Digits.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <string>

namespace qm::FbdFieldForm {

namespace {

constexpr int kBlockOperand = 55;        ///< "B": a block's first output
constexpr int kSecondTimerOperand = 56;  ///< "b": a two-timer block's second output

std::optional<int> DigitOf(int glyph) noexcept {
  // This relies on the ten digit glyphs having consecutive codes.
  if (glyph < PanelGlyph::kDigit0 || glyph > PanelGlyph::kDigit0 + 9) return std::nullopt;
  return glyph - PanelGlyph::kDigit0;
}

std::optional<int> HexOf(int glyph) noexcept {
  const int value = HexDigitValue(GlyphToChar(glyph));
  if (value < 0) return std::nullopt;
  return value;
}

/// The highest channel of an operand type the panel wires; 0 for a block reference.
int LastChannel(int type) noexcept {
  switch (type) {
    case 3:
    case 33: return 8;
    case 37:
    case 38: return 4;
    // Zero makes the range 1..0 empty, so CanWireOperand refuses every type not listed.
    default: return 0;
  }
}

}  // namespace

std::optional<int> Digits(const LcdBuffer& lcd, std::span<const int> cells) noexcept {
  int value = 0;
  for (const int cell : cells) {
    const std::optional<int> digit = DigitOf(lcd.Get(cell));
    if (!digit) return std::nullopt;
    // Cells 0, 1, 2, 5 build up 0, 1, 12, 125. Up to nine cells surely fit an int; no cells at all
    // give 0.
    value = value * 10 + *digit;
  }
  return value;
}

std::optional<int> SignedDigits(const LcdBuffer& lcd, int signCell, std::span<const int> digitCells) noexcept {
  const std::optional<int> magnitude = Digits(lcd, digitCells);
  if (!magnitude) return std::nullopt;
  // Whatever glyph stands in the sign cell, other than a blank, makes the number negative.
  return lcd.Get(signCell) == PanelGlyph::kBlank ? *magnitude : -*magnitude;
}

std::optional<int> HexByte(const LcdBuffer& lcd, int highCell, int lowCell) noexcept {
  const std::optional<int> high = HexOf(lcd.Get(highCell));
  const std::optional<int> low = HexOf(lcd.Get(lowCell));
  if (!high || !low) return std::nullopt;
  // "1F" gives 1 * 16 + 15 = 31.
  return *high * 16 + *low;
}

std::optional<int> HexWord(const LcdBuffer& lcd, int firstCell) noexcept {
  const std::optional<int> high = HexByte(lcd, firstCell, firstCell + 1);
  const std::optional<int> low = HexByte(lcd, firstCell + 2, firstCell + 3);
  if (!high || !low) return std::nullopt;
  return *high * 256 + *low;
}

std::optional<int> WeekdayLetters(const LcdBuffer& lcd, int firstCell) noexcept {
  const char first = GlyphToChar(lcd.Get(firstCell));
  const char second = GlyphToChar(lcd.Get(firstCell + 1));
  switch (first) {
    // The second letter is compared with 'U' alone, so 'S' or 'T' followed by anything else reads
    // as Saturday or Thursday. M, W and F are settled by the first letter.
    case 'S': return second == 'U' ? 0 : 6;
    case 'M': return 1;
    case 'T': return second == 'U' ? 2 : 4;
    case 'W': return 3;
    case 'F': return 5;
    default: return std::nullopt;
  }
}

OperandRef ReadOperandField(const LcdBuffer& lcd, int firstCell) noexcept {
  OperandRef ref;
  const int second = lcd.Get(firstCell + 1);
  if (CFBDProgram::IsSourceLetter(second) != 0) {
    // The short form first: "AT03" is an AT reference although "A" stands first.
    ref.kind = OperandRef::Kind::Short;
    ref.type = CFBDProgram::TypeFromSourceLetter(second);
    // The kind stays set even when the digits are bad, so the caller does not take the field for a
    // number; CanWireOperand refuses the -1.
    ref.number = HexByte(lcd, firstCell + 2, firstCell + 3).value_or(-1);
    return ref;
  }
  const int first = lcd.Get(firstCell);
  if (CFBDProgram::IsSourceLetter(first) != 0) {
    ref.kind = OperandRef::Kind::Block;
    ref.type = CFBDProgram::TypeFromSourceLetter(first);
    const std::array cells{firstCell + 1, firstCell + 2, firstCell + 3};
    ref.number = Digits(lcd, cells).value_or(-1);
  }
  // With no source letter in either cell the reference is still of kind Number, and its number
  // field says nothing about the typed digits.
  return ref;
}

bool CanWireOperand(const CFBDProgram& program, const OperandRef& ref) {
  if (ref.kind == OperandRef::Kind::Number || ref.number < 0) return false;
  if (ref.type == kBlockOperand || ref.type == kSecondTimerOperand) {
    // A reference to a block is sure only when that block has the output it takes.
    return program.BlockReferenceOutput(ref.type, ref.number) >= 0;
  }
  return ref.number >= 1 && ref.number <= LastChannel(ref.type) && program.IsBlockNumberUsed(ref.type, ref.number) != 0;
}

bool WireOperand(CFBDProgram& program, CItemBase& block, int pin, const OperandRef& ref) {
  // Both tests come before SetInputSource, so a refusal leaves the old wiring in place.
  if (!CanWireOperand(program, ref) || program.m_Pins.FindPin(block.m_strName, std::to_string(pin), 0) < 0) return false;
  program.SetInputSource(&block, pin, ref.type, ref.number, {});
  return true;
}

}  // namespace qm::FbdFieldForm
