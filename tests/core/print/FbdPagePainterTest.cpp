#include <core/print/FbdPagePainter.h>

#include <core/fbd/FbdBlockPainter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CNOT.h>
#include <core/platform/AppGlobals.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/StringTable.h>
#include <core/print/FbdPageGeometry.h>
#include <core/print/FbdPrintJob.h>
#include <core/print/PrintLcdGlyph.h>
#include <support/FbdTestDiagram.h>
#include <support/ManualClock.h>
#include <support/PrintFbdProgram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

using FbdPagePainterKind = RecordingDrawContext::Kind;
using Entry = RecordingDrawContext::Entry;

/// A4 landscape at 600 dots per inch.
const Rect kA4 = Rect(0, 0, 7016, 4960);
// Its geometry: uX = uY = 24, mX = 85, mY = 48, s = 6846 / 1090, text offset 20.
constexpr int kMx = 85, kMy = 48, kU = 24, kOffset = 20;
constexpr double kS = 6846.0 / 1090;

bool FbdPagePainterNear(Point a, Point b, int by = 1) { return std::abs(a.x - b.x) <= by && std::abs(a.y - b.y) <= by; }

class FbdPagePainterTest : public ::testing::Test {
protected:
  FbdPagePainterTest() {
    g_pFontFile = nullptr;
    program = MakePrintFbdProgram(ShippedCatalogueDir());
  }
  std::unique_ptr<RecordingDrawContext> Page(int page) {
    auto dc = std::make_unique<RecordingDrawContext>();
    PrintPageInfo info;
    info.page = page;
    info.drawing = kA4;
    job.PaintPage(*dc, *program, info);
    return dc;
  }
  static bool HasLine(const RecordingDrawContext& dc, Point from, Point to) {
    for (const Entry* e : dc.ofKind(FbdPagePainterKind::Line)) {
      if (FbdPagePainterNear(e->points[0], from) && FbdPagePainterNear(e->points[1], to)) return true;
    }
    return false;
  }
  /// Lines inside the frame with one end on its side at x = edge: wires cut
  /// at the frame (the frame's own lines lie along it or on its top and bottom).
  static int LinesEndingAt(const RecordingDrawContext& dc, const Rect& frame, int edge) {
    int count = 0;
    for (const Entry* e : dc.ofKind(FbdPagePainterKind::Line)) {
      const Point a = e->points[0], b = e->points[1];
      const auto inside = [&frame](Point p) { return p.y > frame.top + 1 && p.y < frame.bottom - 1; };
      const bool first = std::abs(a.x - edge) <= 1, second = std::abs(b.x - edge) <= 1;
      count += first != second && inside(a) && inside(b) ? 1 : 0;
    }
    return count;
  }
  /// The device rectangles of the block pictures drawn.
  static std::vector<Rect> Pictures(const RecordingDrawContext& dc) {
    std::vector<Rect> rects;
    for (const Entry* e : dc.ofKind(FbdPagePainterKind::ScaledPicture)) rects.push_back(e->rect);
    return rects;
  }
  /// The device point of a diagram point on cell (column, row) of the prepared job.
  Point At(Point pos, int column, int row) const {
    return FbdPageGeometry::Of(kA4, job.Margins()).DiagramPoint(pos.x, pos.y, column, row);
  }
  /// Whether the picture of a block at diagram point pos is drawn on cell (column, row).
  bool HasBlockAt(const RecordingDrawContext& dc, Point pos, int column, int row) const {
    const Point at = At(pos, column, row);
    for (const Rect& r : Pictures(dc)) {
      if (FbdPagePainterNear({r.left, r.top}, at, 2)) return true;
    }
    return false;
  }

  std::unique_ptr<CFBDProgram> program;
  ManualClock clock;
  FbdPrintJob job;
};

