#ifndef QM_CORE_PANEL_LADDER_LCDLADDERSTEPS_H
#define QM_CORE_PANEL_LADDER_LCDLADDERSTEPS_H

namespace qm {

class LcdBuffer;

/**
 * @brief What Up and Down change in a cell of the LCD ladder opened with SEL:
 *        the contact letter, the coil's kind and output prefix, and the digits
 *        of an element's number. They work on the glyphs only; OK writes them
 *        into the program.
 *
 * Rings and digit limits are tables by letter (contacts) or kind (coils) and
 * generation; the model's bits 0x20 (I/O link, MU) and 0x04 (PWM) take kinds
 * out of the coil ring. Up is `up` true, Down false; Down steps forward.
 */
namespace LcdLadderSteps {

/// The glyph of the coil prefix of a normal, set, reset and pulse coil.
inline constexpr int kNormalPrefix = 771;
inline constexpr int kSetPrefix = 496;
inline constexpr int kResetPrefix = 497;
inline constexpr int kPulsePrefix = 327;

struct Generation {
  bool current = true;  ///< QM3
  int modelCode = 0;    ///< bits 0x20 and 0x04 name the model's extra blocks
};

/// The contact letter at cell (its digits follow): the next or previous letter
/// of the generation's ring, small letters along the same ring; the number
/// becomes 01, or two dashes for D. A letter off the ring keeps its glyph.
void StepContactLetter(LcdBuffer& lcd, int cell, bool up, bool currentGeneration);
/// The prefix of the coil whose group starts at first: a timer toggles normal
/// and pulse, Q and M step normal, set, reset, pulse; others keep theirs.
void StepCoilPrefix(LcdBuffer& lcd, int first, bool up);
/// The coil kind of the coil group at first along the generation's ring
/// (number 01); a letter off the ring keeps its glyph, a blank letter too.
void StepCoilKind(LcdBuffer& lcd, int first, bool up, const Generation& generation);
/// A number digit of a contact (slot 1 or 2 of columns 0..11) or of a coil
/// (columns 14 and 15) at cell, within the range of its letter or kind.
void StepNumberDigit(LcdBuffer& lcd, int cell, bool up, bool currentGeneration);

}  // namespace LcdLadderSteps

}  // namespace qm

#endif
