/*
 * Paints single pages of a ladder print job into a recording context and checks the texts, lines
 * and bitmaps found there. Most tests build a program, prepare the job, which fixes the plan and
 * returns the page count, and then paint pages by number; painting relies on that preparation.
 * Positions are given in millimetres from the page origin and turned into device points. The
 * layout of the table pages is also checked on its own, without painting.
 */
#include <core/print/LadderPagePainter.h>

#include <support/PrintLadderProgram.h>

#include <core/model/CElemNote.h>
#include <core/print/LadderPrintJob.h>
#include <core/print/LadderTableLayout.h>
#include <core/print/PrintLcdGlyph.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/StringTable.h>
#include <support/ManualClock.h>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace qm::tests {
namespace {

using LadderPagePainterKind = RecordingDrawContext::Kind;

// About 23.62 device units to a millimetre.
constexpr double kPx = 600 / 25.4;  // a 600 dpi device
constexpr int kBottom = 6780;         // printable height of A4 at 600 dpi
// The integer divisions come first and drop their remainders: 6780 / 288 is 23 and 6780 / 201 is
// 33, which puts the origin at (-115, -66). Multiplying first would move it.
const Point kOrigin = {-(kBottom / 288) * 5, -(kBottom / 201) * 2};

/// A device point (x mm, y mm) from the page origin.
Point Mm(double x, double y) {
  // Mm(20, 10.6) becomes -115 + 472.44 and -66 + 250.39, rounded to (357, 184).
  return {static_cast<int>(std::lround(kOrigin.x + x * kPx)), static_cast<int>(std::lround(kOrigin.y + y * kPx))};
}

// Two units of slack are less than a tenth of a millimetre at this resolution; they take up
// differences in rounding.
bool Near(Point a, Point b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }

// Keeps a job together with the clock it prints from. Prepare must be called on the job before a
// page is asked for, and the clock can be set by hand before painting.
struct Printed {
  LadderPrintJob job;
  ManualClock clock;

