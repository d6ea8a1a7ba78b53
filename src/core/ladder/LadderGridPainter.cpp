/*
 * Paints the fixed parts of the ladder view and hands the elements and function boxes to two
 * further painters. The constructor settles geometry, row count, visible rows and fonts once, and
 * the drawing methods only read them. Paint then works from back to front on one shared
 * DrawContext, so each step relies on the pen, brush, font and text color set before it. Grid and
 * line numbers use document coordinates and scroll, header and side-table texts add scroll.y to
 * stay in place, and button rectangles are given relative to the window.
 */
#include "LadderGridPainter.h"

#include "LadderAnnotationPainter.h"
#include "LadderElementPainter.h"
#include "LadderPaintStyle.h"
#include "LadderRows.h"
#include "LadderText.h"
#include "LadderViewState.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>

#include <array>
#include <string_view>

namespace qm {

namespace {

using namespace ladderstyle;

// String table numbers of the view's fixed texts.
constexpr int kTextCoilContact = 61446;
constexpr int kTextSymbol = 61447;
constexpr int kTextStatusOn = 61448;
constexpr int kTextUsed = 61449;
constexpr int kTextCapacity = 61450;
constexpr int kTextFreeSpace = 61451;
constexpr int kTextPcMode = 61452;
constexpr int kTextSimulator = 61453;
constexpr int kTextMonitor = 61454;
constexpr int kTextProgram = 61455;

/// One operand class of the I/O side table: its label line and value width.
struct SideRow {
  std::string_view label;
  int labelY;  ///< below the top of the window
  int shown;   ///< characters of the value line
  int buttonId;  ///< 0: no "..." button
};

// The value line stands 17 pixels below its label; the value strings follow
// the program's state and usage texts in the same order (I, Z, X, Q, Y, M, T,
// C, R, G, H, L).
constexpr std::array<SideRow, 12> kSideRows = {{
    {"I:123456789ABC", 71, 14, 0},
    {"Z:1234", 105, 6, 0},
    {"X:123456789ABC", 139, 14, 0},
    {"Q:12345678 P:1", 173, 14, 0},
    {"Y:123456789ABC", 207, 14, 0},
    {"M:123456789ABCDEF", 241, 17, 32873},
    {"T:123456789ABCDEF", 275, 17, 32875},
    {"C:123456789ABCDEF", 309, 17, 32876},
    {"R:123456789ABCDEF", 343, 17, 32877},
    {"G:123456789ABCDEF", 377, 17, 32878},
    {"H:123456789ABCDEF", 411, 17, 32879},
    {"L:12345678", 445, 10, 0},
}};
constexpr int kValueLineGap = 17;
constexpr int kLegendY = 53;
// The D row is no entry of kSideRows: its count stands on the label's own line and is drawn only
// while the program is not live.
constexpr int kDRowY = 479;
constexpr int kSideTableX = 5;
constexpr int kDCountX = 25;

// Side-table buttons: the "..." buttons in table order, 32874 (never placed)
// and "More...".
constexpr int kBrowseButtonX = 165;
constexpr Size kBrowseButtonSize{15, 14};
constexpr int kUnplacedButton = 32874;
constexpr int kMoreButton = 32883;
constexpr int kMoreButtonY = 511;
// 511 plus the button height of 20 gives 531; moving the button means changing the geometry
// constant with it.
static_assert(kMoreButtonY + 20 == LadderGeometry::kSideTableBottom, "tool windows keep off the side table");

// Reads the flag anew on each call, so a caller that needs one consistent answer keeps the result,
// as DrawSideTable does with live.
bool IsMonitoring(const CLADProgram& p) noexcept { return p.m_bMonitoring.load() != 0; }
bool IsSimulating(const CLADProgram& p) noexcept { return p.m_bSimulating != 0; }

}  // namespace

// The initializers depend on the declaration order in the class: mVisibleRows uses mRows, so mRows
// must stay declared before it. The input is held by reference and must outlive the painter.
LadderGridPainter::LadderGridPainter(DrawContext& dc, const LadderPaintInput& input) noexcept
  : mDc(dc),
    mIn(input),
    mGeo(LadderGeometry::ForProgram(input.program, input.view.m_rcView)),
    mRows(RowsInUse(input.program)),
    mVisibleRows(LadderGeometry::rowsMeeting(input.visible.top, input.visible.bottom, mRows)),
    mFonts(LadderFonts::Fit(dc)) {}

// The save and restore pair returns the context as it came, which lets the steps between leave
// their pens, brushes and colors behind. The header strip comes last because its white box has to
// cover whatever has scrolled under the top 20 pixels.
LadderPaintResult LadderGridPainter::Paint() {
  LadderPaintResult result;
  mDc.save();
  FillBackground();
  mDc.setBrush(Brush::null());
  mDc.setFont(mFonts.small);
  DrawRailsAndGrid();
  DrawHeaderLabels();
  mDc.setFont(mFonts.large);
  DrawCursorOperand();
  DrawSideTable(result);
  DrawLineNumbers();
  LadderElementPainter(mDc, mIn, mGeo, mFonts).Paint();
  if (mIn.view.m_bShowFunction != 0) {
    // The element painter worked on the same context, so the font is selected again rather than
    // assumed.
    mDc.setFont(mFonts.large);
    LadderAnnotationPainter(mDc, mIn, mGeo, mFonts).Paint();
  }
  DrawHeaderStrip();
  mDc.restore();
  return result;
}

void LadderGridPainter::FillBackground() {
  const Rect& v = mIn.visible;
  mDc.fillRect(Rect(v.left - 1, v.top - 1, v.right + 1, v.bottom + 1), kWhite);
}

void LadderGridPainter::DrawRailsAndGrid() {
  const int x0 = mGeo.originX();
  // The top of the row after the last is the end of the grid: three rows give 62 * 3 + 20 = 206.
  const int bottom = LadderGeometry::rowTop(mRows);
  mDc.setPen(kRailPen);
  mDc.drawLine({mGeo.leftRailX(), LadderGeometry::kGridTop}, {mGeo.leftRailX(), bottom});
  mDc.drawLine({mGeo.rightRailX(), LadderGeometry::kGridTop}, {mGeo.rightRailX(), bottom});

  mDc.setPen(kGridPen);
  // Starts at 1 because column 0 begins on the left rail; the 3-contact layout gets six lines, 62
  // to 372 pixels right of that rail.
  for (int k = 1; k < mGeo.displayColumns(); ++k) {
    const int x = mGeo.columnLeft(k);
    mDc.drawLine({x, LadderGeometry::kGridTop}, {x, bottom});
  }
  // The line under row i for i = 0..N - 2: the last row has the rails' end.
  const int right = mGeo.isFiveContact() ? x0 + 662 : x0 + 412;
  for (int row = mVisibleRows.first; row < mVisibleRows.end && row <= mRows - 2; ++row) {
    const int y = LadderGeometry::rowBottom(row);
    mDc.drawLine({x0 - 18, y}, {right, y});
  }
}

void LadderGridPainter::DrawHeaderLabels() {
  const int left = mGeo.viewLeft();
  const int sy = mIn.scroll.y;
  mDc.setTextColor(kHeaderLabel);
  mDc.drawText({left + 5, sy + 1}, LoadString(kTextCoilContact));
  mDc.drawText({left + 5, sy + 18}, LoadString(kTextSymbol));
}

// Turns the cursor's cell into a grid offset and shows the operand stored there with its note.
// Comment rows hold no program line, so they are refused first and then subtracted from the
// display row.
void LadderGridPainter::DrawCursorOperand() {
  const std::optional<GridCell> cursor = mIn.view.CursorCell(mRows);
  if (!cursor || IsCommentRow(mIn.program, cursor->row)) return;
  const int line = cursor->row - CommentRowsAbove(mIn.program, cursor->row);
  const int bpl = mGeo.bytesPerLine();
  const bool coil = cursor->column == mGeo.coilColumn();
  const int offset = coil ? line * bpl + bpl - 3 : line * bpl + (cursor->column / 2) * 4;
  // The letter and both digits are read below, so offset + 2 must still lie in the grid.
  if (offset < 0 || offset + 2 >= static_cast<int>(kGridBytes)) return;

  const auto& grid = mIn.program.m_grid;
  const auto at = static_cast<std::size_t>(offset);
  const char letter = static_cast<char>(grid[at]);
  const char digits[2] = {static_cast<char>(grid[at + 1]), static_cast<char>(grid[at + 2])};
  const auto prefix = coil ? static_cast<unsigned char>(grid[at - 1]) : 0;
  const bool even = cursor->column % 2 == 0;

  std::string raw;
  if (even && !coil && letter == 'D') {
    // A prefix outside the four listed ones is part of the operand's name and is shown as its
    // first character.
    raw = "D";
  } else if (coil && prefix != CoilPrefix::Normal && prefix != CoilPrefix::Set &&
             prefix != CoilPrefix::Reset && prefix != CoilPrefix::Pulse) {
    raw = {static_cast<char>(prefix), letter, digits[0], digits[1]};
  } else if (coil && prefix == CoilPrefix::Pulse && letter == 'I') {
    raw = {'P', 'I', digits[0], digits[1]};
  } else if (even || coil) {
    // On a link column none of the branches applies: raw stays empty and the note is left out as
    // well.
    raw = {letter, digits[0], digits[1]};
  }
  const int left = mGeo.viewLeft();
  const int sy = mIn.scroll.y;
  mDc.setTextColor(kBlue);
  mDc.drawText({left + 120, sy + 1}, DisplayBytes(raw));
  if (even || coil) {
    mDc.drawText({left + 60, sy + 18}, DisplayBytes(LadOperandNotes::CellNote(mIn.program, offset)));
  }
  mDc.setTextColor(kBlack);
}

void LadderGridPainter::DrawSideTable(LadderPaintResult& result) {
  // Must run before the early return, so that a hidden table still reports its buttons, marked as
  // not shown.
  PlaceSideButtons(result);
  if (mIn.view.m_bShowIO == 0 || !mGeo.sideTableShown()) return;
  const CLADProgram& p = mIn.program;
  // Taken once, so legend, color and value texts of one paint agree.
  const bool live = IsMonitoring(p) || IsSimulating(p);
  const Color valueColor = live ? kMagenta : kBlue;
  const auto& values = live ? p.m_stateTexts : p.m_usageMaps;
  const int x = mGeo.viewLeft() + kSideTableX;
  const int sy = mIn.scroll.y;

  mDc.setTextColor(valueColor);
  DrawFixedPitch({x, sy + kLegendY}, LoadString(live ? kTextStatusOn : kTextUsed));
  for (std::size_t i = 0; i < kSideRows.size(); ++i) {
    const SideRow& row = kSideRows[i];
    mDc.setTextColor(kBlack);
    DrawFixedPitch({x, sy + row.labelY}, row.label);
    mDc.setTextColor(valueColor);
    const std::string_view value(values[i]);
    // substr cuts at the end of a shorter value by itself, so a text below the row's width is
    // fine.
    DrawFixedPitch({x, sy + row.labelY + kValueLineGap}, value.substr(0, static_cast<std::size_t>(row.shown)));
  }
  mDc.setTextColor(kBlack);
  DrawFixedPitch({x, sy + kDRowY}, "D:");
  if (!live) {
    mDc.setTextColor(valueColor);
    const std::string count = DecText(p.m_edgeContactCount);
    // Fits the count to two cells: 7 becomes a blank and 7, which puts the digit in the second
    // cell, and a longer number keeps its first two characters.
    DrawFixedPitch({mGeo.viewLeft() + kDCountX, sy + kDRowY},
                   count.size() < 2 ? std::string(2 - count.size(), ' ') + count : count.substr(0, 2));
  }
  mDc.setTextColor(kBlack);
}

// Fills eight slots in a fixed order: six browse buttons, the unplaced one and "More...". A
// further row with a button id takes another slot in result.buttons. The y values carry no scroll
// because the buttons stay put in the window, and x takes the horizontal scroll off.
void LadderGridPainter::PlaceSideButtons(LadderPaintResult& result) const {
  const bool shown = mIn.view.m_bShowIO != 0 && mGeo.sideTableShown();
  const int left = mGeo.viewLeft() - mIn.scroll.x;
  std::size_t slot = 0;
  for (const SideRow& row : kSideRows) {
    if (row.buttonId == 0) continue;
    result.buttons[slot++] = {row.buttonId,
                              Rect::fromSize(left + kBrowseButtonX, row.labelY, kBrowseButtonSize.width,
                                             kBrowseButtonSize.height),
                              shown};
  }
  result.buttons[slot++] = {kUnplacedButton, Rect(), false};
  const int moreWidth = mGeo.isFiveContact() ? 60 : 100;
  result.buttons[slot] = {kMoreButton, Rect::fromSize(left + kSideTableX, kMoreButtonY, moreWidth, 20), shown};
}

void LadderGridPainter::DrawFixedPitch(Point at, std::string_view text) {
  // Blanks draw nothing; every other character stands in its own 9-pixel cell,
  // so a mark of a value line lies under the number of its label.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // The fourth character of a text at x = 5 starts at 5 + 3 * 9 = 32.
    const int x = at.x + kSideTableAdvance * static_cast<int>(i);
    mDc.drawText({x, at.y}, DisplayBytes(text.substr(i, 1)));
  }
}

