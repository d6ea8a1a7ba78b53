/*
 * Drives the ladder view inside a real frame and checks what it paints, how it scrolls and how
 * mouse, keyboard and commands change the program. The first fixture opens a frame on a program
 * that the test owns, grows it to a known client size and reads pixels from a grab. The second
 * starts from an empty program, and most of its tests compare the whole grid with an expected copy
 * edited byte by byte. Many tests run in both the 3-contact and the 5-contact layout, whose lines
 * differ in length.
 */
#include <gui/ladder/CLADView.h>
#include <support/TestPaths.h>
#include <gui/ladder/CLadderFrame.h>

#include <core/ladder/LadderAnnotationPainter.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderRowEdits.h>
#include <core/ladder/LadderUndo.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/AppGlobals.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

using gui::CLADView;

/// A program with contacts of both kinds, coils, a timer with its function box
/// pinned, a counter, an arithmetic element and a comment row.
std::unique_ptr<CLADProgram> DemoProgram(bool fiveContact) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
  if (fiveContact) {
    p->m_bFiveContact = 1;
    // SetupDimensions() follows the flag and comes before m_bytesPerLine is read: a line is 16
    // bytes with three contacts and 24 with five.
    p->SetupDimensions();
  }
  const int bpl = p->m_bytesPerLine;
  // A cell takes four bytes and the last one is the coil, which leaves 16 / 4 - 1 = 3 or 24 / 4 -
  // 1 = 5 contacts.
  const int contacts = bpl / 4 - 1;
  const auto put = [&](int line, int cell, const LadderCell& c) {
    const int at = line * bpl + (cell < 0 ? bpl - 4 : 4 * cell);
    std::copy(c.begin(), c.end(), p->m_grid.begin() + at);
  };
  const LadderCell line{'-', ' ', ' ', 0};
  // Row 0 (line 0): start/stop latch.
  put(0, 0, ContactCell('I', 1, false));
  put(0, 1, ContactCell('I', 2, true));
  for (int c = 2; c < contacts; ++c) put(0, c, line);
  put(0, -1, CoilCell(CoilPrefix::Normal, 'Q', 1));
  // Row 1 (line 1): the latch contact joins the first cell of line 0.
  put(1, 0, ContactCell('Q', 1, false));
  p->m_linkArea[static_cast<std::size_t>(1 * bpl + 2)] = 3;
  // Row 2: a comment.
  p->m_rowKind[2] = kRowComment;
  std::strcpy(p->m_commentText[2][0].data(), "Delay the pump by 12.5 s after the start");
  std::strcpy(p->m_commentText[2][1].data(), "\xB1\xC3\xC6\xF4\xB6\xAF\xD1\xD3\xCA\xB1");  // GB2312
  // Row 3 (line 2): timer T01, 12.5 s, box pinned.
  put(2, 0, ContactCell('Q', 1, false));
  put(2, 1, ContactCell('M', 3, true));
  for (int c = 2; c < contacts; ++c) put(2, c, line);
  put(2, -1, CoilCell(CoilPrefix::Normal, 'T', 1));
  // T01 has the first record. The digits 01 and 25 in bytes 3 and 4 read as 125 tenths, the 12.5 s
  // of the comment row.
  std::uint8_t* t1 = p->m_timerParams.bytes.data();
  t1[2] = 0x32;  // mode 3, tenths
  t1[3] = 0x01;
  t1[4] = 0x25;
  // Row 4 (line 3): the timer sets the pump.
  put(3, 0, ContactCell('T', 1, false));
  put(3, -1, CoilCell(CoilPrefix::Set, 'Q', 2));
  // Row 5 (line 4): a counter with its box pinned.
  put(4, 0, ContactCell('X', 3, false));
  put(4, -1, CoilCell(CoilPrefix::Normal, 'C', 2));
  // C02's record starts one record of 10 bytes after that of C01.
  std::uint8_t* c2 = p->m_counterParams.bytes.data() + 10;
  c2[2] = 0x10;
  c2[3] = 0x00;
  c2[4] = 0x50;
  // Row 6 (line 5): an adder; row 7 (line 6): reset.
  put(5, 0, ContactCell('M', 3, false));
  put(5, -1, TwoLetterCoilCell("AS", 1));
  put(6, 0, ContactCell('I', 3, false));
  put(6, -1, CoilCell(CoilPrefix::Reset, 'Q', 2));
  p->m_pElemNote->AddList(NoteKind::I).Set(0, "Start");
  p->m_pElemNote->AddList(NoteKind::Q).Set(1, "Pump");
  // Eight rows with one comment among them hold seven program lines, which is why the rows after
  // the comment are numbered one above their lines.
  p->m_rowsInUse = 8;
  p->m_commentLineCount = 1;
  p->RecountUsage();
  return p;
}