  // Each call paints into a new context, so entries of different pages never mix. With lastPage 0
  // the page text shows the job's own total, such as "1/8".
  std::unique_ptr<RecordingDrawContext> Page(const CLADProgram& p, int page, int lastPage = 0) const {
    auto dc = std::make_unique<RecordingDrawContext>();
    PrintPageInfo info;
    info.page = page;
    info.lastPage = lastPage;
    info.drawing = Rect(0, 0, 4800, kBottom);
    job.PaintPage(*dc, p, info, clock);
    return dc;
  }
};

// The whole text must be three digits, so page texts such as "1/8" and times don't count as line
// numbers.
std::vector<std::string> LineNumbers(const RecordingDrawContext& dc) {
  std::vector<std::string> numbers;
  for (const std::string& t : dc.texts()) {
    if (std::regex_match(t, std::regex("[0-9]{3}"))) numbers.push_back(t);
  }
  return numbers;
}

// The direction matters: a line recorded from the far end to the near one is not found.
bool HasLine(const RecordingDrawContext& dc, Point from, Point to) {
  for (const auto* e : dc.ofKind(LadderPagePainterKind::Line)) {
    if (Near(e->points[0], from) && Near(e->points[1], to)) return true;
  }
  return false;
}

TEST(LadderPagePainterTest, testTwentyFiveRowsInEachLayout) {
  // The option bit for five contacts changes the layout across the page, not the paging, so the
  // same page numbers and frame positions hold for both.
  for (const bool five : {false, true}) {
    SCOPED_TRACE(five ? "5-contact" : "3-contact");
    auto p = MakeTwentyFiveRowProgram(five);
    Printed printed;
    // 3 ladder pages, one table page (T01, C02 and the ramp's three lines), 4 HMI/Text pages.
    ASSERT_EQ(printed.job.Prepare(*p, {}), 8);
    for (int page = 1; page <= 8; ++page) {
      SCOPED_TRACE(page);
      const auto dcHeld = printed.Page(*p, page);
  const RecordingDrawContext& dc = *dcHeld;
      const auto* title = dc.findText(LoadString(62568));
      ASSERT_NE(title, nullptr);
      // Title and page number sit at the same points on all eight pages, whatever kind of page it
      // is.
      EXPECT_TRUE(Near(title->points[0], Mm(20, 10.6)));
      const auto* pageText = dc.findText(std::to_string(page) + "/8");
      ASSERT_NE(pageText, nullptr);
      EXPECT_TRUE(Near(pageText->points[0], Mm(170, 20.5)));
    }
    const auto firstHeld = printed.Page(*p, 1);
  const RecordingDrawContext& first = *firstHeld;
    // With the title block a page takes 12 lines, so 25 rows split into 12, 12 and 1.
    EXPECT_EQ(LineNumbers(first).size(), 12u);
    const auto* comment = first.findText("Pump start");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->state.textColor, 0x827302u);
    const auto* symbol = first.findText("START");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->state.textColor, 0x0000FFu);
    EXPECT_NE(first.findText("T01"), nullptr);
    EXPECT_NE(first.findText("AR01"), nullptr);
    // The third page holds row 25 alone, its frame closed under it.
    const auto thirdHeld = printed.Page(*p, 3);
  const RecordingDrawContext& third = *thirdHeld;
    EXPECT_EQ(LineNumbers(third), std::vector<std::string>{"025"});
    const double top = 30 + 20;  // the content top under the title block, and the first line
    // A ladder line is 16 mm high, so the frame's sides span just that much for the one row.
    EXPECT_TRUE(HasLine(third, Mm(15, top), Mm(15, top + 16)));
    EXPECT_TRUE(HasLine(third, Mm(195, top), Mm(195, top + 16)));
    const Point left = Mm(15, top + 16);
    const Point right = Mm(195, top + 16);
    // The closing line lies 6 device units, not millimetres, below the end of the sides, hence the
    // addition after the conversion.
    EXPECT_TRUE(HasLine(third, {left.x, left.y + 6}, {right.x, right.y + 6}));
    EXPECT_NE(printed.Page(*p, 4)->findText(LoadString(61596)), nullptr);
    EXPECT_NE(printed.Page(*p, 5)->findText("H01:"), nullptr);
    // A range that ends at page 3 numbers its pages up to 3.
    EXPECT_NE(printed.Page(*p, 2, 3)->findText("2/3"), nullptr);
  }
}

// Painting forwards and backwards must give the same texts, which shows that a page depends on the
// prepared job and not on the page painted before it.
TEST(LadderPagePainterTest, testPagesPaintAlikeInAnyOrder) {
  auto p = MakeTwentyFiveRowProgram(false);
  Printed printed;
  const int pages = printed.job.Prepare(*p, {});
  std::vector<std::vector<std::string>> forward, backward(static_cast<std::size_t>(pages));
  for (int page = 1; page <= pages; ++page) forward.push_back(printed.Page(*p, page)->texts());
  // Stored by page number, not in the order of painting, so both lists can be compared directly.
  for (int page = pages; page >= 1; --page) backward[static_cast<std::size_t>(page - 1)] = printed.Page(*p, page)->texts();
  EXPECT_EQ(forward, backward);
  // A page number past the end draws nothing at all.
  EXPECT_TRUE(printed.Page(*p, pages + 1)->entries().empty());
}

