/*
 * Paints one small ladder program and compares the recorded draw calls with the expected ones,
 * pixel by pixel. The constructor builds the program, a test changes program or view, Paint()
 * records the drawing into dc, and LineFromTo(), TextAt() and dc.ofKind() search that recording.
 * Each test runs twice, with three and with five contacts before the coil. Grid positions come
 * from X0(), a contact pitch of 124 and a row height of 62. Drawn positions are document
 * coordinates, so what sticks to the window moves with the scroll offset given to Paint().
 */
#include "LadderPaintFixture.h"

#include <core/ladder/LadderPaintStyle.h>
#include <core/model/ElementTypes.h>

#include <string>

namespace qm::tests {
namespace {

using Kind = RecordingDrawContext::Kind;

/// A small program: a contact row, two comment rows, a row whose first contact
/// has a vertical link up across the comments, and a function row.
class LadderGridPainterTest : public LadderPaintFixture, public ::testing::TestWithParam<bool> {
protected:
  LadderGridPainterTest() {
    // The layout is chosen before any cell is placed, since the coil follows three contacts in one
    // layout and five in the other.
    if (GetParam()) UseFiveContact();
    PutContact(0, 0, ContactCell('I', 1, false));
    PutContact(0, 1, ContactCell('X', 2, true));
    PutContact(0, 2, {'-', ' ', ' ', 0});
    PutCoil(0, CoilCell(CoilPrefix::Normal, 'Q', 1));
    MakeComment(1, "Start conveyor");
    MakeComment(2, "");
    // Program rows skip the comments: row 1 is painted as display row 3 and row 2 as display row
    // 4. States and powers are indexed by program row, marks and pixel positions by display row.
    PutContact(1, 0, ContactCell('M', 0x0A, false));
    // The link entry belongs to the lower row; from there the link is drawn up to the contact row
    // above the comments.
    prog->m_linkArea[static_cast<std::size_t>(1 * Bpl() + 2)] = 3;
    PutCoil(1, CoilCell(CoilPrefix::Set, 'T', 1));
    PutCoil(2, TwoLetterCoilCell("AS", 1));
    SetRows(5);
  }
  // The coil's offset, 3 * 124 = 372 or 5 * 124 = 620, plus 42.
  int RightRail() const { return Five() ? 662 : 414; }
};

TEST_P(LadderGridPainterTest, RailsSpanTheRowsInUse) {
  Paint();
  const int x0 = X0();
  EXPECT_EQ(x0, Five() ? 300 : 400);
  // Rows start 20 pixels down, so five of them end at 5 * 62 + 20 = 330, and the rails end there
  // too.
  for (const int x : {x0 - 20, x0 + RightRail()}) {
    const auto* rail = LineFromTo({x, 20}, {x, 5 * 62 + 20});
    ASSERT_NE(rail, nullptr) << x;
    EXPECT_EQ(rail->state.pen, ladderstyle::kRailPen);
  }
  // Dotted column lines between the rails, and row lines under every row but the last.
  int columnLines = 0;
  int rowLines = 0;
  for (const auto* line : dc.ofKind(Kind::Line)) {
    // Rails and elements are lines as well, so the pen tells the grid lines apart; equal x at both
    // ends then means a column line.
    if (line->state.pen != ladderstyle::kGridPen) continue;
    (line->points[0].x == line->points[1].x ? columnLines : rowLines)++;
  }
  EXPECT_EQ(columnLines, Five() ? 10 : 6);
  EXPECT_EQ(rowLines, 4);
  // The first row boundary is at 62 + 20 = 82. With three contacts the row line ends two pixels
  // before the rail at 414.
  EXPECT_NE(LineFromTo({x0 - 18, 82}, {x0 + (Five() ? 662 : 412), 82}), nullptr);
}

TEST_P(LadderGridPainterTest, EveryDisplayRowIsNumbered) {
  Paint();
  for (int row = 0; row < 5; ++row) {
    const std::string expected = "00" + std::to_string(row + 1);
    EXPECT_EQ(TextAt({X0() - 60, 62 * row + 50}), expected) << "comment rows are numbered too";
  }
  EXPECT_EQ(TextAt({X0() - 60, 62 * 5 + 50}), "");
}

TEST_P(LadderGridPainterTest, ContactsAreNamedAndDrawn) {
  Paint();
  const int x0 = X0();
  EXPECT_EQ(TextAt({x0 + 6, 25}), "I01");
  EXPECT_EQ(TextAt({x0 + 6 + 124, 25}), "x02");  // a normally closed contact keeps its lower-case letter
  EXPECT_EQ(TextAt({x0 + 6 + 124 * 2, 25}), "");  // a line has no name
  const int p = 124;
  EXPECT_NE(LineFromTo({x0 + 7 + p, 64}, {x0 + 17 + p, 38}), nullptr) << "the closed contact's diagonal";
  EXPECT_EQ(LineFromTo({x0 + 7, 64}, {x0 + 17, 38}), nullptr) << "no diagonal on an open contact";
  EXPECT_NE(LineFromTo({x0 - 18, 51}, {x0 + 7, 51}), nullptr) << "the first lead starts at the rail";
  // The stroke spans a whole pitch, from -49 to 75, so it meets the next cell's lead without a
  // gap.
  EXPECT_NE(LineFromTo({x0 - 49 + 2 * p, 51}, {x0 + 75 + 2 * p, 51}), nullptr) << "the horizontal line";
  // The coil: name, circle and leads.
  const int cp = Five() ? 620 : 372;
  EXPECT_EQ(TextAt({x0 + 6 + cp, 25}), "Q01");
  const auto ellipses = dc.ofKind(Kind::Ellipse);
  ASSERT_FALSE(ellipses.empty());
  // Coils are recorded from the top row down, so index 0 is Q01. Its box is 27 pixels wide and
  // high.
  EXPECT_EQ(ellipses[0]->rect, (Rect{x0 + 4 + cp, 40, x0 + 31 + cp, 67}));
  EXPECT_EQ(ellipses[0]->state.pen, ladderstyle::kElementPen);
  EXPECT_EQ(ellipses[0]->state.brush, Brush::null());
  // Two-letter function names and the Set arrow of row 3.
  EXPECT_EQ(TextAt({x0 + 6 + cp, 62 * 4 + 25}), "AS01");
  EXPECT_NE(LineFromTo({x0 + 17 + cp, 62 * 3 + 50}, {x0 + 14 + cp, 62 * 3 + 53}), nullptr);
}

TEST_P(LadderGridPainterTest, VerticalLinkCrossesTheCommentRows) {
  Paint();
  const int x = X0() + 75;
  // The link runs from y = 52 in display row 0 to y = 238 in display row 3; the subtracted 2
  // accounts for the two comment rows between them.
  const auto* link = LineFromTo({x, 62 * (3 - 2) - 10}, {x, 62 * 3 + 52});
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->state.pen, ladderstyle::kElementPen);
}

TEST_P(LadderGridPainterTest, CommentRowsShowTheirTexts) {
  // Fills the fourth text line of the comment. It is drawn 45 pixels below the first, three steps
  // of 15, and recorded as decoded text, not as the stored bytes.
  std::strcpy(prog->m_commentText[1][3].data(), "\xD6\xD0\xCE\xC4");  // GB2312 bytes
  Paint();
  const auto* comment = dc.findText("Start conveyor");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->points[0], (Point{X0() - 18, 62 + 21}));
  EXPECT_EQ(comment->state.textColor, ladderstyle::kCommentText);
  EXPECT_EQ(comment->state.font.extraSpacing, 1);
  EXPECT_EQ(TextAt({X0() - 18, 62 + 66}), "中文");
}

