#ifndef QM_CORE_PANEL_LADDER_LCDLIVEBLOCKVALUES_H
#define QM_CORE_PANEL_LADDER_LCDLIVEBLOCKVALUES_H

namespace qm {

class CLADProgram;
class LcdBuffer;

inline constexpr int kPidElementType = 22;
inline constexpr int kRampElementType = 24;

/// The block number a screen shows as two hex digits from a cell; -1 when
/// either is not a hex digit.
int ReadHexNumber(const LcdBuffer& lcd, int cell);

/**
 * Turns the page of an open PID (type 22) or ramp (type 24) block screen and
 * rewrites its value columns (4..10 of the four lines) from the parameters or,
 * while running, from the run-time values; the window starts at cell base.
 * Puts the cursor on the first value glyph of line 3 (within the window). Any
 * other type, or a number on the screen that is not a block's, changes nothing.
 */
void RenderLcdLiveBlockValues(LcdBuffer& lcd, CLADProgram& program, int base, int elementType);

/// Keeps the page of an open two-page block screen while its values are
/// redrawn (a repaint, the simulator or the monitor switched).
void RefreshLcdLiveBlockValues(LcdBuffer& lcd, CLADProgram& program, int base, int elementType);

}  // namespace qm

#endif