TEST(LadderPagePainterTest, testLinksAndTheContinuationStub) {
  for (const bool title : {true, false}) {
    SCOPED_TRACE(title ? "12 lines" : "16 lines");
    auto p = MakePrintProgram();
    const int perPage = title ? 12 : 16;
    // One row more than fits, so the last one opens the second page.
    p->m_rowsInUse = perPage + 1;
    p->m_anPrintOptions[0] = title ? 1 : 0;
    for (int line = 0; line <= perPage; ++line) PutCell(*p, line, 0, ContactCell('I', 1, false));
    PutLink(*p, perPage, 0);  // joins the next page's first line to the one above
    Printed printed;
    printed.job.Prepare(*p, {});
    const double top = (title ? 30 : 0) + 20;
    // Top of the last line on the page: 50 + 16 * 11 = 226 mm with the title, 20 + 16 * 15 = 260
    // mm without.
    const double last = top + 16.0 * (perPage - 1);
    // The link crosses the page break and is drawn in two pieces: a stub that runs down from the
    // last line here, and a short piece above the contact on the next page.
    EXPECT_TRUE(HasLine(*printed.Page(*p, 1), Mm(60, last + 7), Mm(60, last + 15)));
    const double next = top;
    EXPECT_TRUE(HasLine(*printed.Page(*p, 2), Mm(60, next + 2), Mm(60, next + 7)));
  }
}

TEST(LadderPagePainterTest, testACoilPrintsTheSymbolOfItsTwoLetterElement) {
  auto p = MakePrintProgram();
  p->m_rowsInUse = 3;
  // The lists count from 0, so index 4 holds the note of element 5. R and G get notes under the
  // same number on purpose: a lookup by the second letter of AR or LG would then show the wrong
  // text.
  p->m_pElemNote->AddList(NoteKind::R).Set(4, "R five");
  p->m_pElemNote->AddList(NoteKind::AR).Set(4, "AR five");
  p->m_pElemNote->AddList(NoteKind::G).Set(4, "G five");
  p->m_pElemNote->AddList(NoteKind::LG).Set(4, "LG five");
  p->m_pElemNote->AddList(NoteKind::MD).Set(4, "MD five");
  PutCoil(*p, 0, TwoLetterCoilCell("AR", 5));
  PutCoil(*p, 1, TwoLetterCoilCell("LG", 5));
  PutCoil(*p, 2, TwoLetterCoilCell("MD", 5));
  Printed printed;
  printed.job.Prepare(*p, {});
  const auto page = printed.Page(*p, 1);
  for (const char* shown : {"AR five", "LG five", "MD five"}) EXPECT_NE(page->findText(shown), nullptr) << shown;
  for (const char* hidden : {"R five", "G five"}) EXPECT_EQ(page->findText(hidden), nullptr) << hidden;
}

TEST(LadderPagePainterTest, testTimersAndCountersOnTheFirstTablePage) {
  auto p = MakePrintProgram();
  for (int n = 1; n <= 10; ++n) {
    PutCoil(*p, n, CoilCell(CoilPrefix::Normal, 'T', n));
    // A timer's first byte holds the mode in its high digit, here 1, and the time unit in its low
    // digit.
    PutRecord(p->m_timerParams, n, {0x13, 0, 0});
  }
  for (int n = 1; n <= 5; ++n) PutCoil(*p, 20 + n, CoilCell(CoilPrefix::Normal, 'C', n));
  LadderPrintTexts texts;
  texts.BuildBlockPrintTexts(*p);
  const LadderTablePage layout = LadderTablePage::PrintTable(texts, 1);
  ASSERT_EQ(layout.headings.size(), 2u);
  // A heading shares the row of its section's first entry. Ten timers fill rows 1 to 10, so the
  // counters start at 11 and end at 15.
  EXPECT_EQ(layout.headings[0].row, 1);
  EXPECT_EQ(layout.headings[0].text, LoadString(61602));
  EXPECT_EQ(layout.headings[1].row, 11);
  EXPECT_EQ(layout.headings[1].text, LoadString(61605));
  EXPECT_EQ(layout.entries.front().name, "T01");
  EXPECT_EQ(layout.entries.front().row, 1);
  EXPECT_EQ(layout.entries.back().name, "C05");
  EXPECT_EQ(layout.entries.back().row, 15);
  // A rule is placed by the row after the section's last entry, hence 11 and 16.
  EXPECT_EQ(layout.ruleRows, (std::vector<int>{11, 16}));
  // On the page: the timers' heading in row 1, the rule under row 15.
  Printed printed;
  // Without ladder rows there are no ladder pages, and the table becomes page 1.
  p->m_rowsInUse = 0;
  printed.job.Prepare(*p, {});
  const auto dcHeld = printed.Page(*p, 1);
  const RecordingDrawContext& dc = *dcHeld;
  const double y0 = 30 - 3;
  const auto* heading = dc.findText(LoadString(61602));
  ASSERT_NE(heading, nullptr);
  // Table rows are 5 mm apart, so row 1 lies one step below the base of 27 + 27 mm.
  EXPECT_TRUE(Near(heading->points[0], Mm(17, y0 + 27 + 5)));
  // The rule for row 16 comes out at 27 + 26 + 80 = 133 mm.
  EXPECT_TRUE(HasLine(dc, Mm(15, y0 + 26 + 5 * 16), Mm(195, y0 + 26 + 5 * 16)));
}