TEST_P(LadderGridPainterTest, PcModeWordFollowsTheProgramState) {
  struct Case {
    int monitoring;
    int simulating;
    const char* word;
  };
  // With both flags set, simulation decides this word, while monitoring decides the colour of
  // elements that are on.
  const Case cases[] = {{0, 0, "Program"}, {1, 0, "Monitor"}, {0, 1, "Simulator"}, {1, 1, "Simulator"}};
  for (const Case& c : cases) {
    prog->m_bMonitoring = c.monitoring;
    prog->m_bSimulating = c.simulating;
    Paint({0, 124});  // scrolled by two rows: the header stays at the window's top
    EXPECT_EQ(TextAt({X0() + 450, 124}), "PC Mode:");
    EXPECT_EQ(TextAt({X0() + 545, 124}), c.word);
    EXPECT_EQ(dc.findText(c.word)->state.textColor, ladderstyle::kBlue);
  }
}

TEST_P(LadderGridPainterTest, HeaderStripAndCapacity) {
  prog->m_freeCells = 1234;
  Paint({0, 62});
  const int x0 = X0();
  EXPECT_EQ(TextAt({x0 + 70, 62}), "Capacity:");
  EXPECT_EQ(TextAt({x0 + 140, 62}), "1234");
  EXPECT_EQ(TextAt({x0 + 175, 62}), "free space.");
  const auto rects = dc.ofKind(Kind::Rect);
  ASSERT_FALSE(rects.empty());
  // The strip is the last rectangle recorded, so it covers grid rectangles that scroll beneath it.
  // Its top is the scroll offset, 62.
  EXPECT_EQ(rects.back()->rect, (Rect{x0 - 30, 62, x0 + (Five() ? 730 : 630), 82}));
  EXPECT_EQ(rects.back()->state.brush, ladderstyle::kWhiteBrush);

  view.m_bShowCapacity = 0;
  Paint();
  EXPECT_EQ(dc.findText("Capacity:"), nullptr);
  EXPECT_NE(dc.findText("PC Mode:"), nullptr);
}

