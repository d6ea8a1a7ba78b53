#ifndef QM_CORE_LADDER_LADDERGEOMETRY_H
#define QM_CORE_LADDER_LADDERGEOMETRY_H

#include <core/platform/DrawContext.h>

#include <optional>
#include <vector>

namespace qm {

class CLADProgram;

/// A cell of the ladder view: display column (even contacts, odd link columns,
/// the last the coil) and display row (comment rows counted).
struct GridCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

/// A half-open range of display rows.
struct RowRange {
  int first = 0;
  int end = 0;
  bool isEmpty() const noexcept { return end <= first; }
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

/**
 * @brief Where the ladder grid lies in the view's document coordinates, for one
 *        view width and contact layout; shared by the painters and the mouse
 *        and key handlers.
 *
 * Display rows are 62 pixels high from y = 20; display columns 62 pixels wide
 * from the left rail at X0 - 20. X0 = left + W/3 - W/12 in the 5-contact
 * layout (left + W/3 below 800 pixels), left + W/3 in the 3-contact layout,
 * but at least left + 248, so that the line numbers clear the I/O side table.
 * A view too narrow for both the side table and the coil column gives the
 * table up: X0 moves left until the right rail is in the view.
 */
class LadderGeometry final {
public:
  // Constants
  static constexpr int kRowPitch = 62;
  static constexpr int kColumnPitch = 62;
  static constexpr int kGridTop = 20;
  /// Contact symbols repeat every two columns.
  static constexpr int kContactPitch = 2 * kColumnPitch;
  /// Function boxes of the 5-contact layout stand this much further right.
  static constexpr int kFiveContactShift = 248;
  /// Function boxes and their names end this far right of X0 (and the shift).
  static constexpr int kFunctionBoxReach = 600;
  /// The side table, its "More..." button included, ends this far down the view.
  static constexpr int kSideTableBottom = 531;

  // Constructors
  LadderGeometry(int viewLeft, int viewWidth, bool fiveContact) noexcept;
  /// The geometry of a program's layout in a view of the given client rectangle.
  static LadderGeometry ForProgram(const CLADProgram& program, const Rect& view) noexcept;

  // Getters
  bool isFiveContact() const noexcept { return mFive; }
  int viewLeft() const noexcept { return mLeft; }
  /// X0, the origin every offset of the painters is taken from.
  int originX() const noexcept { return mOriginX; }
  /// Whether the I/O side table has room left of the grid.
  bool sideTableShown() const noexcept { return mSideTable; }
  int contactCells() const noexcept { return mFive ? 5 : 3; }
  int displayColumns() const noexcept { return mFive ? 11 : 7; }
  int coilColumn() const noexcept { return displayColumns() - 1; }
  /// Bytes of one program line in the grid.
  int bytesPerLine() const noexcept { return mFive ? 24 : 16; }
  /// Width of the ladder from the origin to the right rail (414 or 662).
  int ladderWidth() const noexcept { return mFive ? 662 : 414; }
  int leftRailX() const noexcept { return mOriginX - 20; }
  int rightRailX() const noexcept { return mOriginX + ladderWidth(); }
  /// Offset p of a cell's symbol from X0: 124 per contact, the coil after the last.
  int cellSymbolOffset(int cell) const noexcept { return kContactPitch * cell; }
  int coilSymbolOffset() const noexcept { return cellSymbolOffset(contactCells()); }
  /// Extra x offset of the function boxes (0 or 248).
  int annotationShift() const noexcept { return mFive ? kFiveContactShift : 0; }
  /// Right end of the function boxes and the names beside them.
  int functionBoxRight() const noexcept { return mOriginX + annotationShift() + kFunctionBoxReach; }
  /// Where the ladder shows a program of rowCount rows, in document
  /// coordinates: each row from the left rail to the end of its function box.
  std::vector<Rect> programAreas(int rowCount) const;
  /// What a simulation is watched on, in document coordinates: the I/O side
  /// table at the top left (it stays in the view's top rows, scrollY is the
  /// view's scroll), the coil of each of rowCount rows and, on the rows
  /// boxRows names, the function box beside it with its name.
  std::vector<Rect> servedAreas(int rowCount, int scrollY, const std::vector<int>& boxRows) const;

  // Rows and columns
  static constexpr int rowTop(int row) noexcept { return kRowPitch * row + kGridTop; }
  static constexpr int rowBottom(int row) noexcept { return rowTop(row) + kRowPitch; }
  int columnLeft(int column) const noexcept { return leftRailX() + kColumnPitch * column; }
  /// The area of a cell (the cursor's rectangle, two pixels in from the rail).
  Rect cellRect(const GridCell& cell) const noexcept;
  /// The cell under a document point; none outside the columns or the rows in use.
  std::optional<GridCell> cellAt(Point point, int rowCount) const noexcept;
  /// Display rows of 0..rowCount whose band [62r + top, 62r + bottom) meets [y0, y1).
  static RowRange rowsMeeting(int y0, int y1, int rowCount, int top = kGridTop,
                              int bottom = kGridTop + kRowPitch) noexcept;

private:
  int mLeft;
  bool mFive;
  int mOriginX;
  bool mSideTable = true;
};

}  // namespace qm

#endif