TEST(LadderPagePainterTest, testSixtyLinesGoOnUnderTheirHeadingAndTheRuleAt261) {
  auto p = MakePrintProgram();
  for (int n = 1; n <= 60; ++n) PutCoil(*p, n, TwoLetterCoilCell("DR", n));
  LadderPrintTexts texts;
  texts.BuildBlockPrintTexts(*p);
  const LadderTablePage first = LadderTablePage::PrintTable(texts, 1);
  // The first table page has rows 1 to 46. The section isn't finished there, so no rule closes it.
  EXPECT_EQ(first.entries.size(), 46u);
  EXPECT_EQ(first.entries.back().row, 46);
  EXPECT_TRUE(first.ruleRows.empty());
  const LadderTablePage second = LadderTablePage::PrintTable(texts, 2);
  ASSERT_EQ(second.headings.size(), 1u);
  // Later pages start at row 0 and so have room for one line more than the first; the heading is
  // repeated there.
  EXPECT_EQ(second.headings[0].row, 0);
  EXPECT_EQ(second.headings[0].text, "DR");
  EXPECT_EQ(second.entries.front().name, "DR2F");  // the 47th line
  EXPECT_EQ(second.entries.front().row, 0);
  EXPECT_EQ(second.entries.back().name, "DR3C");
  // The 14 lines left over fill rows 0 to 13, and the rule follows at 14.
  EXPECT_EQ(second.ruleRows, std::vector<int>{14});

  // A section ending in row 46 is closed at 261 mm; the next one starts the next page.
  auto q = MakePrintProgram();
  for (int n = 1; n <= 46; ++n) PutCoil(*q, n, TwoLetterCoilCell("DR", n));
  PutCoil(*q, 50, TwoLetterCoilCell("MU", 1));
  LadderPrintTexts full;
  full.BuildBlockPrintTexts(*q);
  // Row 47 gives 26 + 5 * 47 = 261 mm, the position checked on the painted page below.
  EXPECT_EQ(LadderTablePage::PrintTable(full, 1).ruleRows, std::vector<int>{47});
  const LadderTablePage next = LadderTablePage::PrintTable(full, 2);
  ASSERT_EQ(next.headings.size(), 1u);
  EXPECT_EQ(next.headings[0].text, "MU");
  EXPECT_EQ(next.headings[0].row, 0);
  q->m_rowsInUse = 0;
  Printed printed;
  // Two table pages and the four HMI/Text pages; no ladder page, as no rows are in use.
  EXPECT_EQ(printed.job.Prepare(*q, {}), 2 + 4);
  EXPECT_TRUE(HasLine(*printed.Page(*q, 1), Mm(15, 27 + 261), Mm(195, 27 + 261)));
}