TEST_P(LadderGridPainterTest, ElementsThatAreOnTakeTheModeColour) {
  // The coil's state comes right after those of the contacts, so its index equals the number of
  // contacts.
  const int coil = Five() ? 5 : 3;
  prog->m_cellState[0][0] = 1;     // I01 on
  prog->m_cellState[0][coil] = 1;  // Q01 on
  struct Case {
    int monitoring;
    int simulating;
    Pen pen;
  };
  // With neither mode on the states are ignored, and an element that is on keeps the normal pen.
  const Case cases[] = {{0, 0, ladderstyle::kElementPen},
                        {1, 0, ladderstyle::kMonitorOnPen},
                        {0, 1, ladderstyle::kSimulationOnPen},
                        {1, 1, ladderstyle::kMonitorOnPen}};
  for (const Case& c : cases) {
    prog->m_bMonitoring = c.monitoring;
    prog->m_bSimulating = c.simulating;
    Paint();
    EXPECT_EQ(LineFromTo({X0() - 18, 51}, {X0() + 7, 51})->state.pen, c.pen);
    EXPECT_EQ(dc.ofKind(Kind::Ellipse)[0]->state.pen, c.pen);
    EXPECT_EQ(LineFromTo({X0() + 7 + 124, 64}, {X0() + 17 + 124, 38})->state.pen, ladderstyle::kElementPen)
        << "x02 is off";
  }
}

TEST_P(LadderGridPainterTest, WhileRunningStrokesShowThePowerThatReachesThem) {
  // I01 -|/|- x02 - line - Q01: with I01 off no power passes the first contact.
  // The monitor paints the power its relay's states give, as the simulator does.
  const int contacts = Five() ? 5 : 3;
  const int p2 = Geometry().cellSymbolOffset(2);
  const int pCoil = Geometry().coilSymbolOffset();
  prog->m_cellState[0][1] = 1;  // x02 conducts
  prog->m_cellState[0][2] = 1;  // so does the line
  for (const bool monitoring : {false, true}) {
    prog->m_bSimulating = monitoring ? 0 : 1;
    prog->m_bMonitoring = monitoring ? 1 : 0;
    const Pen onPen = monitoring ? ladderstyle::kMonitorOnPen : ladderstyle::kSimulationOnPen;
    for (const int on : {0, 1}) {
      prog->m_cellState[0][0] = on;
      // Entries 1 up to the coil's follow I01, the only contact switched here; entry 0, at the
      // rail, is left as it is. The powers are set by hand because the test computes none.
      for (int g = 1; g <= contacts; ++g) prog->m_cellPower[0][static_cast<std::size_t>(g)] = {on, on};
      Paint();
      const Pen expected = on != 0 ? onPen : ladderstyle::kElementPen;
      SCOPED_TRACE(std::to_string(on) + (monitoring ? " monitoring" : " simulating"));
      // The rail always carries power; its stub shows the contact's own state.
      EXPECT_EQ(LineFromTo({X0() - 18, 51}, {X0() + 7, 51})->state.pen, expected) << "the rail's stub";
      EXPECT_EQ(LineFromTo({X0() + 17, 51}, {X0() + 75, 51})->state.pen, expected) << "after I01";
      EXPECT_EQ(LineFromTo({X0() - 49 + p2, 51}, {X0() + 75 + p2, 51})->state.pen, expected) << "the line";
      EXPECT_EQ(LineFromTo({X0() - 49 + pCoil, 51}, {X0() + 4 + pCoil, 51})->state.pen, expected) << "into Q01";
      // Symbol and wire go by different data: x02's bar shows its own state even when no power
      // arrives, while the strokes after it show the power.
      EXPECT_EQ(LineFromTo({X0() + 7 + 124, 38}, {X0() + 7 + 124, 64})->state.pen, onPen) << "x02 itself is closed";
    }
  }
}

