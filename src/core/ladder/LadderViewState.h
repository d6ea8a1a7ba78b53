#ifndef QM_CORE_LADDER_LADDERVIEWSTATE_H
#define QM_CORE_LADDER_LADDERVIEWSTATE_H

#include <core/model/HeapArray.h>
#include <core/model/LadderLayout.h>
#include <core/platform/DrawContext.h>

#include <optional>

#include "LadderGeometry.h"

namespace qm {

/**
 * @brief The ladder view's own state that painting and the handlers read: the
 *        widest client rectangle seen, the cursor and mark flags, the marked
 *        line range and the display switches. It holds no program data.
 *
 * Field names are those of the view, so the view and its painters read alike.
 */
struct LadderViewState {
  // Constructors
  /// Every switch on, the cursor in column 0 of row 0, no marked range.
  LadderViewState();

  // General methods
  /// Follows a client area that has become wider; true when m_rcView changed.
  bool WidenTo(const Rect& client) noexcept;
  /// Follows a wider client area, and a narrower one only where the widest
  /// would leave the coil column past the client's right edge (the narrow
  /// layout then gives up the side table first); true when m_rcView changed.
  bool FitTo(const Rect& client, bool fiveContact) noexcept;
  /// The cursor cell: the last set flag met when the columns 0..10 are scanned
  /// in order and, within each, the rows 0..rowCount - 1; none when no flag is set.
  std::optional<GridCell> CursorCell(int rowCount) const noexcept;
  /// Clears every flag and sets one cell (ignored outside the flags).
  void SetSingleMark(const GridCell& cell) noexcept;
  bool IsMarked(int column, int row) const noexcept;

  // Data
  Rect m_rcView;
  /// Cursor and mark flags by display row, then display column (1 = marked).
  HeapArray<std::array<int, kCursorColumns>, kMaxDisplayRows> m_Marks;
  int m_bShowIO = 1;
  int m_bShowCapacity = 1;
  int m_bShowNames = 1;
  int m_bShowSymbols = 1;
  int m_bShowFunction = 1;
  int m_bMarkStartSet = 0;
  int m_bMarkEndSet = 0;
  int m_nMarkStart = -1;
  int m_nMarkEnd = -1;
};

/// The scroll extent of the view: a width of 1150, or the view's width minus 10
/// from 1150 on; a height of 62 per display row in use plus 20.
Size LadderScrollSize(int viewWidth, int rowsInUse) noexcept;

}  // namespace qm

#endif
