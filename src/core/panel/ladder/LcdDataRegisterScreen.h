#ifndef QM_CORE_PANEL_LADDER_LCDDATAREGISTERSCREEN_H
#define QM_CORE_PANEL_LADDER_LCDDATAREGISTERSCREEN_H

namespace qm {

class CLADProgram;
class LcdBuffer;

/// The list of the 240 data registers, line i for register i + 1: its name,
/// "=" and the value its parameter gives it (sign cell and five digits, or an
/// operand name). The whole buffer is rewritten; the cursor is not moved.
void RenderDataRegisterScreen(LcdBuffer& lcd, const CLADProgram& program);

/// While the program simulates or is monitored: the running values of the
/// registers on the window's four lines from topLine (columns 5..10), except
/// on editedLine (a buffer line; -1 for none), whose typed digits stay. No
/// record beyond the 240 registers is read.
void RenderDrLiveValues(LcdBuffer& lcd, const CLADProgram& program, int topLine, int editedLine = -1);

}  // namespace qm

#endif