TEST_P(LadderGridPainterTest, FunctionCoilsFollowTheirOutputState) {
  const std::size_t coil = Five() ? 5 : 3;
  prog->m_bSimulating = 1;
  prog->m_cellState[2][coil] = 1;
  prog->m_cellPower[2][coil] = {0, 0};
  Paint();
  // The coil's cell state stays 1 throughout, so the colour change comes from the power entry
  // alone, whose first member switches the circle. Index 2 is the third coil, AS01.
  EXPECT_EQ(dc.ofKind(Kind::Ellipse)[2]->state.pen, ladderstyle::kElementPen);
  prog->m_cellPower[2][coil] = {1, 0};
  Paint();
  EXPECT_EQ(dc.ofKind(Kind::Ellipse)[2]->state.pen, ladderstyle::kSimulationOnPen);
}

TEST_P(LadderGridPainterTest, CursorCellAndMarkedLines) {
  view.SetSingleMark({2, 3});
  view.m_bMarkStartSet = view.m_bMarkEndSet = 1;
  // The start row lies below the end row, so the marked range runs upwards.
  view.m_nMarkStart = 4;
  view.m_nMarkEnd = 1;
  Paint();
  std::vector<Rect> marked;
  std::vector<Rect> cursor;
  for (const auto* r : dc.ofKind(Kind::Rect)) {
    if (r->state.brush == ladderstyle::kMarkedLineBrush) marked.push_back(r->rect);
    if (r->state.brush == ladderstyle::kCursorBrush) cursor.push_back(r->rect);
  }
  const int x0 = X0();
  const int right = x0 + RightRail();
  // The order counts in this comparison: start row 4 comes first, then rows 1 to 3, and row 4 is
  // not filled a second time.
  const std::vector<Rect> lines = {
      {x0 - 18, 62 * 4 + 20, right, 62 * 4 + 82}, {x0 - 18, 62 + 20, right, 62 + 82},
      {x0 - 18, 62 * 2 + 20, right, 62 * 2 + 82}, {x0 - 18, 62 * 3 + 20, right, 62 * 3 + 82}};
  EXPECT_EQ(marked, lines);
  // The cursor cell stands out in its own colour on the marked range.
  EXPECT_EQ(cursor, (std::vector<Rect>{{x0 - 18 + 124, 62 * 3 + 20, x0 + 42 + 124, 62 * 3 + 82}}));
}

// A cell to place, the mark column where the cursor stands and the operand expected in the header.
// Even mark columns are contacts, odd ones the links between them.
struct CursorCase {
  LadderCell cell;
  int column;  ///< -1: the coil column
  const char* operand;
};

TEST_P(LadderGridPainterTest, CursorOperandInTheHeader) {
  const CursorCase cases[] = {
      {ContactCell('D', 5, false), 0, "D"},
      {ContactCell('D', 5, true), 0, "d05"},  // only upper-case D stands alone
      {ContactCell('I', 0x0B, false), 2, "I0B"},
      {ContactCell('I', 0x0B, false), 1, ""},  // a link column has no operand
      {TwoLetterCoilCell("AS", 1), -1, "AS01"},
      {TwoLetterCoilCell("PI", 2), -1, "PI02"},
      {CoilCell(CoilPrefix::Set, 'Q', 3), -1, "Q03"},
      {CoilCell(CoilPrefix::Pulse, 'T', 4), -1, "T04"},
  };
  // Notes are indexed from zero, so I0B has index 0x0A.
  prog->m_pElemNote->AddList(NoteKind::I).Set(0x0A, "Start button");
  for (const CursorCase& c : cases) {
    const int column = c.column < 0 ? Geometry().coilColumn() : c.column;
    if (c.column < 0) {
      PutCoil(0, c.cell);
    } else {
      // Integer division sends mark columns 0 and 1 to the same contact, so the link case has a
      // real contact beside the cursor and still shows no operand.
      PutContact(0, column / 2, c.cell);
    }
    view.SetSingleMark({column, 0});
    Paint({0, 0});
    EXPECT_EQ(TextAt({120, 1}), c.operand) << c.operand;
    EXPECT_EQ(TextAt({60, 18}), std::string(c.operand) == "I0B" ? "Start button" : "");
  }
  view.SetSingleMark({0, 1});  // a comment row: nothing
  Paint();
  EXPECT_EQ(TextAt({120, 1}), "");
}