TEST(FbdPageGeometryTest, testMarginsAndScaleComeFromTheHeight) {
  const FbdPageGeometry g = FbdPageGeometry::Of(kA4);
  EXPECT_EQ(g.mX, kMx);
  EXPECT_EQ(g.mY, kMy);
  EXPECT_EQ(g.uX, kU);
  EXPECT_EQ(g.uY, kU);
  EXPECT_DOUBLE_EQ(g.s, kS);  // the width limits: one cell fits between the margins
  EXPECT_EQ(g.TextOffset(), kOffset);
  EXPECT_EQ(g.PageFont(80).pixelSize, 67);  // 502 tenths of a point at 96 dpi
  // The diagram pages: a cell, 2 units past each edge, fills the frame above the title block.
  const FbdPageGeometry d = FbdPageGeometry::Of(kA4, {2, 2, 2, 2});
  EXPECT_EQ(d.diagramArea, Rect(kMx, kMy, 7016 - kMx, 4960 - kMy - 28 * kU));
  EXPECT_DOUBLE_EQ(d.ds, (4960 - 2 * kMy - 28 * kU) / 684.0);  // here the height limits
  EXPECT_EQ(d.DiagramPoint(1088, 678, 1, 1), (Point{kMx, kMy}));
  EXPECT_EQ(FbdPageGeometry::Window(1, 1, d.margins), Rect(1088, 678, 2182, 1362));
  // A page too small for the grid draws nothing outside itself.
  const FbdPageGeometry tiny = FbdPageGeometry::Of(Rect(0, 0, 10, 10));
  EXPECT_EQ(tiny.mX, 0);
  EXPECT_EQ(tiny.uX, 0);
  EXPECT_GE(tiny.s, 0);
}

TEST_F(FbdPagePainterTest, testTheTitleBlockAtItsCoordinates) {
  const int pages = job.Prepare(*program, clock);
  ASSERT_EQ(pages, 4 + job.Plan().ParameterPages() + 1);
  const auto dc = Page(pages);  // the HMI/Text page: its own drawing comes after the title block
  // The white strips first, then the frame.
  const auto fills = dc->ofKind(FbdPagePainterKind::FillRect);
  ASSERT_GE(fills.size(), 4u);
  const Rect band = fills[3]->rect;
  EXPECT_EQ(band.top, 4960 - kMy - 28 * kU);
  EXPECT_EQ(fills[3]->color, 0xFFFFFFu);
  bool frame = false;
  for (const Entry* e : dc->ofKind(FbdPagePainterKind::Rect)) frame |= e->rect == Rect(kMx, kMy, 7016 - kMx, 4960 - kMy);
  EXPECT_TRUE(frame);
  const int b = 4960 - kMy;
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(HasLine(*dc, {kMx, b - 7 * k * kU}, {7016 - kMx, b - 7 * k * kU})) << k;
  EXPECT_TRUE(HasLine(*dc, {kMx + 35 * kU, b - 28 * kU}, {kMx + 35 * kU, b}));
  EXPECT_TRUE(HasLine(*dc, {kMx + 200 * kU, b - 28 * kU}, {kMx + 200 * kU, b - 7 * kU}));
  EXPECT_TRUE(HasLine(*dc, {kMx + 225 * kU, b - 28 * kU}, {kMx + 225 * kU, b - 7 * kU}));
  struct Expected {
    std::string text;
    int column, row;
  };
  for (const Expected& e : {Expected{LoadString(62568), 1, 0}, Expected{"Pump station", 36, 0},
                            Expected{LoadString(62572), 201, 0}, Expected{"1.2", 226, 0},
                            Expected{LoadString(62569), 1, 1}, Expected{"Water works", 36, 1},
                            Expected{"2026-12-15", 226, 1}, Expected{LoadString(62570), 1, 2},
                            Expected{"A. Smith", 36, 2}, Expected{LoadString(62574), 201, 2},
                            Expected{std::to_string(pages), 226, 2},
                            Expected{LoadString(62571), 1, 3}, Expected{"Second pump", 36, 3}}) {
    const Entry* t = dc->findText(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->points[0], (Point{kMx + e.column * kU, b - (28 - 7 * e.row) * kU + kOffset})) << e.text;
    EXPECT_EQ(t->state.font.pixelSize, 67);
  }
}

