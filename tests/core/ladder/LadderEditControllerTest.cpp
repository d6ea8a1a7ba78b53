/*
 * Drives the edit controller as a window would, with mouse points, key events and command numbers,
 * and checks the program, the cursor, the marked range and what the host and the editor were
 * asked. Most tests place cells directly through the fixture, then send input and read the grid
 * back. Display columns alternate between cells and link columns, so column 2 is cell 1 and column
 * 3 the link after it, while the coil is column 6 with three contacts and 10 with five. Rows count
 * comments and lines do not, so the two numbers part below a comment row.
 */
#include "LadderEditFixture.h"

#include <core/ladder/LadderAnnotationPainter.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderUndo.h>
#include <core/model/ElementTypes.h>
#include <core/model/LinkDigits.h>

namespace qm::tests {
namespace {

class LadderEditControllerTest : public LadderEditFixture {};

// --- tools with the mouse --------------------------------------------------------

TEST_F(LadderEditControllerTest, HorizontalLineMovesTheCursorAndIsOneUndoStep) {
  Arm(LadderTool::HLine);
  Click(2, 4);
  EXPECT_EQ(Cell(4, 1), "----");
  // The cursor goes from column 2 to 4, skipping the link column between the two cells.
  EXPECT_EQ(CursorCell(), (GridCell{4, 4}));
  // The slot is -1 while nothing has been recorded, so 0 means exactly one step.
  EXPECT_EQ(prog->m_undoSlot, 0);
  // The program has 600 lines of three contacts and a coil, 2400 cells, and one is now taken.
  EXPECT_EQ(prog->m_freeCells, 2399) << "a line counts as a used cell";
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(ctl->Tool(), LadderTool::HLine) << "the mouse leaves the tool armed";
  Click(6, 4);
  EXPECT_EQ(CoilText(4), "    ") << "no line on the coil";
  Click(1, 4);
  EXPECT_EQ(Cell(4, 0).substr(0, 3), "   ") << "a link column takes no line";
}

TEST_F(LadderEditControllerTest, VerticalLinksWithTheMouse) {
  Arm(LadderTool::VLink);
  Click(1, 4);
  Click(1, 5);
  EXPECT_EQ(Connector(3, 0), kConnectorDown);
  EXPECT_EQ(Connector(4, 0), kConnectorThrough);
  EXPECT_EQ(Connector(5, 0), kConnectorEnd);
  const auto grid = Grid();
  Click(1, 0);
  AddComment(7, "c");
  Click(1, 7);
  EXPECT_EQ(Grid(), grid) << "no link on the first line or on a comment row";
}

TEST_F(LadderEditControllerTest, ContactToolOpensTheEditorWithItsPreset) {
  Arm(ElemType::X);
  Click(2, 3);
  ASSERT_EQ(editor.contactCalls.size(), 1u);
  // The recorded request is the one the editor received, before any scripted result, so this
  // checks the controller's own preset.
  EXPECT_EQ(std::string(editor.contactCalls[0].m_Cell.data(), 4), "X01-");
  EXPECT_EQ(Cell(3, 1), "X01-");
  EXPECT_EQ(CursorCell(), (GridCell{4, 3}));
  Click(3, 3);
  Click(6, 3);
  EXPECT_EQ(editor.contactCalls.size(), 1u) << "not on a link column, nor as a coil";
  EXPECT_EQ(CoilText(3), "    ");
}

TEST_F(LadderEditControllerTest, CoilToolsOfTheModelAndTheLayout) {
  editor.coilType = ElemType::S;
  editor.coilNumber = 7;
  Arm(ElemType::S);
  Click(6, 2);
  // The editor returned 7, and the controller still writes 01 for this element.
  EXPECT_EQ(CoilText(2), "\x07S01") << "the shift register is always 01";
  // After a coil the cursor goes to the first column of the next row.
  EXPECT_EQ(CursorCell(), (GridCell{0, 3}));

  prog->m_nModelCode = 0x20;  // no PWM outputs
  // Without scripted values the editor hands back whatever it is given, so nothing it does could
  // hide a wrong preset.
  editor.coilType.reset();
  editor.coilNumber.reset();
  Arm(ElemType::P);
  Click(6, 5);
  // The one call is the shift register's from above.
  EXPECT_EQ(editor.coilCalls.size(), 1u) << "P opens nothing without PWM outputs";

  UseFiveContact();
  const auto grid = Grid();
  Arm(ElemType::K);
  // Column 10 is the coil in the five-contact layout; in the three-contact layout it is column 6.
  Click(10, 1);
  Arm(ElemType::F);
  Click(2, 1);
  EXPECT_EQ(Grid(), grid) << "no K coil, no F contact in the 5-contact layout";
  Arm(ElemType::DR);
  editor.coilNumber = 0xC5;
  Click(10, 1);
  // Numbers are written as two hex digits, and a two-letter element uses the prefix byte for its
  // first letter.
  EXPECT_EQ(CoilText(1), "DRC5");
}

TEST_F(LadderEditControllerTest, DeleteAsksAndNoChangesNothing) {
  PutContact(0, 0, ContactCell('I', 1, false, '-'));
  PutContact(1, 0, ContactCell('I', 2, false, '-'));
  // Records a step first, so that an unwanted push after the No would show as a changed slot.
  LadderUndo::Push(*prog, view.m_Marks.array());
  const int slot = prog->m_undoSlot;
  const auto grid = Grid();
  Arm(LadderTool::Delete);
  host.answer = false;
  // Column 4 is an empty cell, and there the delete tool offers to remove the whole line. The
  // question counts rows from 1 and pads to three digits.
  Click(4, 0);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0], "Delete line 001.\nYes or no?|Message");
  EXPECT_EQ(Grid(), grid);
  EXPECT_EQ(prog->m_undoSlot, slot) << "no undo step for a No";
  EXPECT_EQ(host.modified, 0);

