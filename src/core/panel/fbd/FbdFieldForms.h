#ifndef QM_CORE_PANEL_FBD_FBDFIELDFORMS_H
#define QM_CORE_PANEL_FBD_FBDFIELDFORMS_H

#include <cmath>
#include <optional>
#include <span>
#include <type_traits>

namespace qm {

class CFBDProgram;
class CItemBase;
class LcdBuffer;

/**
 * @brief How a field typed on the FBD panel's LCD reads back: each form of
 *        value once, over the glyph cells the keys left. A form yields nothing
 *        when a cell it reads does not hold what the form needs (a digit cell
 *        without a digit, a hex cell without a hex digit, letters that name no
 *        weekday), so that the caller refuses the field instead of storing a
 *        number made of glyph arithmetic.
 */
namespace FbdFieldForm {

/// The digits of the cells as one decimal number, most significant first.
std::optional<int> Digits(const LcdBuffer& lcd, std::span<const int> cells) noexcept;
/// Five digits after a sign cell: negative unless the sign cell is blank.
std::optional<int> SignedDigits(const LcdBuffer& lcd, int signCell, std::span<const int> digitCells) noexcept;
/// Two hex digit cells as one byte.
std::optional<int> HexByte(const LcdBuffer& lcd, int highCell, int lowCell) noexcept;
/// Four hex digit cells as a 16-bit value.
std::optional<int> HexWord(const LcdBuffer& lcd, int firstCell) noexcept;
/// The weekday "SU".."SA" of two letter cells (0 Sunday .. 6 Saturday).
std::optional<int> WeekdayLetters(const LcdBuffer& lcd, int firstCell) noexcept;

/// A value read back into a block's field: floats as they are, ints rounded.
template <class C, auto M>
void StoreField(CItemBase& block, double value) {
  auto& field = static_cast<C&>(block).*M;
  if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(field)>>) {
    field = static_cast<float>(value);
  } else {
    field = static_cast<int>(std::lround(value));
  }
}

/// What an operand field (first column L of its row) holds.
struct OperandRef {
  enum class Kind { Number, Short, Block };
  Kind kind = Kind::Number;
  int type = 0;    ///< operand type of the source letter: 3 A, 33 V, 37 AT, 38 AQ, 55 B, 56 b
  int number = 0;
};

/**
 * Reads the operand field that starts at the cell: a short reference (source
 * letter in the second cell, two hex digits after it), a block reference
 * (source letter in the first cell, three decimal digits) or, failing both, a
 * number, which the caller reads by its own form. A reference whose digits are
 * no digits reads as a short or block reference of number -1.
 */
OperandRef ReadOperandField(const LcdBuffer& lcd, int firstCell) noexcept;

/// Whether the reference can be wired as it stands: an analog input or V
/// register 1..8, an AT or AQ channel 1..4 (the operand blocks are made when
/// missing), or a block "B%.3d" of the program with the referenced output.
bool CanWireOperand(const CFBDProgram& program, const OperandRef& ref);
/// Wires input pin n of the block to the reference; false, nothing changed,
/// when the reference cannot be wired or the block has no such pin.
bool WireOperand(CFBDProgram& program, CItemBase& block, int pin, const OperandRef& ref);

}  // namespace FbdFieldForm

}  // namespace qm

#endif
