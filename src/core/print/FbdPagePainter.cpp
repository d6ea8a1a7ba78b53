/*
 * Paints one page of a print job onto a DrawContext. Paint asks the plan what the page number
 * holds, derives the geometry that the other methods read, and calls the painter for that kind;
 * the frame and title block go on each page that is not blank. Diagram pages draw the job's copied
 * blocks, notes and wires, parameter pages walk the plan's print list, and HMI pages show screens
 * rendered beforehand. The part methods depend on Paint having set the geometry first.
 */
#include "FbdPagePainter.h"

#include "FbdParameterTable.h"
#include "FbdPrintJob.h"
#include "PrintLcdGlyph.h"
#include "TitleBlockDrawing.h"

#include <core/fbd/FbdBlockPainter.h>
#include <core/fbd/FbdNotePainter.h>
#include <core/fbd/FbdPaintInput.h>
#include <core/fbd/FbdWirePainter.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/NumberText.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <algorithm>
#include <limits>
#include <string>

namespace qm {

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
/// Page furniture and table texts: 8 points at zoom 1; the screen names 10.
constexpr double kPageFontFactor = 80;
constexpr double kHmiFontFactor = 100;
// In diagram units, so the dots grow and shrink with the diagram.
constexpr int kJunctionRadius = 3;
constexpr int kHmiColumns = 4;
constexpr int kHmiRowUnits = 40;

using T = FbdParameterTable;

}  // namespace

FbdPagePainter::FbdPagePainter(DrawContext& dc, const CFBDProgram& program, FbdPrintJob& job) noexcept
  : m_dc(dc), m_program(program), m_job(job) {}

// Takes device coordinates already worked out in full, not grid units: fractions are dropped once
// at the end, so rounding does not build up from column to column.
Point FbdPagePainter::GridPoint(double x, double y) const noexcept {
  return {FbdPageGeometry::Trunc(x), FbdPageGeometry::Trunc(y)};
}

void FbdPagePainter::Paint(const PrintPageInfo& info) {
  const FbdPrintPlan& plan = m_job.m_plan;
  const FbdPrintPlan::PageKind kind = plan.KindOf(info.page);
  if (kind == FbdPrintPlan::PageKind::None) return;
  m_g = FbdPageGeometry::Of(info.drawing, m_job.Margins());
  m_dc.save();
  m_dc.setTextColor(kBlack);
  // The diagram goes first: PrintTitleBlock then lays its white bands, frame and texts over
  // whatever reached the margins.
  if (kind == FbdPrintPlan::PageKind::Diagram) PrintDiagramPage(info.page);
  PrintTitleBlock(info.page);
  if (kind == FbdPrintPlan::PageKind::Parameters)
    PrintParameterTables(plan.ParameterPage(info.page - plan.DiagramPages()));
  // Page numbers run on through diagram, parameter and HMI pages, so taking off the earlier kinds
  // gives a number that starts at 1 again: with 6 diagram and 2 parameter pages, page 9 is HMI
  // page 1.
  if (kind == FbdPrintPlan::PageKind::Hmi) PrintHmiPages(info.page - plan.DiagramPages() - plan.ParameterPages());
  m_dc.restore();
}

// --- diagram ---------------------------------------------------------------------

void FbdPagePainter::PrintDiagramPage(int p) {
  const int rows = m_job.m_plan.Rows();
  // Pages run down a column of cells before moving to the next one: with 3 rows, page 5 gives
  // column 4 / 3 = 1 and row 4 % 3 = 1, both counted from 0.
  const int column = (p - 1) / rows;
  const int row = (p - 1) % rows;
  // The painters add the cell's offset; the origin puts the cell's window into
  // the frame above the title block, and nothing is drawn beyond that.
  const Rect& area = m_g.diagramArea;
  const Point origin = {FbdPageGeometry::Trunc(area.left + m_g.ds * m_g.margins.left),
                        FbdPageGeometry::Trunc(area.top + m_g.ds * m_g.margins.top)};
  FbdPaintInput input =
      FbdPaintInput::ForProgram(m_program, FbdPaintTarget::Print, origin, {0, 0}, static_cast<float>(m_g.ds));
  input.pageRows = rows;
  input.clip = area;
  input.window = FbdPageGeometry::Window(column, row, m_g.margins);
  m_dc.save();
  m_dc.clipTo(area);
  if (!m_job.m_notes.m_aNotes.empty()) FbdNotePainter(m_dc, input).PaintAll(m_job.m_notes, p);
  if (!m_job.m_blocks.m_aItems.empty()) FbdBlockPainter(m_dc, input).PaintAll(m_job.m_blocks, p);
  if (!m_job.m_wires.m_aWires.empty()) {
    FbdWirePainter(m_dc, input, m_job.m_pins, &m_job.m_blocks).PaintAll(m_job.m_wires, p);
    m_dc.setPen(Pen{kBlack});
    m_dc.setBrush(Brush{kBlack});
    const Rect window = FbdPageGeometry::Window(column, row, m_g.margins);
    for (const Point d : m_job.m_junctions) {
      // Junctions are kept for the whole diagram; one inside the windows of two neighbouring cells
      // is drawn on both pages.
      if (!window.contains(d)) continue;
      const Point a = m_g.DiagramPoint(d.x - kJunctionRadius, d.y - kJunctionRadius, column, row);
      const Point b = m_g.DiagramPoint(d.x + kJunctionRadius, d.y + kJunctionRadius, column, row);
      m_dc.drawEllipse(Rect(a.x, a.y, b.x, b.y));
    }
  }
  m_dc.restore();
}