  host.answer = true;
  Click(4, 0);
  EXPECT_EQ(Cell(0, 0), "I02-") << "the whole line went";
  // The second line has moved up to row 0, so this click hits its contact I02 and clears the
  // connector with it.
  Click(0, 0);
  EXPECT_EQ(Cell(0, 0), std::string("   \0", 4)) << "an element is cleared without a question";
  EXPECT_EQ(host.questions.size(), 2u);
}

TEST_F(LadderEditControllerTest, DeleteOfAMarkedRangeAsksNothing) {
  for (int line = 0; line < 10; ++line) PutContact(line, 0, ContactCell('M', line, false));
  AddComment(3, "c");
  view.m_bMarkStartSet = 1;
  view.m_nMarkStart = 2;
  view.m_nMarkEnd = 4;
  Arm(LadderTool::Delete);
  // The click is on row 8, outside the range: with a range marked, the rows removed are the marked
  // ones and not the row pressed.
  ctl->ApplyToolAtPoint(At(0, 8));
  EXPECT_TRUE(host.questions.empty());
  // The comment had raised the rows to 601. The two program lines that went are made up by blank
  // ones at the end, so only the comment row lowers the total.
  EXPECT_EQ(prog->m_rowsInUse, 600) << "one comment row went with the range";
  EXPECT_EQ(Cell(2, 0).substr(0, 3), "M04");
  EXPECT_EQ(view.m_nMarkStart, -1);
}

TEST_F(LadderEditControllerTest, InsertAndCommentRows) {
  // An insert pushes the last line out of the program, so it is refused while that line holds
  // anything. The refusal comes before an undo step is recorded.
  PutCoil(prog->m_lineCount - 1, CoilCell(CoilPrefix::Normal, 'Q', 1));
  const auto grid = Grid();
  Arm(LadderTool::Insert);
  Click(0, 3);
  EXPECT_EQ(Grid(), grid) << "the last line in use holds an element";
  EXPECT_EQ(prog->m_undoSlot, -1);

  Arm(LadderTool::Comment);
  Click(0, 7);
  // Comment text is kept apart from the grid, so adding a comment row changes no cell.
  EXPECT_EQ(Grid(), grid);
  EXPECT_EQ(prog->m_rowKind[7], kRowComment);
  EXPECT_STREQ(prog->m_commentText[7][0].data(), "a comment");
  EXPECT_EQ(prog->m_rowsInUse, 601);
  EXPECT_EQ(prog->m_commentLineCount, 1);
  EXPECT_EQ(CursorCell(), (GridCell{0, 8}));

  editor.accept = false;
  Click(0, 2);
  EXPECT_EQ(prog->m_rowsInUse, 601) << "a cancelled comment adds nothing";
}

// --- marking, hover and the wheel --------------------------------------------------

