/*
 * Paints the cells of the ladder from the program's grid, link, state and power tables, over the
 * rows that meet the visible area. One painter serves one paint: the constructor fixes the row
 * range and the run mode, and Paint then draws in layers, first mark fills, then names and notes,
 * then comment rows, contacts, coils and links. ForEachLine turns display rows into program lines
 * and grid offsets for the drawing methods. The painter keeps references to its context, input,
 * geometry and fonts, so they must outlive it.
 */
#include "LadderElementPainter.h"

#include "LadderPaintStyle.h"
#include "LadderRows.h"
#include "LadderText.h"
#include "LadderViewState.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/ElementTypes.h>

#include <algorithm>
#include <string_view>

namespace qm {

namespace {

using namespace ladderstyle;

// Counted in stored bytes: a note is cut to this length before DisplayBytes converts it.
constexpr int kNoteChars = 8;
constexpr int kCommentLineStep = 15;

// Both bounds are cast to unsigned, so a byte above 0x7F compares as a large value and falls
// outside the letter ranges instead of turning negative.
bool InRange(std::uint8_t b, char low, char high) noexcept {
  return b >= static_cast<std::uint8_t>(low) && b <= static_cast<std::uint8_t>(high);
}

// The list holds two letters and one separator per entry, hence the step of 3: in "AS MD", i = 0
// tests A and S, i = 3 tests M and D. The last entry needs no separator after it.
bool IsPair(std::uint8_t prefix, std::uint8_t letter, std::string_view pairs) noexcept {
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 3) {
    if (prefix == static_cast<std::uint8_t>(pairs[i]) && letter == static_cast<std::uint8_t>(pairs[i + 1])) {
      return true;
    }
  }
  return false;
}

/// Two-letter coils named with both letters.
constexpr std::string_view kNamedPairs = "AS MD PI MX AR DR MU MV CV LG";
/// Coils whose pen follows the function-output table.
constexpr std::string_view kFunctionPairs = "AS MD DR AR PI MU MX";

}  // namespace

// mVisibleRows is computed from mRows, so mRows must stay declared before it in the class. The
// monitoring flag is loaded once here, which keeps a single run mode through the whole paint even
// if the flag changes meanwhile.
LadderElementPainter::LadderElementPainter(DrawContext& dc, const LadderPaintInput& input,
                                           const LadderGeometry& geometry, const LadderFonts& fonts) noexcept
  : mDc(dc),
    mIn(input),
    mGeo(geometry),
    mFonts(fonts),
    mRows(RowsInUse(input.program)),
    mVisibleRows(LadderGeometry::rowsMeeting(input.visible.top, input.visible.bottom, mRows)),
    mMonitoring(input.program.m_bMonitoring.load() != 0),
    mSimulating(input.program.m_bSimulating != 0) {}

// The filled marks come first so that text and symbols stand on top of them. They change pen and
// brush, so the element pen and the null brush are set only afterwards; without the null brush a
// coil's ellipse would be filled and hide the mark under it.
void LadderElementPainter::Paint() {
  mDc.save();
  DrawMarkedLines();
  DrawMarks();
  mDc.setPen(kElementPen);
  mDc.setBrush(Brush::null());
  mDc.setFont(mFonts.small);
  mDc.setTextColor(kBlack);

  if (mIn.view.m_bShowNames != 0) ForEachLine(mVisibleRows, [this](const Line& l) { DrawNames(l); });
  if (mIn.view.m_bShowSymbols != 0) ForEachLine(mVisibleRows, [this](const Line& l) { DrawSymbols(l); });

  // A vertical link rises from its row to the previous program line across any
  // comment rows, so the program row below the window may reach into it.
  RowRange rows = mVisibleRows;
  while (rows.end < mRows && IsCommentRow(mIn.program, rows.end)) ++rows.end;
  // Takes in the program row that stopped the loop. With visible rows ending at 5 and comments in
  // rows 5 and 6, the loop stops at 7 and the range ends at 8, so row 7 is visited too, for its
  // links alone.
  if (rows.end < mRows) ++rows.end;
  for (int row = rows.first; row < rows.end; ++row) {
    if (IsCommentRow(mIn.program, row) && row < mVisibleRows.end) DrawComment(row);
  }
  ForEachLine(rows, [this](const Line& l) {
    const bool visible = l.row < mVisibleRows.end;
    if (visible) {
      DrawContacts(l);
      DrawCoil(l);
    }
    DrawLinks(l);
  });
  mDc.restore();
}