// --- frame and title block --------------------------------------------------------

void FbdPagePainter::PrintTitleBlock(int p) {
  const FbdPageGeometry& g = m_g;
  const int W = g.W, H = g.H, mX = g.mX, mY = g.mY;
  const auto trunc = FbdPageGeometry::Trunc;
  // What the diagram drew in the margins and under the title block goes.
  m_dc.fillRect(Rect(trunc(-10.0 / 3 * g.s), 0, mX, H), kWhite);
  m_dc.fillRect(Rect(0, trunc(-5.0 / 3 * g.s), W, g.top + mY), kWhite);
  m_dc.fillRect(Rect(W - mX, g.top - mY, W + 100, H), kWhite);
  m_dc.fillRect(Rect(0, trunc(H - mY - 28 * g.uY), trunc(W + mX * g.s), H + mY), kWhite);
  m_dc.save();
  m_dc.setPen(Pen{kBlack});
  m_dc.setBrush(Brush::null());
  m_dc.drawRect(Rect(mX, mY, W - mX, H - mY));
  m_dc.restore();

  const double x0 = mX, xe = W - mX, b = H - mY;
  TitleBlockDrawing block;
  for (int k = 1; k <= 4; ++k) block.Rule(GridPoint(x0, b - 7 * k * g.uY), GridPoint(xe, b - 7 * k * g.uY));
  block.Rule(GridPoint(x0 + 35 * g.uX, b - 28 * g.uY), GridPoint(x0 + 35 * g.uX, b));
  // These two stop one row short, so the bottom row stays undivided to the right of the rule at
  // 35.
  for (const int stop : {200, 225}) {
    block.Rule(GridPoint(x0 + stop * g.uX, b - 28 * g.uY), GridPoint(x0 + stop * g.uX, b - 7 * g.uY));
  }
  const auto& title = m_program.m_astrTitle;
  // Texts stand one grid unit right of their rule, and row 0 is the top one: rowFromTop 3 gives 28
  // - 21 = 7 units above the bottom line, then TextOffset moves down into the row.
  const auto text = [&](int column, int rowFromTop, std::string t) {
    block.Text(GridPoint(x0 + column * g.uX, b - (28 - 7 * rowFromTop) * g.uY + g.TextOffset()), std::move(t));
  };
  // String ids of the left and right captions of each row; the 0 is not loaded, as the loop below
  // takes right-hand texts only for the first three rows.
  const int rows[4][2] = {{62568, 62572}, {62569, 62573}, {62570, 62574}, {62571, 0}};
  const std::string values[4] = {GbkToUtf8(title[0]), GbkToUtf8(title[1]), GbkToUtf8(title[2]), GbkToUtf8(title[3])};
  const std::string rightValues[3] = {GbkToUtf8(title[4]), GbkToUtf8(title[5]), std::to_string(p)};
  for (int r = 0; r < 4; ++r) {
    text(1, r, LoadString(rows[r][0]));
    text(36, r, values[r]);
    if (r < 3) {
      text(201, r, LoadString(rows[r][1]));
      text(226, r, rightValues[r]);
    }
  }
  block.Draw(m_dc, Pen{kBlack}, g.PageFont(kPageFontFactor));
  m_dc.setBrush(Brush::null());
}

// --- parameter tables ---------------------------------------------------------------

void FbdPagePainter::TableRule(int rowBelow) {
  const double x0 = m_g.mX;
  const double y0 = m_g.top + m_g.mY;
  const int y = FbdPageGeometry::Trunc(y0 + rowBelow * T::kRowUnits * m_g.uY);
  m_dc.drawLine(GridPoint(x0, y), GridPoint(m_g.W - m_g.mX, y));
  // Column lines start at the table's top in each call, so they reach down to the rule just drawn.
  for (const int column : {T::kFirstColumnLine, T::kSecondColumnLine}) {
    m_dc.drawLine(GridPoint(x0 + column * m_g.uX, y0), GridPoint(x0 + column * m_g.uX, y));
  }
}