// The number of semicolons decides the columns: none puts the whole text into the detail, one
// gives name and detail, two give name, summary and detail. The summary is cut to 30 characters,
// here from 40.
TEST(LadderPagePainterTest, testEntriesSplitIntoColumns) {
  const auto plain = LadderTablePage::SplitEntry("no separator", 3);
  EXPECT_EQ(plain.name, "");
  EXPECT_EQ(plain.summary, "");
  EXPECT_EQ(plain.detail, "no separator");
  const auto single = LadderTablePage::SplitEntry("MV01;From:00001", 0);
  EXPECT_EQ(single.name, "MV01");
  EXPECT_EQ(single.summary, "");
  EXPECT_EQ(single.detail, "From:00001");
  const auto longOne = LadderTablePage::SplitEntry("T01;" + std::string(40, 'x') + ";rest", 0);
  EXPECT_EQ(longOne.summary, std::string(30, 'x'));
  EXPECT_EQ(longOne.detail, "rest");
}

TEST(LadderPagePainterTest, testClockRowFollowsTheClockAndTheEdition) {
  auto p = MakePrintProgram();
  // The clock coil gives the table a section to print; with no ladder rows in use that table is
  // page 1.
  PutCoil(*p, 0, CoilCell(CoilPrefix::Normal, 'R', 1));
  p->m_rowsInUse = 0;
  Printed printed;
  printed.clock.now = {2024, 6, 21, 9, 5, 0, 5};
  printed.job.Prepare(*p, {});
  auto dc = printed.Page(*p, 1);
  EXPECT_NE(dc->findText(LoadString(61461)), nullptr);
  EXPECT_NE(dc->findText("09:05"), nullptr);
  EXPECT_NE(dc->findText("24.06.21"), nullptr);
  // The edition's entry for string 61504 turns the date round from year first to day first. The
  // table is read while painting, so the same prepared job shows the change.
  StringTable::instance().loadEditionText("61504\tUJD\t\n");
  dc = printed.Page(*p, 1);
  // The string table is shared by the whole process, so the edition is taken out again before the
  // checks; left in, it would change the dates and texts of later tests.
  StringTable::instance().clearEdition();
  EXPECT_NE(dc->findText("21.06.24"), nullptr);
  EXPECT_EQ(dc->findText("24.06.21"), nullptr);
}

TEST(LadderPagePainterTest, testHmiPagesDrawGlyphsAndWidePairs) {
  auto p = MakePrintProgram();
  p->m_rowsInUse = 0;
  p->m_aUserGlyphs[2].fill(0xFF);
  Printed printed;
  // Stands in for the program's own screens, so that the cells have known contents.
  const HmiGridRenderer renderer = [](const CLADProgram&, HmiGlyphGrid& grid) {
    grid.pages[0][0] = 312;    // "A"
    // A user glyph takes two cells: 1210 in the first and the glyph's index in the second.
    grid.pages[0][1] = 1210;   // user glyph 2
    grid.pages[0][2] = 2;
    grid.pages[1][63] = 1216;  // a pair cut by the screen's end
  };
  ASSERT_EQ(printed.job.Prepare(*p, renderer), 4);
  const auto page1Held = printed.Page(*p, 1);
  const RecordingDrawContext& page1 = *page1Held;
  const auto bitmaps = page1.ofKind(LadderPagePainterKind::Bitmap);
  // The second screen is on this page too, so the count of two also shows that the pair without a
  // second cell draws nothing.
  ASSERT_EQ(bitmaps.size(), 2u);  // blank cells print nothing
  const double s = 0.3 * kPx;
  EXPECT_EQ(bitmaps[0]->bitmapSize, (Size{8, 18}));
  EXPECT_TRUE(Near({bitmaps[0]->rect.left, bitmaps[0]->rect.top}, Mm(37, 30 + 25)));
  // A glyph pixel is 0.3 mm wide, about 7.09 device units, and the width is cut to a whole number:
  // 8 pixels give 56, 20 give 141.
  EXPECT_EQ(bitmaps[0]->rect.width(), static_cast<int>(8 * s));
  EXPECT_EQ(bitmaps[1]->bitmapSize, (Size{20, 20}));
  EXPECT_EQ(bitmaps[1]->rect.width(), static_cast<int>(20 * s));
  // A row of 20 pixels takes 3 bytes, so row 2 starts at byte 6. In 0x3F the two high bits are
  // clear, which are columns 0 and 1.
  EXPECT_EQ(bitmaps[1]->bits[2 * 3], 0x3F);  // row 2: the glyph's first eight pixels from column 2
  // The fourth page holds H19 to H1F and nothing after.
  const auto page4Held = printed.Page(*p, 4);
  const RecordingDrawContext& page4 = *page4Held;
  EXPECT_NE(page4.findText("H19:"), nullptr);
  EXPECT_NE(page4.findText("H1F:"), nullptr);
  EXPECT_EQ(page4.findText("H20:"), nullptr);
}

