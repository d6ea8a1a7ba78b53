#ifndef QM_CORE_MODEL_LADOPERANDNOTES_H
#define QM_CORE_MODEL_LADOPERANDNOTES_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CLADProgram;

/**
 * @brief The operand symbols (user comments) of a ladder program as the views,
 *        printing and the element dialogs ask for them, and the empty-line test.
 *
 * Every service builds an operand key text (prefix and the number as two
 * upper-case hex digits) and goes through the program's comment table. Offsets,
 * rows and numbers from program bytes are bounded: outside the grid, a
 * malformed number or an unknown letter gives an empty text.
 */
class LadOperandNotes final {
public:
  /// A 4-byte element record: prefix byte, letter, high and low hex digit.
  using ElementRecord = std::span<const std::uint8_t, 4>;

  LadOperandNotes() = delete;

  /// The symbol of the operand whose letter byte is at a grid offset (byte 0
  /// of a contact cell, byte 1 of a coil cell).
  static std::string CellNote(const CLADProgram& program, int offset);
  /// The symbol of an operand by element type code and index (number - 1).
  static std::string GetOperandNote(const CLADProgram& program, int elemType, int index);
  /// The symbol of an element given by its record.
  static std::string GetElementNote(const CLADProgram& program, ElementRecord record);
  /// Stores a symbol (an empty text removes it). A single-letter element
  /// carries its letter in both first bytes. Nothing happens for a record that
  /// names no comment kind or whose number is no hex number.
  static void SetElementNote(CLADProgram& program, ElementRecord record, std::string_view text);
  /// 1 when a display row is an empty program line; 0 for a comment row, a
  /// line holding anything, or a row outside the program.
  static int IsLineEmpty(const CLADProgram& program, int row);

  /// The number as "%X", with a "0" before a single digit (10 -> "0A").
  static std::string NumberText(int number);
};

}  // namespace qm

#endif
