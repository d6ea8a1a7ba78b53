#ifndef QM_CORE_PANEL_FBD_FBDDATAREGISTERLIST_H
#define QM_CORE_PANEL_FBD_FBDDATAREGISTERLIST_H

namespace qm {

class CFBDProgram;
class LcdBuffer;

/// The FBD view's list of the 240 data registers, line i for register i + 1:
/// "DRnn", "=", then the value column (columns 5..10): five zeros, the DR
/// block's set value, or the operand its second input is wired to. Blanks
/// lines 0..249 first; a DR block numbered outside 1..240 draws nothing.
void RenderDataRegisterList(LcdBuffer& lcd, const CFBDProgram& program);

/// Line `line` (0..239) of that list drawn again alone, every cell of it.
void RenderDataRegisterLine(LcdBuffer& lcd, const CFBDProgram& program, int line);

/// While the program runs: the live values of the four registers shown from
/// topLine (lines 0..239 only); registers up to 200 from their DR blocks
/// (a register without one keeps its text), 201..240 from the system registers.
/// The line typedLine (-1: none), whose value the keys are typing, keeps it.
void RefreshDataRegisterValues(LcdBuffer& lcd, const CFBDProgram& program, int topLine, int typedLine = -1);

}  // namespace qm

#endif