template <class Visit>
void LadderElementPainter::ForEachLine(RowRange rows, Visit&& visit) const {
  int comments = CommentRowsAbove(mIn.program, rows.first);
  int directlyAbove = 0;
  for (int row = rows.first - 1; row >= 0 && IsCommentRow(mIn.program, row); --row) ++directlyAbove;
  const int bpl = mGeo.bytesPerLine();
  for (int row = rows.first; row < rows.end; ++row) {
    if (IsCommentRow(mIn.program, row)) {
      ++comments;
      ++directlyAbove;
      continue;
    }
    const int line = row - comments;
    const int base = line * bpl;
    // A line whose bytes would run past the end of the grid is skipped, so visitors get only whole
    // lines.
    if (base + bpl <= static_cast<int>(kGridBytes)) visit(Line{row, line, base, directlyAbove});
    // Only an unbroken run of comments counts, so each program row starts the run again from zero.
    directlyAbove = 0;
  }
}

void LadderElementPainter::DrawMarkedLines() {
  const LadderViewState& v = mIn.view;
  const int x0 = mGeo.originX();
  const auto markRow = [&](int row) {
    if (row < mVisibleRows.first || row >= mVisibleRows.end) {
      // Marks may lie beyond the rows in use; test the band itself.
      const int top = LadderGeometry::rowTop(row);
      // The band is half open: a row that merely touches the top or bottom edge of the visible
      // area is not drawn.
      if (top >= mIn.visible.bottom || top + LadderGeometry::kRowPitch <= mIn.visible.top) return;
    }
    mDc.drawRect(Rect(x0 - 18, LadderGeometry::rowTop(row), mGeo.rightRailX(), LadderGeometry::rowBottom(row)));
  };
  // The range in a light colour of its own, so that the cursor stands out on it.
  mDc.setPen(kMarkedLinePen);
  mDc.setBrush(kMarkedLineBrush);
  if (v.m_bMarkStartSet != 0) markRow(v.m_nMarkStart);
  if (v.m_bMarkEndSet != 0) markRow(v.m_nMarkEnd);
  // The two end rows are already drawn, so only the rows strictly between them remain. Marks may
  // be set in either order: 7 and 3 fill rows 4, 5 and 6. Clipping to the shown rows keeps a long
  // range from being stepped through off screen.
  if (v.m_bMarkStartSet != 0 && v.m_bMarkEndSet != 0) {
    const int low = std::min(v.m_nMarkStart, v.m_nMarkEnd);
    const int high = std::max(v.m_nMarkStart, v.m_nMarkEnd);
    const RowRange shown = LadderGeometry::rowsMeeting(mIn.visible.top, mIn.visible.bottom, kMaxDisplayRows);
    for (int row = std::max(low + 1, shown.first); row < std::min(high, shown.end); ++row) markRow(row);
  }
}

void LadderElementPainter::DrawMarks() {
  mDc.setPen(kCursorPen);
  mDc.setBrush(kCursorBrush);
  // Bounded by the display limit and not by the rows in use, so a cursor on an empty row below the
  // program is painted as well.
  const RowRange rows = LadderGeometry::rowsMeeting(mIn.visible.top, mIn.visible.bottom, kMaxDisplayRows);
  for (int row = rows.first; row < rows.end; ++row) {
    for (int column = 0; column < kCursorColumns; ++column) {
      if (mIn.view.IsMarked(column, row)) mDc.drawRect(mGeo.cellRect({column, row}));
    }
  }
}

