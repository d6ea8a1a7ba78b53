#ifndef QM_CORE_LADDER_ELEMENTLETTERS_H
#define QM_CORE_LADDER_ELEMENTLETTERS_H

// Conversions between the letters of a ladder cell and element type codes, used
// by the painters, the mouse and key handlers and the other subsystems.
// HexCharToValue and BcdToDecimal live with the model (core/model/ViewDigits.h).

namespace qm {

/// Element type code (ElemType) of a coil cell from its prefix and letter bytes;
/// -1 when the letter names no coil element. The prefix matters for G, R, S and
/// V only (LG, AR, DR, AS, MV, CV).
int ElementTypeFromLetters(char prefix, char letter) noexcept;

/// '0' + v for 0..9, otherwise the character v + 55 ('A' for 10, 'Z' for 35).
char NibbleToHexChar(int value) noexcept;

}  // namespace qm

#endif