class CLADViewTest : public ::testing::Test {
protected:
  static constexpr QSize kClient{1200, 640};

  void Open(CLADProgram* program, QSize client = kClient) {
    current = program;
    // The frame is given a callback instead of a pointer, so a test can switch programs by
    // assigning current. Opening again destroys the previous frame, so view pointers and signal
    // spies have to be taken anew.
    frame = std::make_unique<gui::CLadderFrame>([this] { return current; });
    view = frame->View();
    frame->show();
    // The frame's tool bars and status bar take their room once it shows: grow
    // the frame until the view's client is the size asked for.
    for (int i = 0; i < 3 && view->viewport()->size() != client; ++i) {
      // Adds just the difference still lacking, then lets the layout settle before it is measured
      // again. It stops after three passes, whatever size has been reached.
      frame->resize(frame->size() + (client - view->viewport()->size()));
      QCoreApplication::processEvents();
    }
    // Runs after the resizing, so the initial update works with the final client size.
    view->OnInitialUpdate();
  }
  // Grabbing makes the view paint, and several tests call this for that effect alone. The fixed
  // format lets pixels be compared with opaque colours.
  QImage Grab() { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  /// Saves a picture for the documentation when QM_SCREENSHOT_DIR names a folder.
  static void SaveScreenshot(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    ASSERT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name))));
  }

  /// Keeps a program until the frame that shows it has gone.
  CLADProgram* Keep(std::unique_ptr<CLADProgram> program) {
    m_programs.push_back(std::move(program));
    return m_programs.back().get();
  }

  // Declared before frame because members are destroyed in reverse order: the frame goes first,
  // while the programs it shows still exist.
  std::vector<std::unique_ptr<CLADProgram>> m_programs;
  CLADProgram* current = nullptr;
  std::unique_ptr<gui::CLadderFrame> frame;
  CLADView* view = nullptr;
};

TEST_F(CLADViewTest, WithoutALadderProgramNothingIsPainted) {
  Open(nullptr);
  EXPECT_EQ(view->GetLadderProgram(), nullptr);
  // Painting without a program must also leave the view rectangle as it was, so it is noted before
  // the grab.
  const Rect before = view->ViewState().m_rcView;
  Grab();
  EXPECT_FALSE(view->SideButton(CLADView::kMoreButtonId)->isVisibleTo(view->viewport()));
  EXPECT_EQ(view->ViewState().m_rcView, before);
}

TEST_F(CLADViewTest, FetchesTheCurrentProgramAtEveryPaint) {
  CLADProgram* three = Keep(DemoProgram(false));
  CLADProgram* five = Keep(DemoProgram(true));
  Open(three);
  EXPECT_TRUE(view->IsThreeContactMode());
  // Rows are 62 pixels high, so 62 * 2 + 25 = 149 lies in row 2, the comment row.
  const int y = 62 * 2 + 25;  // in the comment row: nothing but the rails
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(kClient.width() / 3 - 20, y), QColor(Qt::black)) << "left rail, 3-contact";
  current = five;  // the document switched programs: no copy is kept
  image = Grab();
  // The 5-contact drawing starts at 400 - 100 = 300, a quarter of the 1200 pixel client, against a
  // third, 400, for three contacts. Both left rails are 20 pixels to the left of that.
  const int x0 = kClient.width() / 3 - kClient.width() / 12;
  EXPECT_EQ(image.pixelColor(x0 - 20, y), QColor(Qt::black)) << "left rail, 5-contact";
  EXPECT_EQ(image.pixelColor(x0 + 662, y), QColor(Qt::black)) << "right rail";
  view->ComputeVisibleRect();
  EXPECT_FALSE(view->IsThreeContactMode());
}