// Reads 0 outside the grid. As 0 is neither a letter nor '-', such a cell draws nothing.
std::uint8_t LadderElementPainter::GridByte(int offset) const noexcept {
  return offset >= 0 && offset < static_cast<int>(kGridBytes) ? mIn.program.m_grid[static_cast<std::size_t>(offset)] : 0;
}

void LadderElementPainter::DrawNames(const Line& l) {
  const int x0 = mGeo.originX();
  const int y = LadderGeometry::rowTop(l.row) + 5;
  // Each contact takes four bytes, with the letter first and its two digits next. The letters D
  // and d are written alone, while others get their digits, such as X01. A line cell '-' lies
  // below 'B' and gets no name.
  for (int j = 0; j < mGeo.contactCells(); ++j) {
    const int at = l.base + 4 * j;
    const std::uint8_t letter = GridByte(at);
    if (!InRange(letter, 'B', 'z')) continue;
    std::string raw(1, static_cast<char>(letter));
    if (letter != 'D' && letter != 'd') raw += {static_cast<char>(GridByte(at + 1)), static_cast<char>(GridByte(at + 2))};
    mDc.drawText({x0 + 6 + mGeo.cellSymbolOffset(j), y}, DisplayBytes(raw));
  }
  // The coil fills the last four bytes of the line: prefix, letter and two digits. The prefix is
  // written only for the listed pairs, so A, S, 0, 1 reads AS01, while a prefix outside the list
  // leaves S01.
  const int coil = l.base + mGeo.bytesPerLine() - 4;
  const std::uint8_t prefix = GridByte(coil);
  const std::uint8_t letter = GridByte(coil + 1);
  if (!InRange(letter, 'B', 'z')) return;
  std::string raw;
  if (IsPair(prefix, letter, kNamedPairs)) raw += static_cast<char>(prefix);
  raw += {static_cast<char>(letter), static_cast<char>(GridByte(coil + 2)), static_cast<char>(GridByte(coil + 3))};
  mDc.drawText({x0 + 6 + mGeo.coilSymbolOffset(), y}, DisplayBytes(raw));
}

void LadderElementPainter::DrawSymbols(const Line& l) {
  const int x0 = mGeo.originX();
  const int y = LadderGeometry::rowTop(l.row) + 45;
  const int cells = mGeo.contactCells();
  for (int j = 0; j <= cells; ++j) {
    // The last pass is the coil. Its note is looked up at the letter, one byte after the prefix,
    // hence 3 from the line's end and not 4.
    const int offset = j < cells ? l.base + 4 * j : l.base + mGeo.bytesPerLine() - 3;
    const std::string note = LadOperandNotes::CellNote(mIn.program, offset);
    if (note.empty()) continue;
    mDc.drawText({x0 - 15 + mGeo.cellSymbolOffset(j), y}, DisplayBytes(LeadingBytes(note, kNoteChars)));
  }
}

void LadderElementPainter::DrawComment(int row) {
  // Comment texts are indexed by display row, unlike the cell tables, which go by program line.
  const CommentRow& comment = mIn.program.m_commentText[static_cast<std::size_t>(row)];
  // Works on a copy, since the fonts are shared by reference and the wider spacing is meant for
  // comments only.
  Font font = mFonts.small;
  font.extraSpacing += 1;
  mDc.save();
  mDc.setFont(font);
  mDc.setTextColor(kCommentText);
  const int x = mGeo.originX() - 18;
  for (int i = 0; i < kCommentLines; ++i) {
    const CommentLine& text = comment[static_cast<std::size_t>(i)];
    const std::string shown = DisplayBytes(FieldText(text.data(), text.size()));
    // An empty text keeps its place, so the others do not move up: the third one stands 1 + 15 * 2
    // = 31 units below the row's top.
    if (!shown.empty()) mDc.drawText({x, LadderGeometry::rowTop(row) + 1 + kCommentLineStep * i}, shown);
  }
  mDc.restore();
}