TEST_F(LadderEditControllerTest, DragMarkingIncludesTheRowPressed) {
  // The press only sets the starting row. The range appears with the first move while the button
  // is held, and has to begin at row 3 although that move reports row 4.
  Click(2, 3);
  ctl->OnMouseMove(At(2, 4), true);
  ctl->OnMouseMove(At(2, 6), true);
  EXPECT_EQ(view.m_nMarkStart, 3);
  EXPECT_EQ(view.m_nMarkEnd, 6);
  Click(0, 0);
  EXPECT_EQ(view.m_bMarkStartSet, 0);
  EXPECT_EQ(view.m_nMarkEnd, -1);

  prog->m_bSimulating = 1;
  Click(2, 3);
  ctl->OnMouseMove(At(2, 6), true);
  EXPECT_EQ(view.m_bMarkStartSet, 0) << "no marking while simulating";
}

TEST_F(LadderEditControllerTest, HoverPinAndSuppression) {
  PutCoil(2, CoilCell(CoilPrefix::Normal, 'T', 1));
  ctl->OnMouseMove(At(6, 2), false);
  EXPECT_EQ(host.extras.m_anHover[2], 1);
  ctl->OnMouseMove(At(0, 2), false);
  EXPECT_EQ(host.extras.m_anHover[2], 0);
  EXPECT_TRUE(LadderAnnotationPainter::ShowsBox(*prog, host.extras, 2)) << "a function element shows its box";
  // A click hides it and a second shows it again, by element.
  Click(6, 2);
  EXPECT_FALSE(LadderAnnotationPainter::ShowsBox(*prog, host.extras, 2));
  Click(6, 2);
  EXPECT_TRUE(LadderAnnotationPainter::ShowsBox(*prog, host.extras, 2));
  Click(6, 2);
  ctl->OnMouseMove(At(6, 2), false);
  EXPECT_EQ(host.extras.m_anHover[2], 0) << "the first move only lifts the suppression";
  ctl->OnMouseMove(At(6, 2), false);
  EXPECT_EQ(host.extras.m_anHover[2], 1);
}

TEST_F(LadderEditControllerTest, WheelScrollsOneRowPerMessage) {
  host.scrollY = 620;
  // A row is 62 high, so scroll position 620 is row 10. A turn of -360, three times the 120 used
  // below, still moves a single row, to 682.
  EXPECT_TRUE(ctl->OnMouseWheel(-360, false, At(0, 12)));
  EXPECT_EQ(host.scrollY, 682);
  EXPECT_TRUE(ctl->OnMouseWheel(120, false, At(0, 12)));
  EXPECT_EQ(host.scrollY, 620);
  EXPECT_FALSE(ctl->OnMouseWheel(120, true, At(0, 12)));
  EXPECT_EQ(host.scrollY, 620);
  int first = 0;
  int last = 0;
  ctl->GetVisibleProgramLines(first, last);
  // The window is 620 high and shows rows 10 to 19; the range reported goes two rows further on
  // either side, from 8 to 21.
  EXPECT_EQ(first, 8);
  EXPECT_EQ(last, 21);
}

// --- undo through edits ------------------------------------------------------------

TEST_F(LadderEditControllerTest, UndoRedoOfEdits) {
  Arm(LadderTool::HLine);
  for (int row = 0; row < 5; ++row) Click(0, row);
  const auto five = Grid();
  int steps = 0;
  while (ctl->OnUndo()) ++steps;
  // Only a limited number of steps is kept: after five edits three can be undone, which leaves the
  // lines on rows 0 and 1.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Cell(1, 0), "----");
  EXPECT_EQ(Cell(2, 0).substr(0, 3), "   ");
  // The click on row 1 had moved the cursor to column 2, and undo brings that position back with
  // the grid.
  EXPECT_EQ(CursorCell(), (GridCell{2, 1})) << "the cursor of the restored step";
  // Redo runs until it reports that nothing is left, and must arrive at the state with all five
  // lines.
  while (ctl->OnRedo()) {
  }
  EXPECT_EQ(Grid(), five);
}

// --- copy buffer ---------------------------------------------------------------------