TEST_F(CLADViewTest, ScrollExtentFollowsWidthAndRows) {
  CLADProgram* p = Keep(DemoProgram(false));
  // Set before Open(), whose initial update leads to the scroll ranges checked below.
  p->m_rowsInUse = 40;
  Open(p, QSize(1000, 500));
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1150 - 1000);
  // 40 rows of 62 pixels make 2480; the extent expected is 20 more than that.
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 2500 - 500);
  view->resize(view->width() + 600, view->height());
  Grab();  // the paint follows the wider window
  const int wide = view->viewport()->width();
  ASSERT_GT(wide, 1500);
  EXPECT_EQ(view->ViewState().m_rcView.width(), wide);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the width minus 10: all visible";
  EXPECT_EQ(view->verticalScrollBar()->singleStep(), 62);
  EXPECT_TRUE(frame->AreLadderToolBarsShown());
}

TEST_F(CLADViewTest, ViewRectangleFollowsOnlyAWiderWindow) {
  CLADProgram* p = Keep(DemoProgram(false));
  Open(p);
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1200);
  view->resize(view->width() + 200, view->height());
  Grab();
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1400);
  // The window narrows from 1400 to 900 here while the rectangle is expected to stay at 1400.
  view->resize(view->width() - 500, view->height());
  Grab();
  EXPECT_EQ(view->ViewState().m_rcView.width(), 1400) << "never shrinks";
}

TEST_F(CLADViewTest, SideTableButtonsFollowTheIoSwitch) {
  CLADProgram* p = Keep(DemoProgram(false));
  Open(p);
  Grab();
  QPushButton* more = view->SideButton(CLADView::kMoreButtonId);
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isVisibleTo(view->viewport()));
  EXPECT_EQ(more->geometry(), QRect(5, 511, 100, 20));
  EXPECT_EQ(view->SideButton(32873)->geometry(), QRect(165, 241, 15, 14));
  EXPECT_FALSE(view->SideButton(32874)->isVisibleTo(view->viewport()));
  // The grab after the switch gives the view a paint in the new state before the buttons are
  // checked.
  view->SetShowIO(false);
  Grab();
  for (const int id : CLADView::kBrowseButtonIds) {
    EXPECT_FALSE(view->SideButton(id)->isVisibleTo(view->viewport())) << id;
  }
  EXPECT_FALSE(more->isVisibleTo(view->viewport()));
}

TEST_F(CLADViewTest, ClockDialogOpensOnceAfterABadLoad) {
  CLADProgram* p = Keep(DemoProgram(false));
  Open(p);
  // The spy is made after Open(), so signals sent while opening are not counted. Two paints
  // follow, and only one of them may ask for the dialog.
  QSignalSpy spy(view, &CLADView::mainCommandRequested);
  p->m_bOpenClockDialog = 1;  // as a load that repaired the clock data leaves it
  Grab();
  Grab();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), CLADView::kClockDialogCommand);
}