// Only the value 1 counts as ON. Monitoring is tested first and wins if both modes are set; with
// neither, the state is ignored.
Pen LadderElementPainter::StatePen(int onState) const noexcept {
  if (onState == 1 && mMonitoring) return kMonitorOnPen;
  if (onState == 1 && mSimulating) return kSimulationOnPen;
  return kElementPen;
}

Pen LadderElementPainter::PowerPen(const Line& l, int g, Pen otherwise) const noexcept {
  // While simulating or monitoring, a stroke shows the power that reaches
  // it, not the state of the element it belongs to: a line cell always
  // conducts, yet lights only when power comes to it.
  if (!mSimulating && !mMonitoring) return otherwise;
  const auto& power = mIn.program.m_cellPower[static_cast<std::size_t>(l.line)];
  // Index g is the power arriving at cell g from the left. Cell j therefore passes j + 1 for its
  // lead-out, and the last contact's lead-out reads the same entry as the coil's lead-in.
  if (power[static_cast<std::size_t>(g)][0] != 1) return kElementPen;
  return mMonitoring ? kMonitorOnPen : kSimulationOnPen;
}

void LadderElementPainter::DrawContacts(const Line& l) {
  const int x0 = mGeo.originX();
  const int top = LadderGeometry::rowTop(l.row) - LadderGeometry::kGridTop;
  const auto& states = mIn.program.m_cellState[static_cast<std::size_t>(l.line)];
  for (int j = 0; j < mGeo.contactCells(); ++j) {
    const Pen own = StatePen(states[static_cast<std::size_t>(j)]);
    const int p = mGeo.cellSymbolOffset(j);
    // The first cell has no neighbour on its left, so its stub starts at the rail side, 18 left of
    // the origin.
    const int leftEnd = j == 0 ? x0 - 18 : x0 - 49 + p;
    const std::uint8_t letter = GridByte(l.base + 4 * j);
    if (InRange(letter, 'B', 'Z') || InRange(letter, 'b', 'z')) {
      // The rail always carries power: a lit stub from it would read as a
      // closed contact, so the first contact's stub shows its own state.
      const Pen in = j == 0 ? own : PowerPen(l, j, own);
      const Pens pens{in, own, PowerPen(l, j + 1, own)};
      DrawContactShape(p, top, leftEnd, x0 + 75 + p, InRange(letter, 'b', 'z'), pens);
    } else if (letter == '-') {
      // The whole stroke is one line in one pen, chosen by the power reaching its left end.
      mDc.setPen(PowerPen(l, j, own));
      mDc.drawLine({leftEnd, top + 51}, {x0 + 75 + p, top + 51});
    }
  }
}

// Two bars 10 apart with a lead on each side; the slash across them marks the normally closed
// contact. Each part sets its own pen, so power can be shown stopping at an open contact.
void LadderElementPainter::DrawContactShape(int p, int top, int leftEnd, int rightEnd, bool closed, const Pens& pens) {
  const int x0 = mGeo.originX();
  const int y = top + 51;
  mDc.setPen(pens.in);
  mDc.drawLine({leftEnd, y}, {x0 + 7 + p, y});
  mDc.setPen(pens.body);
  mDc.drawLine({x0 + 7 + p, top + 38}, {x0 + 7 + p, top + 64});
  mDc.drawLine({x0 + 17 + p, top + 38}, {x0 + 17 + p, top + 64});
  if (closed) mDc.drawLine({x0 + 7 + p, top + 64}, {x0 + 17 + p, top + 38});
  mDc.setPen(pens.out);
  mDc.drawLine({x0 + 17 + p, y}, {rightEnd, y});
}

