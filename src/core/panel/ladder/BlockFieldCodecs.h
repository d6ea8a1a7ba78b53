#ifndef QM_CORE_PANEL_LADDER_BLOCKFIELDCODECS_H
#define QM_CORE_PANEL_LADDER_BLOCKFIELDCODECS_H

// What OK reads back from the glyphs of a panel screen into the bytes of a
// block's parameter record: the encodings the program transfer and the
// simulator read (BCD and hex pairs, the signed five-digit value with its
// operand form, operands with the no-operand form "Low", the error output
// choice, value references and the three-byte value code). Shared by the
// block screens, the run-parameter screen and the HMI/Text fields; pure reads
// of the cells, no program object.

#include <array>
#include <cstdint>
#include <optional>

namespace qm {

class LcdBuffer;

/// The cells of a screen from its first buffer cell: cell r is buffer cell base + r.
class FieldCells final {
public:
  FieldCells(const LcdBuffer& lcd, int base) noexcept : m_lcd(lcd), m_base(base) {}

  int Base() const noexcept { return m_base; }
  int Glyph(int r) const noexcept;
  /// The character the cell shows (GlyphToChar: a blank for no character).
  char Char(int r) const noexcept;
  bool IsDigit(int r) const noexcept;
  /// The digit the cell shows; 0 for a cell showing none.
  int Digit(int r) const noexcept;

private:
  const LcdBuffer& m_lcd;
  int m_base;
};

/// Three bytes of a value code, first byte first.
using ValueCode = std::array<std::uint8_t, 3>;
/// Two bytes of an operand (letter, number) or an output choice (kind, number).
using BytePair = std::array<std::uint8_t, 2>;

/// Where a signed value sits: the sign cell, its five digit cells (a point
/// inside the field moves some of them; -1 is a digit 0 the field does not
/// show), the cell that is blank when the field shows an operand name
/// instead, and the first of that name's four cells.
struct SignedLayout {
  int sign;
  std::array<int, 5> digits;
  int nameTest;
  int name;
};

namespace BlockFieldCodecs {

/// The usual layout: sign cell s, digits s+1..s+5, a name in s+1..s+4.
constexpr SignedLayout SignedAt(int s) noexcept { return {s, {s + 1, s + 2, s + 3, s + 4, s + 5}, s + 5, s + 1}; }

/// The minus glyph of a signed field's sign cell.
inline constexpr int kSignMinus = 138;

/// (first digit << 4) + second digit of two digit cells (a cell showing no digit counts 0).
std::uint8_t BcdPair(const FieldCells& cells, int first, int second) noexcept;
/// The hex number of cells r and r + 1 (a cell showing no hex digit counts 0).
std::uint8_t HexPair(const FieldCells& cells, int r) noexcept;
/// The value code of four cells naming an operand (a leading blank for one-letter
/// kinds) as a value reference, as OperandAddressCode reads it: 0xA0 + digit ("A"),
/// 0xD0 + digit ("V"), 0xB0 + m / 0xE0 + m - 16 (T), 0xC0 + m / 0xF0 + m - 16
/// (C), or 0xA0, the kind code and the number (AT 1 .. NQ 10, F 11, CV 12).
/// None when the cells name no operand.
std::optional<ValueCode> ValueReference(const FieldCells& cells, int first) noexcept;
/// OperandRegisterCode of four cells as two bytes (high, low); none when they name no operand.
std::optional<BytePair> RegisterReference(const FieldCells& cells, int first) noexcept;
/// A signed value: the first digit (+ 0x10 when the sign cell shows the minus)
/// and two BCD pairs; with a blank name-test cell the operand name's register
/// code and 0. None for a name that names no operand.
std::optional<ValueCode> SignedValue(const FieldCells& cells, const SignedLayout& layout) noexcept;
inline std::optional<ValueCode> SignedValue(const FieldCells& cells, int signCell) noexcept {
  return SignedValue(cells, SignedAt(signCell));
}
/// An operand of a letter cell and two hex digits; the no-operand form ("Low",
/// told by the letter cell showing L) as the bytes 'L', 'o'.
BytePair OperandWithLow(const FieldCells& cells, int letterCell) noexcept;
/// The error output of cells r..r+2: "Nop" 0, 0; M and its number 1, n; N 2, n.
BytePair OutputChoice(const FieldCells& cells, int r) noexcept;
/// A value field as one 24-bit code (first byte highest): a constant of width
/// 4 (digits at +0, +1, +3, +4; the point at +2) or 6 as BCD bytes, a value
/// reference of the four cells, else 0 (also for a constant of another width).
int ParamCodeFromCells(const FieldCells& cells, int r, int width) noexcept;
/// The bytes of a 24-bit code, first byte highest.
ValueCode CodeBytes(int code) noexcept;
/// A number 0..65535 as the relay keeps it: v / 10000, then the BCD of the
/// thousands and hundreds, then the BCD of v mod 100.
ValueCode DecimalWord(int v) noexcept;
/// A number 0..255: v / 100, then the BCD of v mod 100.
BytePair DecimalByte(int v) noexcept;

}  // namespace BlockFieldCodecs

}  // namespace qm

#endif