TEST_F(FbdPagePainterTest, testDiagramPagesRunDownEachColumnAndABlockOnTwoCellsIsDrawnOnItsOwnOnly) {
  job.Prepare(*program, clock);
  const auto page1 = Page(1), page2 = Page(2), page3 = Page(3), page4 = Page(4);
  EXPECT_TRUE(HasBlockAt(*page1, {60, 150}, 0, 0));    // I01
  EXPECT_TRUE(HasBlockAt(*page2, {250, 700}, 0, 1));   // B008, in the first column's second row
  EXPECT_FALSE(HasBlockAt(*page1, {250, 700}, 0, 0));
  EXPECT_TRUE(HasBlockAt(*page3, {1300, 220}, 1, 0));  // Q01
  // B015 crosses the edge of cells 1 and 3: drawn on both, cut at the frame.
  EXPECT_TRUE(HasBlockAt(*page1, {1060, 300}, 0, 0));
  EXPECT_TRUE(HasBlockAt(*page3, {1060, 300}, 1, 0));
  EXPECT_EQ(job.Margins().right, 1060 + 60 - 1090 + 2);
  EXPECT_FALSE(HasBlockAt(*page2, {1060, 300}, 0, 1));
  EXPECT_NE(page1->findText("Inlet valves"), nullptr);
  EXPECT_NE(page4->findText("Alarm lamps"), nullptr);
  EXPECT_EQ(page1->findText("Alarm lamps"), nullptr);
  // Title block and page number on every page.
  for (int p = 1; p <= job.PageCount(); ++p) {
    const auto dc = Page(p);
    const Entry* number = dc->findText(std::to_string(p));
    ASSERT_NE(number, nullptr) << p;
    EXPECT_EQ(number->points[0].x, kMx + 226 * kU);
  }
}

TEST_F(FbdPagePainterTest, testAThreeColumnGridEndsWithTheLastColumnsSecondRow) {
  program->m_nPageColumns = 3;
  AddFbdBlock(*program, 24, "B019", {2200, 700});  // column 2, row 1
  const int pages = job.Prepare(*program, clock);
  EXPECT_EQ(pages, 6 + job.Plan().ParameterPages() + 1);
  EXPECT_TRUE(HasBlockAt(*Page(6), {2200, 700}, 2, 1));
  EXPECT_FALSE(HasBlockAt(*Page(5), {2200, 700}, 2, 0));
  EXPECT_EQ(job.Plan().KindOf(7), FbdPrintPlan::PageKind::Parameters);
}

TEST_F(FbdPagePainterTest, testPrintingLeavesTheProgramAndItsSelectionAsTheyWere) {
  const CItemBase* b001 = program->BlockNamed("B001");
  const Point screen = b001->m_ptScreen;
  const Rect noteArea = program->m_Notes.m_aNotes[0].m_rcText;
  job.Prepare(*program, clock);
  for (int p = 1; p <= job.PageCount(); ++p) {
    const auto dc = Page(p);
    for (const Entry* e : dc->ofKind(FbdPagePainterKind::Rect)) {
      EXPECT_NE(e->state.brush.color, FbdBlockPainter::kSelectionColour) << "page " << p;
    }
  }
  EXPECT_EQ(b001->m_bSelected, 1);
  EXPECT_EQ(b001->m_bPrinting, 0);
  EXPECT_EQ(b001->m_ptScreen, screen);
  EXPECT_EQ(program->m_Notes.m_aNotes[0].m_bSelected, 1);
  EXPECT_EQ(program->m_Notes.m_aNotes[0].m_rcText, noteArea);
  EXPECT_EQ(program->m_Wires.m_aWires[0].m_bSelected, 1);
  EXPECT_EQ(program->m_Wires.m_aWires[0].m_bPrinting, 0);
}