TEST_F(LadderEditControllerTest, CopyAndPasteARangeWithACommentRow) {
  PutContact(2, 0, ContactCell('I', 1, false, '-'));
  PutContact(3, 0, ContactCell('I', 2, false, '-'));
  AddComment(3, "between");  // rows 2 line 2, 3 comment, 4 line 3
  view.m_bMarkStartSet = view.m_bMarkEndSet = 1;
  view.m_nMarkStart = 2;
  view.m_nMarkEnd = 4;
  ctl->OnCommand(LadderCmd::Copy);
  EXPECT_EQ(ctl->CopyBuffer().Rows(), 3);
  EXPECT_EQ(ctl->CopyBuffer().Lines(), 2);
  EXPECT_EQ(view.m_bMarkStartSet, 0);
  EXPECT_EQ(prog->m_commentLineCount, 1) << "a copy removes nothing";

  Click(0, 10);
  ctl->OnCommand(LadderCmd::Paste);
  // There were 601 rows. The two pasted lines push blank ones off the end and only the pasted
  // comment adds a row.
  EXPECT_EQ(prog->m_rowsInUse, 602);
  EXPECT_EQ(prog->m_commentLineCount, 2);
  EXPECT_EQ(prog->m_rowKind[11], kRowComment);
  EXPECT_STREQ(prog->m_commentText[11][0].data(), "between");
  EXPECT_EQ(Cell(9, 0), "I01-");   // row 10
  EXPECT_EQ(Cell(10, 0), "I02-");  // row 12
  EXPECT_EQ(CursorCell(), (GridCell{0, 13}));
  // The copy did not count as a change, so the one modification is the paste.
  EXPECT_EQ(host.modified, 1);
}

TEST_F(LadderEditControllerTest, CutOfThreeLinesInAPreviousGenerationProgram) {
  UsePreviousGeneration();
  // The modulo keeps each number within the two hex digits a cell has for it.
  for (int line = 0; line < 300; ++line) PutContact(line, 0, ContactCell('M', line % 250, false));
  view.m_bMarkStartSet = view.m_bMarkEndSet = 1;
  view.m_nMarkStart = 5;
  view.m_nMarkEnd = 7;
  ASSERT_TRUE(ctl->UpdateCommand(LadderCmd::Cut).enabled);
  ctl->OnCommand(LadderCmd::Cut);
  EXPECT_EQ(prog->m_rowsInUse, 300);
  EXPECT_EQ(Cell(5, 0).substr(0, 3), ContactCellText('M', 8));
  EXPECT_EQ(Cell(296, 0).substr(0, 3), ContactCellText('M', 299 % 250));
  for (int line = 297; line < 300; ++line) EXPECT_EQ(Cell(line, 0), std::string("   \0", 4)) << line;
  EXPECT_EQ(ctl->CopyBuffer().Lines(), 3);
  EXPECT_EQ(ctl->CopyBuffer().m_bCut, 1);
  EXPECT_FALSE(ctl->UpdateCommand(LadderCmd::Cut).enabled) << "the range ended";
  EXPECT_TRUE(ctl->UpdateCommand(LadderCmd::Paste).enabled);

  // The buffer of lines does not fit while the last line is in use.
  PutContact(299, 0, ContactCell('I', 1, false));
  const auto grid = Grid();
  ctl->OnCommand(LadderCmd::Paste);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "Cannot paste!! Out of range!!\nProgram lines (max=300) or comment lines (max=500).|Error message");
  EXPECT_EQ(Grid(), grid);
}

TEST_F(LadderEditControllerTest, APasteTheContactLayoutRefusesSaysSo) {
  UseFiveContact();
  PutContact(0, 3, ContactCell('T', 1, false, '-'));  // the fourth contact: no room in three
  // A range with only its start set is a single row, which is enough for a copy.
  view.m_bMarkStartSet = 1;
  view.m_nMarkStart = 0;
  ctl->OnCommand(LadderCmd::Copy);
  // Switches the program to three contacts in place, so the controller and its filled buffer stay
  // the same. The lines are blanked after SetupDimensions, when the new width is in force.
  prog->m_bFiveContact = 0;
  prog->SetupDimensions();
  prog->m_rowsInUse = prog->m_lineCount;
  for (int line = 0; line < prog->m_lineCount; ++line) BlankLine(line);
  const auto grid = Grid();
  Click(0, 2);
  ctl->OnCommand(LadderCmd::Paste);
  ASSERT_EQ(host.messages.size(), 1u);
  // A match at position 0 means the message starts with this text. The range message must not
  // appear, because there is room and only the layout is in the way.
  EXPECT_EQ(host.messages[0].rfind("Cannot paste!! The copied lines have five contacts", 0), 0u) << host.messages[0];
  EXPECT_EQ(host.messages[0].find("Out of range"), std::string::npos) << host.messages[0];
  EXPECT_EQ(Grid(), grid);
}