TEST_F(CLADViewTest, FunctionBoxesAndLiveColours) {
  CLADProgram* p = Keep(DemoProgram(true));
  CLADProgram* other = Keep(DemoProgram(false));
  // A function element shows its box until a click hides it.
  Open(p);
  const int x0 = kClient.width() / 4;
  // 300 + 248 + 424 = 972. The pixel tested lies 50 below the top of row 3, the timer's row.
  const int boxLeft = x0 + 248 + 424;
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(boxLeft, 62 * 3 + 50), QColor(Qt::black)) << "the box's left side";
  // The key is put into the set directly, in place of the click that would hide the box.
  p->m_viewExtras.m_hiddenBoxes.insert(LadderAnnotationPainter::FunctionBoxKey(*p, 3));
  image = Grab();
  EXPECT_NE(image.pixelColor(boxLeft, 62 * 3 + 50), QColor(Qt::black)) << "hidden";
  // Another station in between keeps the boxes as the user left them.
  Open(other);
  Grab();
  // Open() builds a new frame and view, so the box can stay hidden only because that choice is
  // kept with the program.
  Open(p);
  image = Grab();
  EXPECT_NE(image.pixelColor(boxLeft, 62 * 3 + 50), QColor(Qt::black)) << "after a station change";
  p->m_viewExtras.m_hiddenBoxes.clear();
  // Simulating: an element that is on is drawn with the 2-pixel green pen.
  p->m_bSimulating = 1;
  p->m_cellState[0][0] = 1;
  image = Grab();
  EXPECT_EQ(image.pixelColor(x0, 51), QColor(0, 255, 0));
}

TEST_F(CLADViewTest, Screenshots) {
  CLADProgram* three = Keep(DemoProgram(false));
  CLADProgram* five = Keep(DemoProgram(true));
  for (CLADProgram* p : {three, five}) {
    Open(p);
    auto& extras = view->ProgramExtras();
    // Pins are indexed by row, not by line: rows 3 and 5 hold the timer and the counter.
    extras.m_anPinned[3] = 1;
    extras.m_anPinned[5] = 1;
    view->ViewState().SetSingleMark({0, 4});
    const QImage image = Grab();
    const int x0 = p->m_bFiveContact != 0 ? kClient.width() / 4 : kClient.width() / 3;
    EXPECT_EQ(image.pixelColor(x0 - 20, 300), QColor(Qt::black));
    SaveScreenshot(image, p->m_bFiveContact != 0 ? "ladder-5-contact.png" : "ladder-3-contact.png");
  }
  // The 5-contact program while simulated: elements that are on in green.
  five->m_bSimulating = 1;
  five->m_cellState[0][0] = five->m_cellState[0][1] = five->m_cellState[0][2] = five->m_cellState[0][3] = 1;
  five->m_cellState[0][4] = five->m_cellState[0][5] = five->m_cellState[1][0] = 1;
  five->m_cellState[2][0] = five->m_cellState[2][1] = 1;  // Q01 on, M03 off: T01 runs
  // The power a scan leaves: along each line, through the cells that conduct.
  for (std::size_t line = 0; line < 8; ++line) {
    for (std::size_t g = 0; g < 5; ++g) {
      if (five->m_grid[line * 24 + 4 * g] == '-') five->m_cellState[line][g] = 1;
    }
    int power = 1;
    for (std::size_t g = 0; g <= 5; ++g) {
      five->m_cellPower[line][g] = {power, power};
      if (g < 5) power = power != 0 && five->m_cellState[line][g] == 1 ? 1 : 0;
    }
  }
  five->m_stateTexts[CLADProgram::MapI] = "  *           ";
  five->m_stateTexts[CLADProgram::MapQ] = "  *           ";
  // T01 stands at 73 of its 125 tenths; the arrays count from 0, so the counter entry with index 1
  // is C02.
  five->m_runState.aTimers[0] = {73, 125};
  five->m_runState.aCounters[1] = {12, 5000};
  five->m_cellPower[5][5] = {0, 0};  // the adder's output is off
  SaveScreenshot(Grab(), "ladder-5-contact-simulated.png");
}


// --- editing -------------------------------------------------------------------------

/// Accepts every element dialog with what it was given.
class AcceptingEditor final : public LadderElementEditor {
public:
  // The request is left untouched, so numbers such as the 01 in X01 are the ones proposed to the
  // dialog.
  bool EditContact(CLADProgram& /*program*/, ContactEditRequest& /*request*/) override { return true; }
  bool EditCoil(CLADProgram& /*program*/, CoilEditRequest& /*request*/) override { return true; }
};