// Numbers count display rows from 1, comment rows included, so they can differ from program line
// numbers. The text starts 30 pixels below its row's top.
void LadderGridPainter::DrawLineNumbers() {
  mDc.setTextColor(kBlack);
  const int x = mGeo.originX() - 60;
  for (int row = mVisibleRows.first; row < mVisibleRows.end; ++row) {
    mDc.drawText({x, LadderGeometry::kRowPitch * row + 50}, DecText(row + 1, 3));
  }
}

void LadderGridPainter::DrawHeaderStrip() {
  const CLADProgram& p = mIn.program;
  const int x0 = mGeo.originX();
  const int sy = mIn.scroll.y;
  mDc.setPen(kWhitePen);
  mDc.setBrush(kWhiteBrush);
  // Pen and brush are both white, so the box wipes the strip without leaving a border.
  mDc.drawRect(Rect(x0 - 30, sy, x0 + (mGeo.isFiveContact() ? 730 : 630), sy + 20));

  mDc.setFont(mFonts.large);
  if (mIn.view.m_bShowCapacity != 0) {
    mDc.setTextColor(kCapacityLabel);
    mDc.drawText({x0 + 70, sy}, LoadString(kTextCapacity));
    mDc.setTextColor(kBlue);
    mDc.drawText({x0 + 140, sy}, DecText(p.m_freeCells));
    mDc.setTextColor(kHeaderLabel);
    mDc.drawText({x0 + 175, sy}, LoadString(kTextFreeSpace));
  }
  mDc.setTextColor(kBlue);
  mDc.drawText({x0 + 450, sy}, LoadString(kTextPcMode));
  // Simulation wins when both flags are set.
  const int mode = IsSimulating(p) ? kTextSimulator : IsMonitoring(p) ? kTextMonitor : kTextProgram;
  mDc.drawText({x0 + 545, sy}, LoadString(mode));
  mDc.setTextColor(kBlack);
}

}  // namespace qm