TEST(LadderPagePainterTest, testPrintLcdGlyphKinds) {
  auto p = MakePrintProgram();
  RecordingDrawContext dc;
  // Three calls leave two bitmaps. A missing user glyph still takes up its 20 by 20 pixels,
  // doubled by the scale to 40 by 40, while a missing device glyph leaves no trace.
  PrintLcdGlyph(dc, p->m_aUserGlyphs, 10, 20, 1210, 60, 2.0);  // no such user glyph: a blank box
  PrintLcdGlyph(dc, p->m_aUserGlyphs, 10, 20, 0, 99999, 2.0);  // no such device glyph: nothing
  PrintLcdGlyph(dc, p->m_aUserGlyphs, 10, 20, 0, 295, 2.0);    // "0"
  const auto bitmaps = dc.ofKind(LadderPagePainterKind::Bitmap);
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_EQ(bitmaps[0]->rect, Rect::fromSize(10, 20, 40, 40));
  EXPECT_TRUE(std::all_of(bitmaps[0]->bits.begin(), bitmaps[0]->bits.end(), [](auto b) { return b == 0; }));
  // The device glyph of 8 by 18 pixels doubles to 16 by 36.
  EXPECT_EQ(bitmaps[1]->rect, Rect::fromSize(10, 20, 16, 36));
  EXPECT_TRUE(std::any_of(bitmaps[1]->bits.begin(), bitmaps[1]->bits.end(), [](auto b) { return b != 0; }));
}

}  // namespace
}  // namespace qm::tests

namespace qm::tests {
namespace {

TEST(LadderPagePainterTest, testTheJobRendersTheProgramsHmiScreensOnce) {
  auto p = MakeTwentyFiveRowProgram(false);
  LadderPrintJob job;
  // The renderer runs here, during preparation, and its result stays in the plan.
  job.Prepare(*p, LadderHmiPrintRenderer());
  const auto& h01 = job.Plan().hmiGlyphs.pages[0];
  EXPECT_EQ(h01[0], GetCharGlyph(*p, 'P'));
  EXPECT_EQ(h01[56], 1210);  // "SERVICE " and user glyph 0
  // The cell after 1210 holds the index of the user glyph, which is 0 here.
  EXPECT_EQ(h01[57], 0);
  EXPECT_EQ(job.Plan().hmiGlyphs.pages[2][0], GetCharGlyph(*p, 'A'));
  // Painting the HMI/Text page draws from the job's grid: the screens changed
  // afterwards print as they were when the job was prepared.
  p->m_hmiScreens[1].fill(' ');
  RecordingDrawContext dc;
  PrintPageInfo info;
  // Three ladder pages and one table page come first, so page 5 is the first HMI/Text page.
  info.page = 5;
  info.drawing = Rect(0, 0, 4800, kBottom);
  ManualClock clock;
  job.PaintPage(dc, *p, info, clock);
  // The bitmaps come from the stored grid; drawing from the screens now would leave out those of
  // the screen just blanked.
  EXPECT_GE(dc.count(RecordingDrawContext::Kind::Bitmap), 30u);
}

}  // namespace
}  // namespace qm::tests