TEST_F(LadderEditControllerTest, RefusalNamesTheLimitsOfTheProgram) {
  // An element on the last of 600 lines leaves no room, so even one copied line is refused.
  PutContact(599, 0, ContactCell('I', 1, false));
  view.m_bMarkStartSet = 1;
  view.m_nMarkStart = 0;
  ctl->OnCommand(LadderCmd::Copy);
  ctl->OnCommand(LadderCmd::Paste);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("(max=600)"), std::string::npos) << host.messages[0];
  EXPECT_NE(host.messages[0].find("(max=900)"), std::string::npos) << host.messages[0];
}

// --- keyboard -------------------------------------------------------------------------

TEST_F(LadderEditControllerTest, LettersPlaceAtTheCursorAndDropTheTool) {
  Click(2, 1);
  Letter('I');
  ASSERT_EQ(editor.contactCalls.size(), 1u);
  EXPECT_EQ(Cell(1, 1), "I01-");
  // Placing by letter leaves its own tool value behind, and the controller still counts as
  // selecting, so a following click does not repeat the element.
  EXPECT_EQ(ctl->Tool(), LadderTool::AfterKey);
  EXPECT_TRUE(ctl->IsSelecting());
  Key(LadderKey::End);
  Letter('Q');
  EXPECT_EQ(CoilText(1), "\x07Q01");
  EXPECT_EQ(CursorCell(), (GridCell{0, 2}));
  // This letter draws a line and moves the cursor to column 2. One step right is column 3, a link
  // column, where the next letter must do nothing.
  Letter('A');
  EXPECT_EQ(Cell(2, 0), "----");
  Key(LadderKey::Right);
  const auto grid = Grid();
  Letter('Q');
  EXPECT_EQ(Grid(), grid) << "an element letter on a link column edits nothing";
}

TEST_F(LadderEditControllerTest, NavigationKeysAndCtrlCombinationsNeverPlaceElements) {
  for (const bool five : {false, true}) {
    if (five) UseFiveContact();
    Key(LadderKey::Escape);  // the tool of the last round
    // Taken before any input, so an edit by the click, the command or a key of this round would
    // show.
    const auto grid = Grid();
    Click(0, 4);
    ctl->OnCommand(32782);  // the timer tool from the tool bar
    ASSERT_EQ(ctl->Tool(), ElemType::T);
    for (LadderKey key : {LadderKey::PageDown, LadderKey::PageUp, LadderKey::End, LadderKey::Home, LadderKey::Down,
                          LadderKey::Up, LadderKey::Right, LadderKey::Left}) {
      Key(key);
      Key(key, true);
    }
    for (char letter : {'C', 'Z', 'Y', 'X', 'V', 'S', 'Q'}) Letter(letter, true);
    EXPECT_EQ(Grid(), grid) << (five ? "5" : "3") << "-contact layout";
    EXPECT_TRUE(editor.contactCalls.empty());
    EXPECT_TRUE(editor.coilCalls.empty());
  }
}

TEST_F(LadderEditControllerTest, CtrlKeysCopyPasteUndoAndRedoInBothLayouts) {
  for (const bool five : {false, true}) {
    if (five) UseFiveContact();
    PutContact(1, 0, ContactCell('I', 5, false, '-'));
    LadderUndo::Push(*prog, view.m_Marks.array());  // as a load leaves it
    Click(0, 1);
    // Dragging from row 1 to row 2 marks two rows for the copy.
    ctl->OnMouseMove(At(0, 2), true);
    Letter('C', true);
    ASSERT_EQ(ctl->CopyBuffer().Rows(), 2) << five;
    Click(0, 6);
    Letter('V', true);
    EXPECT_EQ(Cell(6, 0), Cell(1, 0)) << five;
    Letter('Z', true);
    EXPECT_EQ(Cell(6, 0).substr(0, 3), "   ") << five;
    Letter('Y', true);
    EXPECT_EQ(Cell(6, 0), Cell(1, 0)) << five;
    // Leaves the paste undone once more, so that the second redo shortcut has something to
    // restore.
    Letter('Z', true);
    Letter('Z', true, true);  // Ctrl+Shift+Z redoes as Ctrl+Y does
    EXPECT_EQ(Cell(6, 0), Cell(1, 0)) << five;
  }
}