// The entry picks a place in the print list, and the value there is the block's index in m_aItems.
// Block rows are moved to table rows: rows 2 to 4 with firstRow 1 land on table rows 1 to 3, and 3
// is returned.
int FbdPagePainter::PrintBlockRows(int entry, int from, int to, int firstRow) {
  const FbdPrintPlan& plan = m_job.m_plan;
  const int index = plan.g_FbdPrintList[static_cast<std::size_t>(entry)];
  const CItemBase& block = *m_job.m_blocks.m_aItems[static_cast<std::size_t>(index)];
  const std::vector<FbdTableText> texts = T::BlockTexts(block);
  const int last = std::min(to, T::RowsOf(texts));
  if (from >= last) return firstRow - 1;  // only the rows its budget keeps blank
  const double x0 = m_g.mX;
  const double y0 = m_g.top + m_g.mY;
  const auto at = [&](int x, int row) { return GridPoint(x0 + x * m_g.uX, row * T::kRowUnits * m_g.uY + y0 + m_g.TextOffset()); };
  // A block going on from the page before is named again.
  if (from > 0) m_dc.drawText(at(T::kNameX, firstRow), block.m_strName);
  for (const FbdTableText& t : texts) {
    if (t.row >= from && t.row < last) m_dc.drawText(at(t.x, firstRow + t.row - from), t.text);
  }
  const int lastRow = firstRow + last - from - 1;
  TableRule(lastRow + 1);
  return lastRow;
}

void FbdPagePainter::PrintParameterTables(const FbdPrintPlan::TableRange& range) {
  m_dc.save();
  m_dc.setFont(m_g.PageFont(kPageFontFactor));
  m_dc.setPen(Pen{kBlack});
  const double x0 = m_g.mX;
  const double headerY = m_g.top + m_g.mY + m_g.TextOffset();
  TableRule(1);
  m_dc.drawText(GridPoint(x0 + T::kNameX * m_g.uX, headerY), LoadString(62575));
  m_dc.drawText(GridPoint(x0 + T::kHeaderFunctionX * m_g.uX, headerY), LoadString(61595));
  m_dc.drawText(GridPoint(x0 + T::kHeaderParametersX * m_g.uX, headerY), LoadString(62576));
  const FbdPrintPlan& plan = m_job.m_plan;
  // The end is exclusive: {5, 0} stops after entry 4, while {5, 4} also prints rows 0 to 3 of
  // entry 5.
  const int lastEntry = range.end.row > 0 ? range.end.entry : range.end.entry - 1;
  int row = 0;  // the last table row used
  for (int e = range.first.entry; e <= lastEntry && e < static_cast<int>(plan.g_FbdPrintList.size()); ++e) {
    const int from = e == range.first.entry ? range.first.row : 0;
    const int to = e == range.end.entry ? range.end.row : std::numeric_limits<int>::max();
    row = PrintBlockRows(e, from, to, row + 1);
  }
  m_dc.restore();
}

// --- HMI/Text ------------------------------------------------------------------------

void FbdPagePainter::PrintHmiPages(int h) {
  const FbdPageGeometry& g = m_g;
  const int cw = (g.W - 2 * g.mX) / kHmiColumns;
  m_dc.save();
  m_dc.setFont(g.PageFont(kHmiFontFactor));
  m_dc.setPen(Pen{kBlack});
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < kHmiColumns; ++j) {
      // Screens are numbered from 1 across and then down: with 16 to a page, h = 2, i = 1, j = 2
      // gives 16 + 4 + 2 + 1 = 23, titled H17 and held at index 22.
      const int n = FbdPrintPlan::kHmiScreensPerPage * (h - 1) + 4 * i + j + 1;
      if (n > FbdPrintPlan::kHmiScreens) continue;  // H1F is the last screen
      const double x0 = g.mX + j * cw;
      const double y0 = g.mY + kHmiRowUnits * i * g.uY;
      m_dc.drawText(GridPoint(x0 + 6 * g.uX, y0 + 3 * g.uY), "H" + HexText(n, 2));
      const auto cellAt = [&](int k) {
        return GridPoint(x0 + (4 * (k % 16) + 6) * g.uX, y0 + (10 + 7 * (k / 16)) * g.uY);
      };
      PrintLcdScreen(m_dc, m_job.m_screens[static_cast<std::size_t>(n - 1)], m_program.m_aUserGlyphs, cellAt, g.s);
    }
  }
  const double top = g.top + g.mY;
  for (int q = 1; q <= 4; ++q) {
    m_dc.drawLine(GridPoint(g.mX, top + kHmiRowUnits * q * g.uY), GridPoint(g.W - g.mX, top + kHmiRowUnits * q * g.uY));
  }
  for (int q = 1; q <= 3; ++q) {
    m_dc.drawLine(GridPoint(g.mX + q * cw, top), GridPoint(g.mX + q * cw, top + 4 * kHmiRowUnits * g.uY));
  }
  m_dc.restore();
}

}  // namespace qm