TEST_F(FbdPagePainterTest, testJunctionDotsComeFromTheJobsWires) {
  // Never painted on screen: the dot of I01's two wires is found all the same.
  job.Prepare(*program, clock);
  ASSERT_EQ(job.JunctionDots().size(), 1u);
  const Point d = job.JunctionDots()[0];
  const auto page1 = Page(1);
  const auto dots = page1->ofKind(FbdPagePainterKind::Ellipse);
  ASSERT_EQ(dots.size(), 1u);
  const Point a = At({d.x - 3, d.y - 3}, 0, 0);
  EXPECT_TRUE(FbdPagePainterNear({dots[0]->rect.left, dots[0]->rect.top}, a));
  EXPECT_EQ(dots[0]->state.brush.color, 0x000000u);
  EXPECT_TRUE(Page(3)->ofKind(FbdPagePainterKind::Ellipse).empty());
}

TEST_F(FbdPagePainterTest, testADiagramPageDrawsOnlyInsideItsFrameAboveTheTitleBlock) {
  program = MakeCrossingFbdProgram(ShippedCatalogueDir());
  job.Prepare(*program, clock);
  // H01 reaches 10 units over the edge of cells 1 and 2: drawn whole and named
  // on cell 1, and cut at the frame on cell 2.
  EXPECT_EQ(job.Margins().bottom, 12);
  const auto page1 = Page(1), page2 = Page(2), page3 = Page(3);
  EXPECT_TRUE(HasBlockAt(*page1, {800, 630}, 0, 0));
  EXPECT_NE(page1->findText("H01"), nullptr);
  EXPECT_TRUE(HasBlockAt(*page2, {800, 630}, 0, 1));
  // Both wires leave cell 1 for cell 3: cut at the frame, shown on both.
  const Rect frame = FbdPageGeometry::Of(kA4, job.Margins()).diagramArea;
  EXPECT_EQ(LinesEndingAt(*page1, frame, frame.right), 2);
  EXPECT_EQ(LinesEndingAt(*page3, frame, frame.left), 2);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(FbdDrawnOutsideTheDiagramArea(*Page(p), kA4), std::vector<std::string>{}) << p;
}

TEST_F(FbdPagePainterTest, testAWireIsOnEveryPageItsPathCrossesAndANameOnItsBlocksPage) {
  program = MakeCrossingFbdProgram(ShippedCatalogueDir());
  program->m_nPageColumns = 3;
  AddFbdBlock(*program, 2, "I01", {100, 100});
  AddFbdBlock(*program, 5, "Q01", {2500, 100});
  program->ConnectPins(FbdPin(*program, "I01", "0", 1), FbdPin(*program, "Q01", "1", 0), 1);
  AddFbdBlock(*program, 24, "B001", {500, 684});  // just below the row edge: its name is above it
  job.Prepare(*program, clock);
  const CWire& wire = job.Wires().m_aWires.back();
  EXPECT_EQ(wire.m_anPageMark[0], 1);  // cells 1, 3 and 5 of the first row
  EXPECT_EQ(wire.m_anPageMark[2], 1);
  EXPECT_EQ(wire.m_anPageMark[4], 1);
  EXPECT_EQ(wire.m_anPageMark[1], 0);
  // The middle page shows it from frame to frame.
  const auto middle = Page(3);
  const Rect area = FbdPageGeometry::Of(kA4).diagramArea;
  const int y = At({0, 130}, 1, 0).y;
  int from = area.right, to = area.left;
  for (const Entry* e : middle->ofKind(FbdPagePainterKind::Line)) {
    if (std::abs(e->points[0].y - y) > 1 || std::abs(e->points[1].y - y) > 1) continue;
    from = std::min({from, e->points[0].x, e->points[1].x});
    to = std::max({to, e->points[0].x, e->points[1].x});
  }
  EXPECT_LE(from, area.left + 1);
  EXPECT_GE(to, area.right - 1);
  const auto below = Page(2);
  EXPECT_TRUE(HasBlockAt(*below, {500, 684}, 0, 1));
  const Entry* name = below->findText("B001");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(FbdPagePainterNear(name->points[0], At({500 + (60 - 32) / 2, 684 - 16}, 0, 1), 2));
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(FbdDrawnOutsideTheDiagramArea(*Page(p), kA4), std::vector<std::string>{}) << p;
}

