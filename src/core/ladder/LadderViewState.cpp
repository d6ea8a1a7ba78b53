/*
 * Keeps the ladder view's followed client rectangle and its cursor and mark flags, and computes
 * the scroll extent. The flags are stored by row and then column, while cells are passed column
 * first, so each access here swaps the two.
 */
#include "LadderViewState.h"

namespace qm {

namespace {

constexpr int kMinScrollWidth = 1150;
constexpr int kScrollWidthMargin = 10;

bool InFlags(int column, int row) noexcept {
  return column >= 0 && column < kCursorColumns && row >= 0 && row < kMaxDisplayRows;
}

}  // namespace

LadderViewState::LadderViewState() { m_Marks[0][0] = 1; }

bool LadderViewState::WidenTo(const Rect& client) noexcept {
  if (client.width() <= m_rcView.width()) return false;
  m_rcView = client;
  return true;
}

bool LadderViewState::FitTo(const Rect& client, bool fiveContact) noexcept {
  if (WidenTo(client)) return true;
  if (client.width() <= 0 || client.width() == m_rcView.width()) return false;
  // The widest origin stays while the coils remain in the window.
  const LadderGeometry widest(m_rcView.left, m_rcView.width(), fiveContact);
  // A narrower client is taken over only if the right rail, laid out for the old width, would lie
  // on or past the new right edge.
  if (widest.rightRailX() < client.left + client.width()) return false;
  m_rcView = client;
  return true;
}

std::optional<GridCell> LadderViewState::CursorCell(int rowCount) const noexcept {
  std::optional<GridCell> cursor;
  const int rows = rowCount < kMaxDisplayRows ? rowCount : kMaxDisplayRows;
  for (int column = 0; column < kCursorColumns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (m_Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0) {
        // The scan goes on after a hit, so with flags at column 2, row 5 and column 3, row 0 the
        // result is column 3, row 0.
        cursor = GridCell{column, row};
      }
    }
  }
  return cursor;
}

void LadderViewState::SetSingleMark(const GridCell& cell) noexcept {
  m_Marks.fill({});
  if (InFlags(cell.column, cell.row)) {
    m_Marks[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = 1;
  }
}

bool LadderViewState::IsMarked(int column, int row) const noexcept {
  return InFlags(column, row) &&
         m_Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0;
}

Size LadderScrollSize(int viewWidth, int rowsInUse) noexcept {
  // The margin applies only from the minimum on: 1149 gives 1150, 1150 gives 1140.
  const int width = viewWidth >= kMinScrollWidth ? viewWidth - kScrollWidthMargin : kMinScrollWidth;
  return {width, rowsInUse * LadderGeometry::kRowPitch + LadderGeometry::kGridTop};
}

}  // namespace qm
