#ifndef QM_CORE_LADDER_LADDERGRIDPAINTER_H
#define QM_CORE_LADDER_LADDERGRIDPAINTER_H

#include "LadderGeometry.h"
#include "LadderPaintInput.h"
#include "LadderPaintStyle.h"

namespace qm {

class DrawContext;

/**
 * @brief Paints a ladder program outside panel mode, in either contact layout:
 *        background, power rails, dotted grid, header labels and the cursor
 *        operand, the I/O side table, line numbers, the elements, the function
 *        boxes and the header strip with capacity and PC mode.
 *
 * The geometry comes from the view's widest client rectangle and the program's
 * 5-contact flag. Rows are painted only as far as they meet the visible area,
 * so a paint costs what the window shows, not what the program holds; the
 * rails and column lines are drawn whole. The header texts stay at the top of
 * the window (y = scroll.y).
 */
class LadderGridPainter final {
public:
  // Constructors
  LadderGridPainter(DrawContext& dc, const LadderPaintInput& input) noexcept;
  LadderGridPainter(const LadderGridPainter&) = delete;
  LadderGridPainter& operator=(const LadderGridPainter&) = delete;

  // General methods
  /// Paints everything; the result tells where the side-table buttons go.
  LadderPaintResult Paint();

private:
  // Methods
  void FillBackground();
  void DrawRailsAndGrid();
  void DrawHeaderLabels();
  void DrawCursorOperand();
  void DrawSideTable(LadderPaintResult& result);
  void PlaceSideButtons(LadderPaintResult& result) const;
  void DrawLineNumbers();
  void DrawHeaderStrip();
  /// One side-table line with a fixed advance of nine pixels per character.
  void DrawFixedPitch(Point at, std::string_view text);

  // Data
  DrawContext& mDc;
  const LadderPaintInput& mIn;
  LadderGeometry mGeo;
  int mRows;
  RowRange mVisibleRows;
  LadderFonts mFonts;
};

}  // namespace qm

#endif
