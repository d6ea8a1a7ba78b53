/*
 * Paints a single page of a ladder program onto a drawing context. Paint asks the plan what kind
 * of page it is, derives the origin, pens and fonts from the device measurements, and then runs
 * the title block and the one section that applies. The sections give positions in millimetres
 * from a base point, and At turns them into device units. They all rely on the state Paint has
 * just set, so none of them can be called on its own. Ladder lines are decoded straight from the
 * bytes of the program grid, while table pages arrive already laid out in rows.
 */
#include "LadderPagePainter.h"

#include "LadderPrintPlan.h"
#include "LadderPrintTexts.h"
#include "LadderTableLayout.h"
#include "PrintLcdGlyph.h"
#include "TitleBlockDrawing.h"

#include <core/ladder/LadderRows.h>
#include <core/model/LadOperandNotes.h>
#include <core/ladder/LadderText.h>
#include <core/model/CLADProgram.h>
#include <core/platform/Clock.h>
#include <core/platform/StringTable.h>
#include <core/ui/PaintFaces.h>

#include <algorithm>

namespace qm {

namespace {

constexpr Color kPageBlack = 0x000000;
constexpr Color kCommentColor = 0x827302;  // RGB(130, 115, 2)
constexpr Color kSymbolColor = 0x0000FF;
// Pen widths go to the device as they are; unlike the font heights they are not multiplied by
// pixels per millimetre.
constexpr int kThinPen = 5;
constexpr int kThickPen = 7;
constexpr double kRowPitch = 16;  ///< mm between ladder lines
constexpr double kRung = 7;       ///< rung height in a line
// The first of seven consecutive string ids, one for each weekday from Sunday on.
constexpr int kSunday = 61456;
constexpr int kHmiScreensPerPage = 8;

// Covers 'A' to 'z'. The wire character '-' and the coil prefixes 226 and 227 lie outside, so they
// never count as part of a label.
bool IsLabelLetter(int c) noexcept { return c >= 65 && c <= 122; }

std::string Chars(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return DisplayBytes(text);
}

}  // namespace

/// What differs between the 3- and the 5-contact page (millimetres).
struct LadderPagePainter::PrintLayout {
  // Horizontal stops of one contact: wire from start to barLeft, a gap between the two bars, then
  // wire from barRight to end.
  struct Cell {
    double start, barLeft, barRight, end;
  };
  int contacts;
  std::array<Cell, 5> cells;
  double slashTop, slashBottom;  ///< the normally-closed slash, from the right bar's top
  double coilStart;
  std::array<double, 5> labelX, symbolX;
  double coilLabelX, twoLetterLabelX, coilSymbolX;
  // These repeat the end of each contact cell, and coilStart repeats the last one; they must
  // change together or links and coil wires no longer meet the rungs.
  std::array<double, 5> linkX;
  double hmiLabelPitch, hmiLabelY;
  double hmiGlyphPitch, hmiGlyphY;
  bool hmiGlyphsFromDeviceTop;
};

// The values are positional and must follow the field order of PrintLayout. The 3-contact table
// leaves the last two slots of each array at zero, which is harmless because loops stop at
// contacts.
const LadderPagePainter::PrintLayout& LadderPagePainter::LayoutOf(const CLADProgram& program) noexcept {
  // clang-format off
  static const PrintLayout kThree = {
      3,
      {{{25, 38, 42, 60}, {60, 73, 77, 92}, {92, 103, 107, 124}, {}, {}}},
      5, 9, 124,
      {43.5, 77.5, 108.5, 0, 0}, {35, 69, 100, 0, 0},
      138.5, 139, 130,
      {60, 92, 124, 0, 0},
      90, 25, 90, 25, false};
  static const PrintLayout kFive = {
      5,
      {{{25, 33, 37, 45}, {45, 53, 57, 65}, {65, 73, 77, 85}, {85, 93, 97, 105}, {105, 113, 117, 125}}},
      4, 10, 125,
      {38, 58, 78, 98, 118}, {28, 48, 68, 88, 108},
      138, 144, 128,
      {45, 65, 85, 105, 125},
      96, 30, 92, 55, true};
  // clang-format on
  return program.m_bFiveContact != 0 ? kFive : kThree;
}

// Keeps references only, so all five arguments must outlive the painter. The layout is chosen here
// once; a later change of the contact setting would not be noticed.
LadderPagePainter::LadderPagePainter(DrawContext& dc, const CLADProgram& program, const LadderPrintPlan& plan,
                                     const LadderPrintTexts& texts, const Clock& clock)
  : m_dc(dc), m_program(program), m_plan(plan), m_texts(texts), m_clock(clock), m_layout(LayoutOf(program)) {}

// Horizontal and vertical resolution may differ, hence two factors. The same base and millimetres
// always truncate to the same device point, so lines sharing a coordinate meet exactly.
Point LadderPagePainter::At(Point base, double xMm, double yMm) const noexcept {
  return {static_cast<int>(base.x + xMm * m_info.pxPerMmX), static_cast<int>(base.y + yMm * m_info.pxPerMmY)};
}

void LadderPagePainter::Line(Point base, double x1, double y1, double x2, double y2) {
  m_dc.drawLine(At(base, x1, y1), At(base, x2, y2));
}

void LadderPagePainter::Text(Point base, double x, double y, const std::string& text) {
  if (!text.empty()) m_dc.drawText(At(base, x, y), text);
}

void LadderPagePainter::Paint(const PrintPageInfo& info) {
  m_info = info;
  const LadderPrintPlan::PageKind kind = m_plan.KindOf(info.page);
  // Returns before the drawing context is touched, which is what leaves a page outside the job
  // blank.
  if (kind == LadderPrintPlan::PageKind::None) return;
  const double ky = info.pxPerMmY;
  const int bottom = info.drawing.bottom;
  // Both offsets come from the bottom edge and use integer division: a bottom of 6600 gives 22 * 5
  // and 32 * 2, so the origin is (-110, -64).
  m_origin = {-(bottom / 288) * 5, -(bottom / 201) * 2};
  // The title block covers 10 to 40 mm below the origin. Moving the content down by 30 mm puts its
  // first heading, at 13 mm, just under it at 43 mm.
  m_content = {m_origin.x, m_plan.title ? At(m_origin, 0, 30).y : m_origin.y};
  m_thin = {kPageBlack, kThinPen, PenStyle::Solid};
  m_thick = {kPageBlack, kThickPen, PenStyle::Solid};
  m_small = {uistyle::kFace, static_cast<int>(3.5 * ky), false, 0};
  m_bold = {uistyle::kFace, static_cast<int>(3.5 * ky), true, 0};
  m_hmiLabel = {uistyle::kFace, static_cast<int>(5 * ky), false, 0};
  // Pairs with the restore at the end, so the brush, colour, pens and fonts set by the sections do
  // not leak to the caller.
  m_dc.save();
  m_dc.setBrush(Brush::null());
  m_dc.setTextColor(kPageBlack);
  if (m_plan.title) TitleBlock();
  if (kind == LadderPrintPlan::PageKind::Ladder) LadderSection();
  if (kind == LadderPrintPlan::PageKind::Table) TableSection();
  if (kind == LadderPrintPlan::PageKind::Hmi) HmiSection();
  m_dc.restore();
}

// --- title block -------------------------------------------------------------

void LadderPagePainter::TitleBlock() {
  // The block is 180 mm wide from here, so its edges at 15 and 195 mm line up with the frames of
  // the sections below.
  const Point c = At(m_origin, 15, 10);
  TitleBlockDrawing block;
  const auto rule = [&](double x1, double y1, double x2, double y2) { block.Rule(At(c, x1, y1), At(c, x2, y2)); };
  const auto text = [&](double x, double y, std::string t) { block.Text(At(c, x, y), std::move(t)); };
  for (double y : {0.0, 5.0, 10.0, 15.0, 30.0}) rule(0, y, 180, y);
  // These two rules start at 23 mm, leaving the remarks label one undivided cell beside three text
  // lines.
  for (double y : {20.0, 25.0}) rule(23, y, 180, y);
  struct V {
    double x, y1, y2;
  };
  for (const V& v : {V{0, 0, 30}, V{23, 0, 5}, V{37, 5, 10}, V{31, 10, 15}, V{23, 15, 30}, V{121, 0, 15},
                     V{180, 0, 30}})
    rule(v.x, v.y1, v.x, v.y2);
  const LadTitleBlock& t = m_program.m_titleBlock;
  // The fields are fixed-size character arrays, so their capacity is passed along as the limit for
  // reading.
  const auto field = [](const auto& chars) { return DisplayBytes(FieldText(chars.data(), chars.size())); };
  text(5, 0.6, LoadString(62568));
  text(28, 0.5, field(t.acTitle));
  text(5, 5.5, LoadString(62569));
  text(42, 5.5, field(t.acCompany));
  text(5, 10.5, LoadString(62604));
  text(36, 10.5, field(t.acProgrammer));
  text(5, 20.5, LoadString(62571));
  for (std::size_t i = 0; i < t.acRemarks.size(); ++i) text(28, 15.5 + 5.0 * static_cast<double>(i), field(t.acRemarks[i]));
  text(128, 0.6, LoadString(62572));
  text(155, 0.5, field(t.acVersion));
  text(132, 5.5, LoadString(62573));
  text(155, 5.5, field(t.acDate));
  text(132, 10.5, LoadString(62574));
  // The page and the last page of the range printed: pages 2 to 3 of 9 read 2/3 and 3/3.
  const int last = m_info.lastPage > 0 ? m_info.lastPage : m_plan.PageCount();
  text(155, 10.5, DecText(m_info.page) + "/" + DecText(last));
  // Rules and texts are only handed to the block until now; this call is the one that puts them on
  // the page.
  block.Draw(m_dc, m_thin, m_small);
}

// --- ladder ------------------------------------------------------------------

void LadderPagePainter::LadderSection() {
  const int perPage = m_plan.linesPerPage;
  const int rows = m_plan.RowCount();
  // firstRow counts from 1. With 15 lines a page and firstRow 1, page 3 begins at index 30.
  const int firstIndex = (m_info.page - 1) * perPage + m_plan.firstRow - 1;  // 0-based display row
  // RowCount is measured from firstRow on. With 40 rows and 15 lines a page, page 3 gets the
  // remaining 10 and its frame ends at 20 + 16 * 10 = 180 mm.
  const int n = std::min(perPage, rows - (m_info.page - 1) * perPage);
  if (n <= 0) return;
  const Point b = m_content;
  m_dc.setFont(m_bold);
  Text(b, 15, 13, LoadString(62605));
  Text(b, 35, 13, LoadString(62606));
  m_dc.setPen(m_thin);
  Line(b, 15, 20, 195, 20);
  const double frameBottom = 20 + kRowPitch * n;
  for (double x : {15.0, 25.0, 157.0, 195.0}) Line(b, x, 20, x, frameBottom);
  const Point left = At(b, 15, frameBottom);
  const Point right = At(b, 195, frameBottom);
  // The closing line sits 6 device units below the ends of the verticals; this offset does not
  // scale with the resolution.
  m_dc.drawLine({left.x, left.y + 6}, {right.x, right.y + 6});
  // The grid row of the page's first program line: program rows above it.
  int grid = firstIndex - CommentRowsAbove(m_program, firstIndex);
  for (int i = 0; i < n; ++i) {
    const int row = firstIndex + i;
    const double y = 20 + kRowPitch * i;
    m_dc.setFont(m_small);
    Text(b, 18, y + 5, DecText(row + 1, 3));
    m_dc.setFont(m_bold);
    // A comment row keeps its number and its height even when comments are not printed, so the
    // positions and page breaks of the other rows stay the same.
    if (IsCommentRow(m_program, row)) {
      if (m_plan.comments) {
        m_dc.save();
        m_dc.setTextColor(kCommentColor);
        Font spaced = m_bold;
        spaced.extraSpacing = 1;
        m_dc.setFont(spaced);
        const CommentRow& comment = m_program.m_commentText[static_cast<std::size_t>(row)];
        for (int k = 0; k < kCommentLines; ++k) {
          const CommentLine& line = comment[static_cast<std::size_t>(k)];
          Text(b, 27, y + 1 + 4 * k, DisplayBytes(FieldText(line.data(), line.size())));
        }
        m_dc.restore();
      }
    } else {
      // The grid row advances only here; advancing it on a comment row would shift all program
      // lines after it.
      ProgramRow(y, grid++);
    }
    // Done for comment rows as well, so a link can run through a comment between two program
    // lines.
    Links(y, row, i);
  }
}

void LadderPagePainter::ProgramRow(double y, int grid) {
  const int base = m_program.LineOffset(grid);
  // A negative offset means there is no line to read, and indexing the grid with it would go out
  // of bounds.
  if (base < 0) return;
  const auto byte = [this](int at) { return static_cast<int>(m_program.m_grid[static_cast<std::size_t>(at)]); };
  for (int c = 0; c < m_layout.contacts; ++c) ContactCell(y, c, byte(base + c * kCellBytes));
  // The coil takes the last cell of the line, whatever the number of contacts. Its first byte is a
  // prefix and its second the letter, whereas a contact cell starts with the letter itself.
  const int coil = base + m_program.m_bytesPerLine - kCellBytes;
  CoilCell(y, byte(coil), byte(coil + 1));
  CellLabels(y, base);
}

void LadderPagePainter::ContactCell(double y, int c, int letter) {
  const PrintLayout::Cell& cell = m_layout.cells[static_cast<std::size_t>(c)];
  const Point b = m_content;
  m_dc.setPen(m_thin);
  // A plain wire spans the whole cell, without bars.
  if (letter == '-') {
    Line(b, cell.start, y + kRung, cell.end, y + kRung);
    return;
  }
  // Upper case is a normally open contact and lower case a normally closed one. Anything else, 'A'
  // and 'a' included, draws nothing, not even the wire.
  const bool open = letter >= 'B' && letter <= 'Z';
  const bool closed = letter >= 'b' && letter <= 'z';
  if (!open && !closed) return;
  Line(b, cell.start, y + kRung, cell.barLeft, y + kRung);
  Line(b, cell.barRight, y + kRung, cell.end, y + kRung);
  m_dc.setPen(m_thick);
  Line(b, cell.barLeft, y + 4, cell.barLeft, y + 10);
  Line(b, cell.barRight, y + 4, cell.barRight, y + 10);
  if (closed) Line(b, cell.barRight, y + m_layout.slashTop, cell.barLeft, y + m_layout.slashBottom);
}

void LadderPagePainter::CoilCell(double y, int prefix, int letter) {
  // Without a coil letter the wire to the right edge is left out too.
  if (letter < 'B' || letter > 'Z') return;
  const Point b = m_content;
  m_dc.setPen(m_thin);
  Line(b, m_layout.coilStart, y + kRung, 132, y + kRung);
  Line(b, 139, y + kRung, 157, y + kRung);
  m_dc.setPen(m_thick);
  const Point topLeft = At(b, 132, y + 4);
  const Point bottomRight = At(b, 139, y + 11);
  m_dc.drawEllipse(Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
  m_dc.setPen(m_thin);
  if (prefix == 226) {  // Set: an upward arrow
    Line(b, 135.6, y + 5, 135.6, y + 9);
    Line(b, 135.5, y + 5, 133.5, y + 7);
    Line(b, 135.5, y + 5, 137.5, y + 7);
  } else if (prefix == 227) {  // Reset: a downward arrow
    Line(b, 135.6, y + 5, 135.6, y + 9);
    Line(b, 135.6, y + 9, 133.6, y + 7);
    Line(b, 135.6, y + 9, 137.6, y + 7);
  } else if (prefix == 'P' && letter != 'I') {
    Text(b, 135, y + 5, "P");
  }
}

void LadderPagePainter::CellLabels(double y, int base) {
  const Point b = m_content;
  const auto byte = [this](int at) { return static_cast<int>(m_program.m_grid[static_cast<std::size_t>(at)]); };
  const auto label = [&](int letter, int at) {
    // D is labelled by its letter alone; other letters are followed by the two bytes after them.
    if (letter == 'D' || letter == 'd') return Chars({letter});
    return Chars({letter, byte(at + 1), byte(at + 2)});
  };
  const auto symbol = [&](double x, int letterOffset) {
    if (!m_plan.symbols) return;
    const std::string note = DisplayBytes(LadOperandNotes::CellNote(m_program, letterOffset));
    if (note.empty()) return;
    m_dc.setTextColor(kSymbolColor);
    Text(b, x, y + 11, note);
    // Labels of the following cells use the same context, so the colour has to go back to black
    // after each note.
    m_dc.setTextColor(kPageBlack);
  };
  for (int c = 0; c < m_layout.contacts; ++c) {
    const int at = base + c * kCellBytes;
    if (IsLabelLetter(byte(at))) Text(b, m_layout.labelX[static_cast<std::size_t>(c)], y + 1, label(byte(at), at));
    // Requested for every cell, labelled or not; cells without a note are dropped inside the
    // lambda.
    symbol(m_layout.symbolX[static_cast<std::size_t>(c)], at);
  }
  const int coil = base + m_program.m_bytesPerLine - kCellBytes;
  const int prefix = byte(coil);
  const int letter = byte(coil + 1);
  // When both bytes are letters, the prefix belongs to the name and four characters are printed.
  // With a prefix such as 226, the label starts at the letter, one byte further on.
  if (IsLabelLetter(prefix) && IsLabelLetter(letter)) {
    Text(b, m_layout.twoLetterLabelX, y + 1, Chars({prefix, letter, byte(coil + 2), byte(coil + 3)}));
  } else if (IsLabelLetter(letter)) {
    Text(b, m_layout.coilLabelX, y + 1, label(letter, coil + 1));
  }
  symbol(m_layout.coilSymbolX, coil + 1);
}

void LadderPagePainter::Links(double y, int row, int lineOnPage) {
  const Point b = m_content;
  m_dc.setPen(m_thin);
  const bool lastOnPage = lineOnPage == m_plan.linesPerPage - 1;
  for (int k = 0; k < m_layout.contacts; ++k) {
    const double x = m_layout.linkX[static_cast<std::size_t>(k)];
    // The line above has its rung at y - 16 + 7 = y - 9, so the link joins rung to rung. On the
    // first line of a page there is no rung to reach, and the link starts just below the frame's
    // top.
    if (m_plan.HasLink(row, k)) Line(b, x, lineOnPage == 0 ? y + 2 : y - 9, x, y + kRung);
    // The link goes on at the top of the next page.
    if (lastOnPage && m_plan.HasLink(row + 1, k)) Line(b, x, y + kRung, x, y + 15);
  }
}

// --- tables ------------------------------------------------------------------

void LadderPagePainter::TableSection() {
  // Table pages count from 1 after the ladder pages: with 5 ladder pages, page 7 is table page 2.
  const int a = m_info.page - m_plan.ladderPages;
  const Point y0 = {m_content.x, At(m_content, 0, -3).y};
  m_dc.setPen(m_thin);
  for (double y : {20.0, 26.0, 260.0}) Line(y0, 15, y, 195, y);
  for (double x : {15.0, 36.0, 50.0, 115.0, 195.0}) Line(y0, x, 20, x, 260);
  m_dc.setFont(m_bold);
  Text(y0, 15, 14, LoadString(61596));
  m_dc.setFont(m_small);
  Text(y0, 17, 21, LoadString(61595));
  Text(y0, 38, 21, LoadString(61597));
  Text(y0, 79, 21, LoadString(61598));
  Text(y0, 138, 21, LoadString(61599));
  // The clock line fills row 0 of the first table page, so an entry placed in that row would
  // overprint it.
  if (a == 1) ClockRow(y0);
  DrawTableRows(LadderTablePage::PrintTable(m_texts, a), y0);
}

void LadderPagePainter::ClockRow(Point base) {
  Line(base, 15, 31, 195, 31);
  Text(base, 17, 27, LoadString(61601));
  // Read while painting, so the page shows the time at which it is painted.
  const LocalDateTime now = m_clock.LocalNow();
  // The clamp keeps the id among the seven weekday strings; weekday 3 loads 61459.
  Text(base, 120, 27, LoadString(kSunday + std::clamp(now.weekday, 0, 6)));
  Text(base, 130, 27, DecText(now.hour, 2) + ":" + DecText(now.minute, 2));
  const std::string yy = DecText(now.year % 100, 2);
  const std::string mm = DecText(now.month, 2);
  const std::string dd = DecText(now.day, 2);
  // Day first only for the edition that writes its dates that way.
  const bool dayFirst = LoadString(StringTable::kEditionWordId) == "UJD";
  Text(base, 145, 27, dayFirst ? dd + "." + mm + "." + yy : yy + "." + mm + "." + dd);
}

void LadderPagePainter::DrawTableRows(const LadderTablePage& layout, Point base) {
  // Row 0 has its text at 27 mm and its upper rule at 26 mm; each further row lies 5 mm lower.
  const auto rowY = [](int row) { return 27.0 + 5.0 * row; };
  for (const auto& h : layout.headings) Text(base, 17, rowY(h.row), h.text);
  for (const auto& e : layout.entries) {
    Text(base, 40, rowY(e.row), e.name);
    Text(base, 52, rowY(e.row), e.summary);
    Text(base, 120, rowY(e.row), e.detail);
  }
  for (int row : layout.ruleRows) Line(base, 15, 26.0 + 5.0 * row, 195, 26.0 + 5.0 * row);
}

// --- HMI/Text ----------------------------------------------------------------

void LadderPagePainter::HmiSection() {
  const int q = m_info.page - m_plan.ladderPages - m_plan.tablePages;
  const Point b = m_content;
  m_dc.setPen(m_thin);
  for (double y : {20.0, 55.0, 90.0, 125.0, 160.0}) Line(b, 15, y, 195, y);
  for (double x : {15.0, 105.0, 195.0}) Line(b, x, 20, x, 160);
  m_dc.setFont(m_bold);
  Text(b, 15, 13, LoadString(61595) + ": HMI/TEXT");
  // Page q = 2 starts at index 8 and shows H09 to H10, as screen numbers are hexadecimal. The
  // second loop condition ends a last page that is not full.
  const int first = kHmiScreensPerPage * (q - 1);
  for (int j = first; j < first + kHmiScreensPerPage && j < HmiPage::kPageCount; ++j) HmiScreen(j, j - first);
}

void LadderPagePainter::HmiScreen(int screen, int cell) {
  // Screens run left to right and then down: cell 5 is in the right column of the third row. The
  // step of 35 mm matches the rules drawn by HmiSection.
  const int col = cell % 2;
  const int r = cell / 2;
  m_dc.setFont(m_hmiLabel);
  Text(m_content, 17 + m_layout.hmiLabelPitch * col, m_layout.hmiLabelY + 35.0 * r, "H" + HexText(screen + 1, 2) + ":");
  const Point glyphBase = {m_origin.x, m_layout.hmiGlyphsFromDeviceTop ? 0 : m_content.y};
  // Device pixels for 0.3 mm, taken from the vertical resolution.
  const double scale = 0.3 * m_info.pxPerMmY;
  const auto cellAt = [&](int n) {
    // Sixteen characters a line, 4 mm apart, with 6 mm between lines: character 18 lands 8 mm
    // right of and 6 mm below the first.
    return At(glyphBase, 37 + m_layout.hmiGlyphPitch * col + 4.0 * (n % 16), m_layout.hmiGlyphY + 35.0 * r + 6.0 * (n / 16));
  };
  PrintLcdScreen(m_dc, m_plan.hmiGlyphs.pages[static_cast<std::size_t>(screen)], m_program.m_aUserGlyphs, cellAt, scale);
}

}  // namespace qm