/// An empty program of either layout, with the undo snapshot a load leaves.
std::unique_ptr<CLADProgram> EmptyProgram(bool fiveContact) {
  g_pFontFile = nullptr;
  auto p = std::make_unique<CLADProgram>(::qm::tests::ShippedCatalogueDir());
  if (fiveContact) {
    p->m_bFiveContact = 1;
    p->SetupDimensions();
    const auto bpl = static_cast<std::size_t>(p->m_bytesPerLine);
    // SetupDimensions() has changed the line length, so each line is blanked again at the new
    // stride, in the grid and in the link area alike.
    for (std::size_t line = 0; line < static_cast<std::size_t>(p->m_lineCount); ++line) {
      LadderRowEdits::BlankLine(std::span<std::uint8_t>(p->m_grid).subspan(line * bpl, bpl),
                                std::span<std::uint8_t>(p->m_linkArea).subspan(line * bpl, bpl), p->m_bytesPerLine);
    }
  }
  // With all rows in use, the tests can click any row they like without first extending the
  // program.
  p->m_rowsInUse = p->m_lineCount;
  // Taken last, so the oldest state that undo can reach is the finished empty program.
  p->PushUndoSnapshot();
  return p;
}

class CLADViewEditTest : public CLADViewTest {
protected:
  using Bytes = std::vector<std::uint8_t>;

  void OpenEmpty(bool fiveContact) {
    program = Keep(EmptyProgram(fiveContact));
    Open(program);
    // The editor is set on the view that Open() has just created; a view from an earlier round
    // does not pass it on.
    view->SetElementEditor(&editor);
    view->setFocus();
  }
  int Bpl() const { return program->m_bytesPerLine; }
  // Columns count cells and the links between them: an even column c is cell c / 2 and an odd one
  // is the link after that cell. The coil is column 6 with three contacts and column 10 with five.
  int CoilColumn() const { return Bpl() / 2 - 2; }
  QPoint CellPoint(int column, int row) const {
    const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
    // Columns are 62 pixels apart, so a cell and the link after it take 124. Column 2, row 3 gives
    // a point 114 right of the origin and 216 down, which is then converted to viewport
    // coordinates.
    return view->ToViewport(QPoint(x0 + 62 * column - 10, 62 * row + 30));
  }
  void ClickCell(int column, int row) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(column, row)); }
  /// Presses on one cell, moves with the button held and lets go on another.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // The event is built by hand so that it reports the left button as held while naming no button
    // as its cause, as a real drag does.
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view, static_cast<Qt::Key>(key), modifiers);
  }
  // Returns a copy, so a grid saved before an edit stays as it was.
  Bytes Grid() const { return {program->m_grid.begin(), program->m_grid.end()}; }
  void Put(Bytes& grid, int line, int cell, std::string_view bytes) const {
    // Copies as many bytes as it is given; more than four would run into the next cell.
    std::copy(bytes.begin(), bytes.end(), grid.begin() + line * Bpl() + 4 * cell);
  }
  void PutCoil(Bytes& grid, int line, std::string_view bytes) const { Put(grid, line, Bpl() / 4 - 1, bytes); }

  CLADProgram* program = nullptr;
  AcceptingEditor editor;
};

TEST_F(CLADViewEditTest, PlaceAContactAndACoilWithTheMouse) {
  for (const bool five : {false, true}) {
    OpenEmpty(five);
    QSignalSpy modified(view, &CLADView::documentModified);
    Bytes expected = Grid();
    view->OnCommand(32791);  // X contact
    ClickCell(2, 3);
    view->OnCommand(32776);  // Q output
    ClickCell(CoilColumn(), 3);
    // Column 2 was clicked, which is cell 1; the fourth byte, '-', is the wire to its right.
    Put(expected, 3, 1, "X01-");
    PutCoil(expected, 3, "\x07Q01");
    EXPECT_EQ(Grid(), expected) << (five ? "5" : "3") << "-contact layout";
    // One signal for each element placed.
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(view->CursorId(), 198) << "the coil tool over the coil band";
  }
}