void LadderElementPainter::DrawCoil(const Line& l) {
  const int x0 = mGeo.originX();
  const int top = LadderGeometry::rowTop(l.row) - LadderGeometry::kGridTop;
  const int p = mGeo.coilSymbolOffset();
  const int contacts = mGeo.contactCells();
  // The coil's state and power are stored right after those of the contacts, at the index equal to
  // the contact count.
  const auto cell = static_cast<std::size_t>(contacts);
  const int coil = l.base + mGeo.bytesPerLine() - 4;
  const std::uint8_t prefix = GridByte(coil);
  const std::uint8_t letter = GridByte(coil + 1);
  Pen own = StatePen(mIn.program.m_cellState[static_cast<std::size_t>(l.line)][cell]);
  const Pen lead = PowerPen(l, contacts, own);
  if (letter == '-') {
    mDc.setPen(lead);
    mDc.drawLine({x0 - 49 + p, top + 51}, {x0 + 75 + p, top + 51});
  } else if (InRange(letter, 'b', 'z')) {
    // A lower-case letter in the coil column is drawn as a closed contact. It ends at 44, where a
    // coil's own lead-out ends.
    DrawContactShape(p, top, x0 - 49 + p, x0 + 44 + p, true, Pens{lead, own, own});
  } else if (InRange(letter, 'B', 'Z')) {
    if (IsPair(prefix, letter, kFunctionPairs) || (prefix == CoilPrefix::Normal && letter == 'S')) {
      // These coils take their colour from the same power entry as the lead-in, not from the cell
      // state, so lead and symbol light together.
      own = StatePen(mIn.program.m_cellPower[static_cast<std::size_t>(l.line)][cell][0]);
    }
    mDc.setPen(lead);
    mDc.drawLine({x0 - 49 + p, top + 51}, {x0 + 4 + p, top + 51});
    mDc.setPen(own);
    DrawCoilShape(p, top, prefix, letter);
  }
}

// Draws with the pen set by the caller. The circle starts at 4, exactly where the lead-in ends,
// and the stub on its right runs on to 44.
void LadderElementPainter::DrawCoilShape(int p, int top, std::uint8_t prefix, std::uint8_t letter) {
  const int x0 = mGeo.originX();
  mDc.drawEllipse(Rect(x0 + 4 + p, top + 40, x0 + 31 + p, top + 67));
  mDc.drawLine({x0 + 30 + p, top + 51}, {x0 + 44 + p, top + 51});
  const int stem = x0 + 17 + p;
  if (prefix == CoilPrefix::Pulse && letter != 'I') {
    mDc.drawText({x0 + 15 + p, top + 47}, "P");
  } else if (prefix == CoilPrefix::Set || prefix == CoilPrefix::Reset) {
    // The tip decides the arrow's direction. For Set it is at 50 with barbs back at 53, pointing
    // up; for Reset it is at 60 with barbs at 57, pointing down.
    const int tip = prefix == CoilPrefix::Set ? top + 50 : top + 60;
    const int back = prefix == CoilPrefix::Set ? top + 53 : top + 57;
    mDc.drawLine({stem, top + 50}, {stem, top + 60});
    mDc.drawLine({stem, tip}, {stem - 3, back});
    mDc.drawLine({stem, tip}, {stem + 3, back});
  }
}

void LadderElementPainter::DrawLinks(const Line& l) {
  const Pen live = mMonitoring ? kMonitorOnPen : mSimulating ? kSimulationOnPen : kElementPen;
  const int x0 = mGeo.originX();
  for (int j = 0; j < mGeo.contactCells(); ++j) {
    // The link table shares the grid's offsets, and a cell's link sits in its third byte. Only the
    // value 3 draws one.
    const int at = l.base + 4 * j + 2;
    if (at >= static_cast<int>(kGridBytes) || mIn.program.m_linkArea[static_cast<std::size_t>(at)] != 3) continue;
    const int x = x0 + 75 + mGeo.cellSymbolOffset(j);
    // The upper end is moved up by the comment rows in between: for row 5 with two comments
    // directly above, it lies 10 above three row pitches, so the stroke crosses both comments.
    const int upper = LadderGeometry::kRowPitch * (l.row - l.commentsDirectlyAbove) - 10;
    // The rows a link joins share the power right of it.
    mDc.setPen(PowerPen(l, j + 1, live));
    mDc.drawLine({x, upper}, {x, LadderGeometry::kRowPitch * l.row + 52});
  }
}

}  // namespace qm
