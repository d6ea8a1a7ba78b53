#ifndef QM_CORE_MODEL_OPERANDCODES_H
#define QM_CORE_MODEL_OPERANDCODES_H

// Operand texts as relays carry them (four characters: "T0A0", "DR1F", "0100")
// and the codes the ladder parameter records store, in both directions. All are
// pure functions of their arguments.

#include <span>
#include <string>

namespace qm {

/// The three bytes of a type 1 parameter, first byte highest (0xA0 + kind,
/// short references, or a constant), or t0 x 1000 + t1 x 100 + t2 x 10 + t3 of
/// an unrecognised text. A text starting with a blank is first moved one place
/// left in place (a right-aligned one-letter operand).
int OperandAddressCode(std::span<char, 4> text) noexcept;

/// Kind code x 256 + number of a comparator input, or -1 for an unrecognised
/// text. Moves a leading blank like OperandAddressCode.
int OperandSlotCode(std::span<char, 4> text) noexcept;

/// First byte x 256 + number of a type 2 reference, or -1 for an unrecognised
/// text. Moves a leading blank like OperandAddressCode.
int OperandRegisterCode(std::span<char, 4> text) noexcept;

/// Relay operand text of a type 1 parameter (p0 first byte, p1 kind, p2 number);
/// "0000" when it is no reference.
std::string OperandNameFromCode(int p0, int p1, int p2);

/// Relay operand text of a reference in slot-code kinds (see OperandSlotCode);
/// kind 15 is F, CV or NQ by the third byte.
std::string OperandNameFromTypeIndex(int kind, int number, int third);

/// Relay operand text of an element type code and number; "0000" for a type the
/// relay does not name this way.
std::string FormatOperandCode(int elemType, int number);

/// Two hex characters to a value: HexDigitValue(high) x 16 + HexDigitValue(low);
/// negative when a character is not a hex digit.
int HexByteFromChars(char high, char low) noexcept;

/// Element type code of the two letters of a network I/O entry read back from
/// a relay: blank and letter, or two letters; each kind FormatOperandCode names
/// comes back as itself, other letters as M (blank-led) or T.
int OperandKindFromLetters(char c0, char c1) noexcept;

}  // namespace qm

#endif