TEST_F(FbdPagePainterTest, testAParameterPageAndAHeaderOnlyPage) {
  job.Prepare(*program, clock);
  const int first = 4 + 1;
  ASSERT_EQ(job.Plan().KindOf(first), FbdPrintPlan::PageKind::Parameters);
  const auto dc = Page(first);
  const int y0 = kMy;
  const Entry* header = dc->findText(LoadString(62576));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->points[0], (Point{kMx + 235 * kU, y0 + kOffset}));
  EXPECT_TRUE(HasLine(*dc, {kMx, y0 + 7 * kU}, {7016 - kMx, y0 + 7 * kU}));
  // I01 heads the list in row 1, its caption beside it, a rule under it.
  const Entry* name = dc->findText("I01");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->points[0], (Point{kMx + 2 * kU, 7 * kU + y0 + kOffset}));
  const Entry* caption = dc->findText(LoadString(61561) + ":");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->points[0], (Point{kMx + 24 * kU, 7 * kU + y0 + kOffset}));
  EXPECT_TRUE(HasLine(*dc, {kMx, y0 + 14 * kU}, {7016 - kMx, y0 + 14 * kU}));
  EXPECT_TRUE(HasLine(*dc, {kMx + 230 * kU, y0}, {kMx + 230 * kU, y0 + 14 * kU}));
  EXPECT_NE(dc->findText(std::to_string(first)), nullptr);  // the page number is the document's

  RecordingDrawContext empty;
  FbdPagePainter painter(empty, *program, job);
  painter.PrintParameterTables({FbdTablePlace{3, 0}, FbdTablePlace{3, 0}});
  EXPECT_EQ(empty.texts().size(), 3u);
  EXPECT_EQ(empty.ofKind(FbdPagePainterKind::Line).size(), 3u);  // the rule and the two column lines
}

TEST_F(FbdPagePainterTest, testABlockGoingOnOverTheNextPageIsNamedAgainAndStaysAboveTheTitleBlock) {
  program->BlockNamed("B018")->m_strLabel2 = std::string(60 * 50, 'x');  // 52 rows: three pages
  job.Prepare(*program, clock);
  const int pages = job.Plan().ParameterPages();
  const int titleTop = 4960 - kMy - 28 * kU;
  int named = 0;
  for (int k = 1; k <= pages; ++k) {
    const auto dc = Page(4 + k);
    for (const Entry* e : dc->ofKind(FbdPagePainterKind::Text)) {
      if (e->points[0].x == kMx + 24 * kU) {
        EXPECT_LT(e->points[0].y, titleTop) << "page " << k;
      }
    }
    if (dc->findText("B018") != nullptr) ++named;
  }
  EXPECT_EQ(named, 3);
}

