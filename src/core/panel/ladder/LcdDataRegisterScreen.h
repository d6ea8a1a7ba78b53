#ifndef QM_CORE_PANEL_LADDER_LCDDATAREGISTERSCREEN_H
#define QM_CORE_PANEL_LADDER_LCDDATAREGISTERSCREEN_H

namespace qm {

class CLADProgram;
class LcdBuffer;

/// The list of the 240 data registers, line i for register i + 1: its name,
/// "=" and the value its parameter gives it (sign cell and five digits, or an
/// operand name). The whole buffer is rewritten; the cursor is not moved.
void RenderDataRegisterScreen(LcdBuffer& lcd, const CLADProgram& program);

/// The list's sub-state while a register's value is being edited.
inline constexpr int kRegisterValueEdit = 1;

/// While the program simulates or is monitored: the running values of the
/// registers on the window's four lines from topLine (columns 5..10), but
/// for the line of a value being edited. No record beyond the 240 registers
/// is read.
void RenderDrLiveValues(LcdBuffer& lcd, const CLADProgram& program, int topLine);

}  // namespace qm

#endif
