/*
 * Works out page numbers and gathers a program's value tables and page grid for one paint.
 */
#include "FbdPaintInput.h"

#include <core/model/CFBDProgram.h>

#include <algorithm>

namespace qm {

int FbdPaintInput::PageOf(Point p) const noexcept {
  // Pages run down a column first: with 3 page rows, column 1 and row 2 (both from 0) give 1 x 3 +
  // 2 + 1 = 6.
  return (p.x / g_nPageCellWidth) * pageRows + (p.y / g_nPageCellHeight) + 1;
}

FbdPaintInput FbdPaintInput::ForProgram(const CFBDProgram& program, FbdPaintTarget target,
                                        Point origin, Point scroll, float zoom) {
  FbdPaintInput input;
  input.target = target;
  input.origin = origin;
  input.scroll = scroll;
  input.zoom = zoom;
  // A damaged file's page count is held to what a diagram can have.
  input.pageRows = std::clamp(program.m_nPageRows, 1, 8);
  input.showRunValues = program.m_bShowRunValues != 0;
  // The tables are not copied, so the program must outlive this input.
  input.analogIn = program.m_afSimAnalog;
  input.analogGain = program.m_anAnalogGain;
  input.analogOffset = program.m_anAnalogOffset;
  input.atValue = program.m_anAtValue;
  input.aqValue = program.m_anAqValue;
  input.nqValue = program.m_anNqValue;
  return input;
}

}  // namespace qm
