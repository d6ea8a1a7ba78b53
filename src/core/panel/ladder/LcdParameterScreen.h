#ifndef QM_CORE_PANEL_LADDER_LCDPARAMETERSCREEN_H
#define QM_CORE_PANEL_LADDER_LCDPARAMETERSCREEN_H

#include <core/platform/Clock.h>

#include <array>

namespace qm {

class CLADProgram;
class LcdBuffer;

/// One block kind of the PARAMETER item, in the order the keys step through them.
struct ParameterKind {
  char prefix;  ///< a blank for one-letter kinds
  char letter;
  int blocks;   ///< the numbers 1..blocks have a record
};

/// The kind cycle: T, C, R, G, AS, MD, PI, MX, AR, MU; after MU comes T again.
inline constexpr std::array<ParameterKind, 10> kParameterKinds = {{{' ', 'T', 31},
                                                                   {' ', 'C', 31},
                                                                   {' ', 'R', 31},
                                                                   {' ', 'G', 31},
                                                                   {'A', 'S', 31},
                                                                   {'M', 'D', 31},
                                                                   {'P', 'I', 15},
                                                                   {'M', 'X', 15},
                                                                   {'A', 'R', 15},
                                                                   {'M', 'U', 15}}};

/// The index of the kind step places away in the cycle (negative steps go back).
int StepParameterKind(int index, int step) noexcept;

/// Writes the twelve glyphs of the no-parameter notice into cells cell..cell + 11.
void WriteNoParameterNotice(LcdBuffer& lcd, int cell);

/**
 * Draws the PARAMETER screen of one block into cells 0..63: its parameters,
 * or its run-time values while the program simulates or is monitored; now is
 * the clock the run-time clock screen shows. A two-page kind turns the page
 * each call (cell 63 holds the page shown). The timer and the clock put the
 * cursor on the kind letter; nothing repaints and the cursor glyph is not
 * stored (the caller does both). A number outside the kind's table shows the
 * header only.
 */
void RenderRunParameterScreen(LcdBuffer& lcd, CLADProgram& program, const LocalDateTime& now, char prefix,
                              char letter, int number);

}  // namespace qm

#endif