TEST_F(LadderEditControllerTest, ShiftWithCursorKeysMarksARangeFromTheCursorRow) {
  Click(0, 2);
  Key(LadderKey::Down, false, true);
  Key(LadderKey::Down, false, true);
  EXPECT_EQ(ctl->MarkedRange(), (std::pair{2, 4}));
  // The row where the marking began stays fixed and the other end moves, so one step up shrinks
  // the range instead of starting a new one.
  Key(LadderKey::Up, false, true);
  EXPECT_EQ(ctl->MarkedRange(), (std::pair{2, 3})) << "the range follows the cursor back";
  Key(LadderKey::Down);
  EXPECT_EQ(ctl->MarkedRange(), (std::pair{2, 3})) << "a plain cursor key keeps the range";
  Click(0, 5);
  EXPECT_EQ(ctl->MarkedRange(), std::nullopt);

  // Delete takes the marked rows, as Edit > Delete does.
  for (int line = 0; line < 6; ++line) PutContact(line, 0, ContactCell('M', line, false));
  Click(0, 1);
  Key(LadderKey::Down, false, true);
  Key(LadderKey::Delete);
  EXPECT_EQ(Cell(1, 0).substr(0, 3), "M03");
  EXPECT_EQ(ctl->MarkedRange(), std::nullopt);
}

TEST_F(LadderEditControllerTest, DoubleClickEditsOnlyWithoutAToolAndEscapeDisarms) {
  PutContact(2, 0, ContactCell('I', 3, false, '-'));
  Arm(ElemType::Q);
  // A double click arrives after a press that has already used the armed tool. Opening an editor
  // here as well would handle the same click twice.
  ctl->OnLButtonDblClk(At(0, 2));  // the press has applied the tool: nothing more
  EXPECT_TRUE(editor.contactCalls.empty());
  EXPECT_TRUE(editor.coilCalls.empty());
  EXPECT_EQ(ctl->Tool(), ElemType::Q);
  Key(LadderKey::Escape);
  ctl->OnLButtonDblClk(At(0, 2));
  ASSERT_EQ(editor.contactCalls.size(), 1u);
  EXPECT_EQ(std::string(editor.contactCalls[0].m_Cell.data(), 3), "I03");
  EXPECT_EQ(ctl->Tool(), LadderTool::None);
  EXPECT_TRUE(ctl->IsSelecting());
  Arm(ElemType::Q);
  ctl->Disarm();  // the cursor button
  EXPECT_EQ(ctl->Tool(), LadderTool::None);
}

TEST_F(LadderEditControllerTest, CursorKeysWrapAndStopAtTheEnds) {
  Click(0, 3);
  Key(LadderKey::Left);
  // Left from the first column goes to the coil of the row above, and Right from there comes back.
  EXPECT_EQ(CursorCell(), (GridCell{6, 2}));
  Key(LadderKey::Right);
  EXPECT_EQ(CursorCell(), (GridCell{0, 3}));
  Click(6, 599);
  // Row 599 is the last one and column 6 its coil, so neither key has anywhere to go.
  Key(LadderKey::Right);
  Key(LadderKey::Down);
  EXPECT_EQ(CursorCell(), (GridCell{6, 599}));
  // The only element is on row 4, and with Ctrl both Home and End go to that row, one to its first
  // column and the other to its coil.
  PutContact(4, 0, ContactCell('I', 1, false));
  Key(LadderKey::Home, true);
  EXPECT_EQ(CursorCell(), (GridCell{0, 4}));
  Key(LadderKey::End, true);
  EXPECT_EQ(CursorCell(), (GridCell{6, 4}));
  host.clientHeight = 620;
  // A page is the window height in rows: 620 / 62 = 10, so row 4 becomes row 14.
  Key(LadderKey::PageDown);
  EXPECT_EQ(CursorCell(), (GridCell{6, 14}));
}

TEST_F(LadderEditControllerTest, EnterInsertsALineAfterTheCursor) {
  PutContact(2, 0, ContactCell('I', 1, false));
  PutContact(3, 0, ContactCell('I', 2, false));
  Click(0, 2);
  Key(LadderKey::Enter);
  EXPECT_EQ(Cell(2, 0).substr(0, 3), "I01");
  EXPECT_EQ(Cell(3, 0).substr(0, 3), "   ");
  EXPECT_EQ(Cell(4, 0).substr(0, 3), "I02");
  EXPECT_EQ(CursorCell(), (GridCell{0, 3}));
}

