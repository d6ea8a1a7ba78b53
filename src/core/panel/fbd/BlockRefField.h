#ifndef QM_CORE_PANEL_FBD_BLOCKREFFIELD_H
#define QM_CORE_PANEL_FBD_BLOCKREFFIELD_H

#include <deque>
#include <optional>
#include <string>

namespace qm {

class LcdBuffer;

/// What the SEL key's field cycle knows of the block shown on the LCD.
struct RefFieldBlock {
  int type = 0;          ///< type code of the block shown
  int timeBase = 0;      ///< a timer's first and second time base
  int timeBase2 = 0;
  int timerMode = 0;
  int rampMode = 1;      ///< an AR block's mode
  int channel = 0;       ///< an AQ block's own number
  int presetBase = -1;   ///< a timer preset's base where the field is not on the timer's own screen
};

/**
 * SEL on a value field of a block parameter screen: the field of width cells
 * (5 or 6) from firstCell goes on to its next form: a constant, the operand
 * forms, the first block of the candidates, and back to the type's default
 * constant. The new cursor cell, or none when the cursor stays.
 */
std::optional<int> EditBlockRefField(LcdBuffer& lcd, const RefFieldBlock& block,
                                     const std::deque<std::string>& candidates,
                                     const std::deque<std::string>& twoTimerNames, int firstCell, int width);

}  // namespace qm

#endif