TEST_F(CLADViewEditTest, PlaceAContactAndACoilWithTheKeyboard) {
  for (const bool five : {false, true}) {
    OpenEmpty(five);
    Bytes expected = Grid();
    ClickCell(2, 5);
    Key(Qt::Key_I);
    Key(Qt::Key_End);
    Key(Qt::Key_T);
    Key(Qt::Key_Down);
    Key(Qt::Key_Home);
    Key(Qt::Key_A);  // a horizontal line
    Put(expected, 5, 1, "I01-");
    PutCoil(expected, 5, "\x07T01");
    Put(expected, 7, 0, "----");
    EXPECT_EQ(Grid(), expected) << (five ? "5" : "3") << "-contact layout";
    EXPECT_EQ(view->Controller().Tool(), LadderTool::AfterKey);
  }
}

TEST_F(CLADViewEditTest, DrawALink) {
  OpenEmpty(false);
  Bytes expected = Grid();
  view->OnCommand(32797);  // vertical link
  ClickCell(3, 4);
  expected[3 * 16 + 7] = 3;
  expected[4 * 16 + 7] = 13;
  EXPECT_EQ(Grid(), expected);
  // The link area is indexed by twice the column: column 3 is byte 6 of the line.
  EXPECT_EQ(program->m_linkArea[4 * 16 + 6], 3);
  ClickCell(3, 4);
  EXPECT_EQ(program->m_linkArea[4 * 16 + 6], 0) << "the same link again takes it away";
}

TEST_F(CLADViewEditTest, MarkCutUndoAndRedoARange) {
  for (const bool five : {false, true}) {
    OpenEmpty(five);
    for (int line = 0; line < 10; ++line) {
      // Each line gets its own number, M01 to M10, so a line that moved to the wrong place shows
      // up in the comparison.
      const LadderCell cell = ContactCell('M', line + 1, false, '-');
      std::copy(cell.begin(), cell.end(), program->m_grid.begin() + line * Bpl());
    }
    // Records the filled grid, so that undoing the cut returns here and not to the empty program.
    program->PushUndoSnapshot();
    const Bytes original = Grid();
    Drag(CellPoint(0, 2), CellPoint(0, 4));
    EXPECT_EQ(view->ViewState().m_nMarkStart, 2) << "the row pressed is in the range";
    EXPECT_EQ(view->ViewState().m_nMarkEnd, 4);
    Key(Qt::Key_X, Qt::ControlModifier);

    Bytes cut = original;
    // Builds the expected result: the lines from 5 on move up to 2, so M06 takes the place of M03,
    // and the last three lines are left to be blanked.
    std::copy(original.begin() + 5 * Bpl(), original.begin() + program->m_lineCount * Bpl(), cut.begin() + 2 * Bpl());
    const auto blank = original.begin() + 20 * Bpl();  // a blank line
    for (int line = program->m_lineCount - 3; line < program->m_lineCount; ++line) {
      std::copy(blank, blank + Bpl(), cut.begin() + line * Bpl());
    }
    EXPECT_EQ(Grid(), cut) << (five ? "5" : "3") << "-contact layout";
    EXPECT_EQ(view->Controller().CopyBuffer().Rows(), 3);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Grid(), original);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Grid(), cut);
  }
}

/// Counts the element dialogs asked for and accepts them as given.
class CountingEditor final : public LadderElementEditor {
public:
  // The comma counts the request first and then yields true, which accepts it.
  bool EditContact(CLADProgram& /*program*/, ContactEditRequest& /*request*/) override { return ++asked, true; }
  bool EditCoil(CLADProgram& /*program*/, CoilEditRequest& /*request*/) override { return ++asked, true; }
  int asked = 0;
};

