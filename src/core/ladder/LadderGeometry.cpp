#include "LadderGeometry.h"

#include <core/model/CLADProgram.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kNarrowView = 800;
/// The side table with its buttons ends 180 pixels right of the view's left
/// edge; the line numbers start 60 pixels left of X0, after a small gap.
constexpr int kSideTableWidth = 180;
constexpr int kMinOrigin = kSideTableWidth + 8 + 60;
/// Without the side table the line numbers still need their room.
constexpr int kLineNumberRoom = 8 + 60;
/// Room right of the right rail, enough for a vertical scroll bar that comes
/// after the width was taken (the view's width only ever grows).
constexpr int kRailMargin = 30;

/// Floor division, so that points left of or above the grid never round into it.
int GeometryFloorDiv(int a, int b) noexcept { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

LadderGeometry::LadderGeometry(int viewLeft, int viewWidth, bool fiveContact) noexcept
  : mLeft(viewLeft), mFive(fiveContact) {
  const int f = fiveContact && viewWidth >= kNarrowView ? 1 : 0;
  // Never so far left that the line numbers (60 pixels left of X0) would lie
  // under the I/O side table and its buttons.
  mOriginX = viewLeft + std::max(viewWidth / 3 - viewWidth * f / 12, kMinOrigin);
  // The coil column matters more than the side table: a narrow view drops the
  // table rather than push the coils out of sight.
  const int fitted = viewWidth - ladderWidth() - kRailMargin;
  if (viewWidth > 0 && fitted < kMinOrigin) {
    mSideTable = false;
    mOriginX = viewLeft + std::max(fitted, kLineNumberRoom);
  }
}

LadderGeometry LadderGeometry::ForProgram(const CLADProgram& program, const Rect& view) noexcept {
  return LadderGeometry(view.left, view.width(), program.m_bFiveContact != 0);
}

Rect LadderGeometry::cellRect(const GridCell& cell) const noexcept {
  const int left = mOriginX - 18 + kColumnPitch * cell.column;
  return Rect(left, rowTop(cell.row), mOriginX + 42 + kColumnPitch * cell.column, rowBottom(cell.row));
}

std::optional<GridCell> LadderGeometry::cellAt(Point point, int rowCount) const noexcept {
  const int column = GeometryFloorDiv(point.x - leftRailX(), kColumnPitch);
  const int row = GeometryFloorDiv(point.y - kGridTop, kRowPitch);
  if (column < 0 || column >= displayColumns() || row < 0 || row >= rowCount) return std::nullopt;
  return GridCell{column, row};
}

RowRange LadderGeometry::rowsMeeting(int y0, int y1, int rowCount, int top, int bottom) noexcept {
  // Row r meets the band when 62r + top < y1 and 62r + bottom > y0.
  const int first = std::max(0, GeometryFloorDiv(y0 - bottom, kRowPitch) + 1);
  const int end = std::min(rowCount, GeometryFloorDiv(y1 - top - 1, kRowPitch) + 1);
  return {first, std::max(first, end)};
}

std::vector<Rect> LadderGeometry::programAreas(int rowCount) const {
  // Row by row: a tool over a few rows hides less than one over many.
  std::vector<Rect> areas;
  for (int row = 0; row < std::max(rowCount, 1); ++row) {
    areas.emplace_back(leftRailX(), rowTop(row), functionBoxRight(), rowBottom(row));
  }
  return areas;
}

std::vector<Rect> LadderGeometry::servedAreas(int rowCount, int scrollY, const std::vector<int>& boxRows) const {
  std::vector<Rect> areas;
  if (mSideTable) areas.emplace_back(mLeft, scrollY, mLeft + kSideTableWidth, scrollY + kSideTableBottom);
  for (int row = 0; row < rowCount; ++row) {
    const Rect coil = cellRect({coilColumn(), row});
    const bool box = std::find(boxRows.begin(), boxRows.end(), row) != boxRows.end();
    areas.emplace_back(coil.left, rowTop(row), box ? functionBoxRight() : std::max(coil.right, rightRailX()),
                       rowBottom(row));
  }
  return areas;
}

}  // namespace qm