TEST_P(LadderGridPainterTest, SymbolsUnderTheElementsAreCutToEightCharacters) {
  prog->m_pElemNote->AddList(NoteKind::I).Set(0, "Emergency stop");
  prog->m_pElemNote->AddList(NoteKind::Q).Set(0, "Motor");
  Paint();
  EXPECT_EQ(TextAt({X0() - 15, 65}), "Emergenc");
  EXPECT_EQ(TextAt({X0() - 15 + (Five() ? 620 : 372), 65}), "Motor");
  view.m_bShowSymbols = 0;
  view.m_bShowNames = 0;
  Paint();
  EXPECT_EQ(dc.findText("Motor"), nullptr);
  EXPECT_EQ(TextAt({X0() + 6, 25}), "");
  // No mark is set in this test, so it relies on the fixture leaving the cursor on the first cell.
  EXPECT_EQ(TextAt({120, 1}), "I01") << "the cursor operand stays";
}

TEST_P(LadderGridPainterTest, ACoilsSymbolIsThatOfItsTwoLetterElement) {
  // The one-letter families hold symbols of their own under the same number.
  prog->m_pElemNote->AddList(NoteKind::R).Set(4, "R five");
  prog->m_pElemNote->AddList(NoteKind::G).Set(4, "G five");
  prog->m_pElemNote->AddList(NoteKind::M).Set(4, "M five");
  struct Case {
    const char* pair;
    int kind;
  };
  for (const Case& c : {Case{"AR", NoteKind::AR}, Case{"DR", NoteKind::DR}, Case{"LG", NoteKind::LG},
                        Case{"PI", NoteKind::PI}, Case{"MX", NoteKind::MX}, Case{"MD", NoteKind::MD},
                        Case{"MU", NoteKind::MU}, Case{"MV", NoteKind::MV}, Case{"CV", NoteKind::CV}}) {
    SCOPED_TRACE(c.pair);
    // Element 5 has index 4. The text is seven characters long, so the cut to eight leaves it
    // whole; a text such as "R five" in the result would mean a lookup by one letter.
    prog->m_pElemNote->AddList(c.kind).Set(4, std::string(c.pair) + " five");
    PutCoil(0, TwoLetterCoilCell(c.pair, 5));
    Paint();
    EXPECT_EQ(TextAt({X0() - 15 + (Five() ? 620 : 372), 65}), std::string(c.pair) + " five");
  }
}

TEST_P(LadderGridPainterTest, SideTableShowsUsageOrStates) {
  prog->RecountUsage();
  Paint({0, 62});
  Color color = 0;
  EXPECT_EQ(FixedPitchLine(5, 62 + 71), "I:123456789ABC");
  // A line has a two-character label and then one column per number: I01 stands at index 2, M0A at
  // 2 + 10 - 1 = 11.
  EXPECT_EQ(FixedPitchLine(5, 62 + 88, &color), "  *");  // I01 is used
  EXPECT_EQ(color, ladderstyle::kBlue);
  EXPECT_EQ(FixedPitchLine(5, 62 + 258), "           *");  // M0A
  EXPECT_EQ(FixedPitchLine(5, 62 + 53), "*:Used");
  EXPECT_EQ(FixedPitchLine(5, 62 + 479), "D:");

  prog->m_bSimulating = 1;
  // While simulating, the stored state text replaces the usage marks, and the legend changes with
  // it.
  prog->m_stateTexts[CLADProgram::MapX] = "  *           ";
  Paint({0, 62});
  EXPECT_EQ(FixedPitchLine(5, 62 + 53, &color), "*: Status ON");
  EXPECT_EQ(color, ladderstyle::kMagenta);
  EXPECT_EQ(FixedPitchLine(5, 62 + 156), "  *");
}