TEST_F(LadderEditControllerTest, RunningProgramsTakeOnlyArrowsAndSpace) {
  // While the program is monitored, letters, Delete, Enter and paging are ignored and the arrows
  // still move the cursor.
  prog->m_bMonitoring = 1;
  Click(0, 3);
  const auto grid = Grid();
  Letter('I');
  Key(LadderKey::Delete);
  Key(LadderKey::Enter);
  Key(LadderKey::PageDown);
  EXPECT_EQ(CursorCell(), (GridCell{0, 3}));
  Key(LadderKey::Down);
  EXPECT_EQ(CursorCell(), (GridCell{0, 4}));
  Key(LadderKey::Space);
  EXPECT_EQ(Grid(), grid);
  EXPECT_TRUE(editor.contactCalls.empty());
}

// --- usage ---------------------------------------------------------------------------

TEST_F(LadderEditControllerTest, UsageMarksAndFreeCells) {
  UsePreviousGeneration();
  ctl->RecountUsedElements();
  // Here 300 lines of four cells give 1200.
  EXPECT_EQ(prog->m_freeCells, 1200);
  PutContact(0, 0, ContactCell('I', 3, false));
  PutContact(1, 0, ContactCell('I', 3, true));
  PutCoil(0, TwoLetterCoilCell("DR", 5));
  PutCoil(1, CoilCell(CoilPrefix::Normal, 'P', 1));
  PutCoil(2, CoilCell(CoilPrefix::Normal, 'P', 2));
  PutCoil(3, CoilCell(CoilPrefix::Pulse, 'T', 4));
  ctl->RecountUsedElements();
  // I03 sets the character at index 4, one past its number. The two contacts share that mark, yet
  // each takes a cell of its own in the count below.
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapI], "    *         ");
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapQ].back(), '*');
  EXPECT_EQ(prog->m_usageMaps[CLADProgram::MapT].substr(0, 8), "     ** ");
  EXPECT_EQ(prog->m_freeCells, 1200 - 6);
}

// --- commands and the context menu ---------------------------------------------------------

TEST_F(LadderEditControllerTest, RightClickDropsTheToolThenOpensTheMenu) {
  // Arms a tool through its command number, so the first right click has something to drop and
  // opens no menu.
  ctl->OnCommand(32789);
  EXPECT_FALSE(ctl->OnRButtonDown(At(0, 2)));
  EXPECT_EQ(ctl->Tool(), LadderTool::None);
  EXPECT_TRUE(ctl->OnRButtonDown(At(0, 2)));
  EXPECT_EQ(ctl->ClickLine(), 2);
  EXPECT_FALSE(ctl->ContextMenu().cutCopyEnabled);
  // Marks the row of the last right click, and a single marked row is enough to enable cut and
  // copy.
  ctl->OnCommand(LadderCmd::MarkStart);
  EXPECT_TRUE(ctl->ContextMenu().cutCopyEnabled);
  // Nothing has been copied yet, so there is nothing to paste.
  EXPECT_FALSE(ctl->ContextMenu().pasteEnabled);
  // The menu opens over the grid only: up to 414 right of the origin, 662 in
  // the 5-contact layout.
  EXPECT_TRUE(ctl->OnRButtonDown({X0() + 400, 100}));
  EXPECT_FALSE(ctl->OnRButtonDown({X0() + 420, 100}));
  UseFiveContact();
  EXPECT_TRUE(ctl->OnRButtonDown({X0() + 650, 100}));
}

TEST_F(LadderEditControllerTest, DeleteCommandArmsTheToolWithoutARange) {
  // With no range to remove, the command arms the delete tool and leaves the rows alone.
  ctl->OnCommand(LadderCmd::DeleteRows);
  EXPECT_EQ(ctl->Tool(), LadderTool::Delete);
  EXPECT_FALSE(ctl->IsSelecting());
  prog->m_bSimulating = 1;
  // This command arms another tool when it is enabled, so an unchanged tool shows that it was
  // ignored.
  ctl->OnCommand(32789);
  EXPECT_EQ(ctl->Tool(), LadderTool::Delete) << "a disabled command does nothing";
}

}  // namespace
}  // namespace qm::tests