TEST_F(CLADViewEditTest, LettersPlaceOnlyTheElementsTheRelayHas) {
  // K, F, J, LG and MV exist on the current relays only; the tool bar offers
  // them there alone, and a letter key or a tool armed before the model
  // changed places none of them on a previous-generation program.
  struct Case {
    int column;  // -1: the coil column
    int key;
    const char* placed;
  };
  // The literals are split after \x07 because a hex escape takes in all hex digits that follow:
  // the F of F01 would become part of it. LG and MV need two letters and fill the four bytes
  // without a leading byte.
  const Case cases[] = {{-1, Qt::Key_K, "\x07" "K01"}, {-1, Qt::Key_F, "\x07" "F01"}, {-1, Qt::Key_O, "LG01"},
                        {-1, Qt::Key_V, "MV01"},     {0, Qt::Key_J, "J01-"},     {0, Qt::Key_K, "K01-"},
                        {0, Qt::Key_F, "F01-"}};
  for (const bool current : {true, false}) {
    OpenEmpty(false);
    program->m_nGeneration = current ? 0 : 1;
    CountingEditor counting;
    view->SetElementEditor(&counting);
    for (const Case& c : cases) {
      const int column = c.column < 0 ? CoilColumn() : c.column;
      const Bytes before = Grid();
      ClickCell(column, 2);
      Key(c.key);
      // Runs whatever the key left in the event queue before the grids are compared.
      QCoreApplication::processEvents();
      Bytes expected = before;
      if (current) Put(expected, 2, column / 2, c.placed);
      EXPECT_EQ(Grid(), expected) << (current ? "current" : "previous") << " generation, key " << c.placed;
      // Puts the grid back so that each case starts from the same empty line.
      std::copy(before.begin(), before.end(), program->m_grid.begin());
    }
    EXPECT_EQ(counting.asked, current ? 7 : 0) << "no dialog opens for an element the relay lacks";

    // The model has to be the current one while the tool is armed and the older one at the click,
    // so only a check made when placing can refuse the element.
    program->m_nGeneration = 0;
    view->OnCommand(32859);  // J, armed while the relay has it
    program->m_nGeneration = 1;
    const Bytes before = Grid();
    ClickCell(0, 4);
    EXPECT_EQ(Grid(), before) << "a J armed before the model changed";
    // The view must stop pointing at counting before it goes out of scope at the end of this
    // round.
    view->SetElementEditor(&editor);
  }
}

TEST_F(CLADViewEditTest, TheApplicationsShortcutsStayWhileTheViewHasTheFocus) {
  for (const bool five : {false, true}) {
    OpenEmpty(five);
    frame->activateWindow();
    // Qt fires window shortcuts only in the active window, so the keys are not sent until the
    // frame is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QAction save(frame.get());
    save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction help(frame.get());
    help.setShortcut(QKeySequence(Qt::Key_F1));
    QAction copy(frame.get());
    copy.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    frame->addActions({&save, &help, &copy});
    QSignalSpy saved(&save, &QAction::triggered);
    QSignalSpy helped(&help, &QAction::triggered);
    QSignalSpy copied(&copy, &QAction::triggered);

    const Bytes before = Grid();
    ClickCell(0, 2);
    view->OnCommand(32782);  // the timer tool stays armed through all of it
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_F1);
    // Only the snapshot of the empty program exists, so undo and redo have nothing to change and
    // the grid can still be compared with before.
    for (int letter : {Qt::Key_C, Qt::Key_Z, Qt::Key_Y}) Key(letter, Qt::ControlModifier);
    for (int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Down}) Key(key);
    EXPECT_EQ(saved.count(), 1) << five;
    EXPECT_EQ(helped.count(), 1) << five;
    EXPECT_EQ(copied.count(), 0) << "Ctrl+C is the view's copy";
    EXPECT_EQ(Grid(), before) << "no key placed the armed timer";
  }
}

}  // namespace
}  // namespace qm::tests
