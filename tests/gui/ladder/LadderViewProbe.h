#ifndef QM_TESTS_GUI_LADDER_LADDERVIEWPROBE_H
#define QM_TESTS_GUI_LADDER_LADDERVIEWPROBE_H

// A rung to place in a program and what the ladder view paints of it.

#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <gui/ladder/CLADView.h>

#include <QColor>
#include <QImage>

#include <algorithm>

namespace qm::tests {

/// Line `line`: the contact, two line cells, the coil.
inline void PlaceRung(CLADProgram& p, int line, const LadderCell& contact, const LadderCell& coil) {
  const LadderCell hLine = {'-', ' ', ' ', kConnectorNext};
  int column = 0;
  for (const LadderCell& cell : {contact, hLine, hLine, coil}) {
    std::copy(cell.begin(), cell.end(), p.m_grid.begin() + p.LineOffset(line) + 4 * column++);
  }
  p.CollectUsedOperands();
}

/// Where the view paints the coil of the first program row.
inline Rect FirstCoilRect(gui::CLADView& view, const CLADProgram& p) {
  const LadderGeometry geo = LadderGeometry::ForProgram(p, view.ViewState().m_rcView);
  return geo.cellRect({2 * geo.contactCells(), 0});
}

inline QImage GrabViewport(gui::CLADView& view) {
  return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// Pixels of a pen's colour inside a rectangle of an image.
inline int PixelsOf(const QImage& image, const Rect& r, const QColor& colour) {
  int count = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x) {
      if (image.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

}  // namespace qm::tests

#endif