TEST_F(FbdPagePainterTest, testTheLinesUnderABlockAtAPagesBottomPrintWholeAndABlockOverTheEdgeOnBothPages) {
  // A counter whose parameter lines run past the bottom of its cell, and one
  // whose picture crosses into the cell below.
  AddFbdBlock(*program, 21, "B101", {700, 600});
  AddFbdBlock(*program, 21, "B102", {850, 650});
  job.Prepare(*program, clock);
  const Rect text = program->BlockNamed("B101")->DrawnRect();
  ASSERT_GT(text.bottom, 600 + 60 + 16) << "the counter shows lines below its picture";
  EXPECT_GE(job.Margins().bottom, text.bottom - 680);
  const auto page1 = Page(1), page2 = Page(2);
  const Rect area = FbdPageGeometry::Of(kA4, job.Margins()).diagramArea;
  int lines = 0;
  for (const Entry* e : page1->ofKind(FbdPagePainterKind::TextInRect)) {
    if (e->text.find("Pre Value") == std::string::npos) continue;
    ++lines;
    EXPECT_LE(e->rect.bottom, area.bottom) << e->text;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(HasBlockAt(*page1, {850, 650}, 0, 0));
  EXPECT_TRUE(HasBlockAt(*page2, {850, 650}, 0, 1)) << "the next page draws it where its wires end";
  for (int p = 1; p <= 2; ++p) EXPECT_EQ(FbdDrawnOutsideTheDiagramArea(*Page(p), kA4), std::vector<std::string>{}) << p;
}

TEST_F(FbdPagePainterTest, testTheHmiPage) {
  job.Prepare(*program, clock);
  const auto dc = Page(job.PageCount());
  const int cw = (7016 - 2 * kMx) / 4;
  for (int n = 1; n <= 16; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "H%.2X", n);
    const Entry* t = dc->findText(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->points[0], (Point{kMx + (n - 1) % 4 * cw + 6 * kU, kMy + 40 * ((n - 1) / 4) * kU + 3 * kU}));
  }
  EXPECT_EQ(dc->findText("H11"), nullptr);
  for (int q = 1; q <= 4; ++q) EXPECT_TRUE(HasLine(*dc, {kMx, kMy + 40 * q * kU}, {7016 - kMx, kMy + 40 * q * kU}));
  for (int q = 1; q <= 3; ++q) EXPECT_TRUE(HasLine(*dc, {kMx + q * cw, kMy}, {kMx + q * cw, kMy + 160 * kU}));
  // H01's user glyph in cells 4 and 5: one 20 x 20 box at cell 4, nothing at cell 5.
  const int y = kMy + 10 * kU;
  int wide = 0, atCell5 = 0;
  for (const Entry* e : dc->ofKind(FbdPagePainterKind::Bitmap)) {
    if (e->rect.top != y) continue;
    if (e->rect.left == kMx + 22 * kU) {
      ++wide;
      EXPECT_EQ(e->rect.width(), static_cast<int>(20 * kS));
      EXPECT_EQ(e->bitmapSize, (Size{20, 20}));
    }
    if (e->rect.left == kMx + 26 * kU) ++atCell5;
  }
  EXPECT_EQ(wide, 1);
  EXPECT_EQ(atCell5, 0);
  // Glyphs land only in screens H01 and H03; the panel keeps its own screen.
  for (const Entry* e : dc->ofKind(FbdPagePainterKind::Bitmap)) EXPECT_LT(e->rect.top, kMy + 40 * kU) << e->rect.left;
}

TEST_F(FbdPagePainterTest, testEscapeCodesWithoutAGlyphPrintBlank) {
  job.Prepare(*program, clock);
  FbdPrintJob::LcdCells cells{};
  cells.fill(279);
  cells[0] = 1216;
  cells[1] = 500;  // beyond the 128 built-in glyphs
  cells[2] = 1210;
  cells[3] = 60;   // beyond the 60 user glyphs
  cells[63] = 1210;  // nothing after it
  RecordingDrawContext dc;
  PrintLcdScreen(dc, cells, program->m_aUserGlyphs, [](int k) { return Point{10 * k, 0}; }, 1.0);
  const auto drawn = dc.ofKind(FbdPagePainterKind::Bitmap);
  ASSERT_EQ(drawn.size(), 2u);
  for (const Entry* e : drawn) {
    for (std::uint8_t b : e->bits) EXPECT_EQ(b, 0);
  }
}

}  // namespace
}  // namespace qm::tests