TEST_P(LadderGridPainterTest, SideTableButtonsFollowTheSwitch) {
  Paint({30, 0});
  ASSERT_EQ(result.buttons.size(), 8u);
  const SideButtonPlacement& m = result.buttons[0];
  EXPECT_EQ(m.id, 32873);
  // Buttons are placed in window coordinates, so the horizontal scroll of 30 is subtracted; drawn
  // text keeps its document position.
  EXPECT_EQ(m.rect, Rect::fromSize(165 - 30, 241, 15, 14));
  EXPECT_TRUE(m.visible);
  EXPECT_EQ(result.buttons[5].id, 32879);
  EXPECT_EQ(result.buttons[5].rect.top, 411);
  EXPECT_EQ(result.buttons[6].id, 32874);
  EXPECT_FALSE(result.buttons[6].visible);
  EXPECT_EQ(result.buttons[7].id, 32883);
  EXPECT_EQ(result.buttons[7].rect, Rect::fromSize(5 - 30, 511, Five() ? 60 : 100, 20));

  view.m_bShowIO = 0;
  Paint();
  for (const auto& b : result.buttons) EXPECT_FALSE(b.visible) << b.id;
  EXPECT_EQ(dc.findText("I"), nullptr);
  EXPECT_EQ(dc.findText("*"), nullptr);
}

TEST_P(LadderGridPainterTest, VisibleWindowPaintsOnlyItsRows) {
  SetRows(200);
  // Row r covers 62 * r + 20 to 62 * r + 82. The window from 6200 to 6800 thus touches rows 99
  // (6158 to 6220) to 109 (6778 to 6840), numbered 100 to 110.
  const Rect window(0, 62 * 100, kWidth, 62 * 100 + 600);
  Paint({0, window.top}, window);
  std::vector<int> numbered;
  for (const auto* t : dc.ofKind(Kind::Text)) {
    if (t->points[0].x == X0() - 60) numbered.push_back(std::stoi(t->text));
  }
  ASSERT_FALSE(numbered.empty());
  EXPECT_EQ(numbered.front(), 100);  // row 99 reaches 20 pixels into the window
  EXPECT_EQ(numbered.back(), 110);
  EXPECT_NE(LineFromTo({X0() - 20, 20}, {X0() - 20, 62 * 200 + 20}), nullptr) << "rails stay whole";
  EXPECT_EQ(dc.ofKind(Kind::FillRect)[0]->rect, (Rect{-1, window.top - 1, kWidth + 1, window.bottom + 1}));
}

TEST_P(LadderGridPainterTest, EmptyProgramDrawsRailsAsPoints) {
  SetRows(0);
  Paint();
  // With no rows the rail ends at 0 * 62 + 20 = 20, where it starts, yet it is still recorded.
  EXPECT_NE(LineFromTo({X0() - 20, 20}, {X0() - 20, 20}), nullptr);
  EXPECT_EQ(dc.count(Kind::Ellipse), 0u);
  EXPECT_NE(dc.findText("PC Mode:"), nullptr);
  EXPECT_EQ(FixedPitchLine(5, 71), "I:123456789ABC");
}

TEST_P(LadderGridPainterTest, ConnectorByteAndMalformedCellsChangeNothing) {
  Paint();
  // This is a copy, because the next Paint() records into the same dc.
  const auto before = dc.entries();
  // Byte 3 of a four-byte cell is its connector. Positions, texts and their number are compared
  // below, pens are not.
  prog->m_grid[3] = '-';  // the connector of I01
  Paint();
  ASSERT_EQ(dc.entries().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(dc.entries()[i].points, before[i].points);
    EXPECT_EQ(dc.entries()[i].text, before[i].text);
  }
  PutContact(0, 0, {'A', 0xFF, 0x00, 0});  // 'A' gets neither name nor symbol
  PutContact(0, 1, {'a', '1', '2', 0});    // 'a' is named but not drawn
  Paint();
  EXPECT_EQ(TextAt({X0() + 6, 25}), "");
  EXPECT_EQ(TextAt({X0() + 6 + 124, 25}), "a12");
  EXPECT_EQ(LineFromTo({X0() - 18, 51}, {X0() + 7, 51}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LadderGridPainterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FiveContact" : "ThreeContact"; });

}  // namespace
}  // namespace qm::tests
