/*
 * Works the find, replace and symbol windows of a ladder station through the main frame's actions
 * and checks the program's grid, its symbol table, the cursor marks and the keyboard focus. The
 * constructor fills two lines, and tests add cells of their own on top. These windows stay open
 * beside the ladder, so tests press their buttons directly; questions and message boxes are
 * answered from a queue in prompts.dialogs, which has to be filled before the press that brings
 * them up. Cells and cursor marks count columns differently: cell column n is mark column 2n, so
 * the coil in cell 3 is marked at 6.
 */
#include "../app/OneStationFrame.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderEditController.h>
#include <core/model/CElemNote.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/app/CMainFrame.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/tools/CLadFindDlg.h>
#include <gui/tools/CReplaceDlg.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CHoverEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace qm::tests {
namespace {

/// A ladder station opened by the main frame, as the application opens one.
class LadderEditingAidsTest : public OneStationFrameFixture {
protected:
  // The base class has built the frame by the time this initializer runs, so its current
  // sub-window can be read here. The cast gives null for another kind of window, which the tests
  // check for before they use ladder.
  LadderEditingAidsTest() : ladder(dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow())) {
    // Line 0: Q01 contact drives the coil Q01; line 1: I05 in the second cell.
    Put(0, 0, ContactCell('Q', 1, false, kConnectorNext));
    Put(0, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    Put(1, 1, ContactCell('I', 5, false));
  }

  /// Answers the next question Yes.
  void AnswerYes() {
    // The handler gives a yes only to a CYesNoDlg; another kind of dialog gets false. Tests then
    // check that the queue is empty, which proves that the question was really asked.
    prompts.dialogs.push_back([](QDialog& dialog) { return dynamic_cast<gui::CYesNoDlg*>(&dialog) != nullptr; });
  }
  void CursorAtTop() {
    for (auto& row : ladder->View()->ViewState().m_Marks) row.fill(0);
    ladder->View()->ViewState().m_Marks[0][0] = 1;
  }
  bool Marked(int row, int column) const {
    return ladder->View()->ViewState().m_Marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0;
  }

  gui::CLadderFrame* ladder;
};

TEST_F(LadderEditingAidsTest, testFindAndReplaceActOnTheLadderWindow) {
  ASSERT_NE(ladder, nullptr);
  EXPECT_TRUE(Enabled(cmd::kFind));
  EXPECT_TRUE(Enabled(cmd::kReplace));
  EXPECT_TRUE(Enabled(cmd::kSymbol));
  program->m_bSimulating = 1;
  EXPECT_FALSE(Enabled(cmd::kReplace));
  program->m_bSimulating = 0;
  EXPECT_TRUE(Enabled(cmd::kReplace));

  frame->Action(cmd::kFind)->trigger();
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->isVisible());
  EXPECT_TRUE(find->m_btnFindNext->isEnabled());
  // An operand may be typed without its leading zero: I5 finds the cell I05, and Q1 finds Q01.
  QTest::keyClicks(find->m_edtOperand, "I5");
  find->m_btnFindNext->click();
  EXPECT_TRUE(Marked(1, 2));
  find->m_edtOperand->setText("Q1");
  find->m_btnFindAll->click();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 2);
  EXPECT_EQ(find->m_lstPlaces->item(1, 1)->text(), "Q01");
  EXPECT_EQ(find->m_lstPlaces->item(1, 2)->text(), "001");
  // A second Find brings back the same window with its list.
  find->m_btnExit->click();
  EXPECT_FALSE(find->isVisible());
  frame->Action(cmd::kFind)->trigger();
  EXPECT_EQ(ladder->FindDialog(), find);
  EXPECT_EQ(find->m_lstPlaces->rowCount(), 2);

  // Replace all, one question, then one Undo restores the grid.
  ladder->View()->Controller().PushLadderUndo();
  const auto before = program->m_grid;
  frame->Action(cmd::kReplace)->trigger();
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  replace->m_edtFind->setText("Q1");
  replace->m_edtNew->setText("M05");
  replace->m_rbtnAll->setChecked(true);
  AnswerYes();
  replace->m_btnReplaceAll->click();
  EXPECT_TRUE(prompts.dialogs.empty());
  // Only the operand changes: the contact keeps the connector behind it and the coil keeps its
  // prefix, which is the \a in front of M05.
  EXPECT_EQ(Cell(0, 0), "M05-");
  EXPECT_EQ(Cell(0, 3), "\aM05");
  EXPECT_TRUE(document->modified);
  ASSERT_TRUE(ladder->ExecuteCommand(cmd::kUndo));
  EXPECT_EQ(program->m_grid, before);
}


TEST_F(LadderEditingAidsTest, testFindBySymbolFindsTheOperandsOfTheLaterKinds) {
  // Symbols the table gives to J, K, F, LG and MU operands are found like the others.
  ASSERT_NE(ladder, nullptr);
  Put(2, 0, ContactCell('J', 3, false, kConnectorNext));
  Put(2, 3, TwoLetterCoilCell("LG", 1));
  Put(3, 3, CoilCell(CoilPrefix::Normal, 'K', 2));
  // List entries count from 0 and operands from 1: entry 2 is J03, entry 0 is LG01 and entry 1 is
  // K02. One symbol for all three lets a single search cover the kinds.
  program->m_pElemNote->AddList(NoteKind::J).Set(2, "door");
  program->m_pElemNote->AddList(NoteKind::LG).Set(0, "door");
  program->m_pElemNote->AddList(NoteKind::K).Set(1, "door");
  frame->Action(cmd::kFind)->trigger();
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_rbtnSymbol->click();
  QTest::keyClicks(find->m_edtSymbol, "door");
  find->m_btnFindAll->click();
  (void)ladder->grab();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 3);
  EXPECT_EQ(find->m_lstPlaces->item(0, 1)->text(), "J03");
  EXPECT_EQ(find->m_lstPlaces->item(1, 1)->text(), "LG01");
  EXPECT_EQ(find->m_lstPlaces->item(2, 1)->text(), "K02");
  // Find next goes to the J contact first, then the LG coil of the same line.
  CursorAtTop();
  find->m_btnFindNext->click();
  (void)ladder->grab();
  EXPECT_TRUE(Marked(2, 0));
  find->m_btnFindNext->click();
  (void)ladder->grab();
  EXPECT_TRUE(Marked(2, 6));
}

// A program holds PI01..PI0F, MX and AR alike, and DR01..DRF0: each is an
// operand Find finds and Replace writes, the last ones too.
TEST_F(LadderEditingAidsTest, testTheLastPidAndTheHighDataRegistersAreFoundAndReplaced) {
  // The numbers are hexadecimal: 0x50 gives DR50 and 0x0F gives PI0F and AR0F.
  Put(2, 3, TwoLetterCoilCell("DR", 0x50));
  Put(3, 3, TwoLetterCoilCell("PI", 0x0F));
  Put(4, 3, TwoLetterCoilCell("AR", 0x0F));
  QStringList shown;
  const auto keepMessage = [&shown](QDialog& dialog) {
    if (auto* box = dynamic_cast<gui::CMessageBoxDlg*>(&dialog)) shown << box->m_strMessage;
    return true;
  };
  frame->Action(cmd::kFind)->trigger();
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  // A refusal would show its message: kept here, so that the checks below name it.
  prompts.dialogs.push_back(keepMessage);
  prompts.dialogs.push_back(keepMessage);
  CursorAtTop();
  QTest::keyClicks(find->m_edtOperand, "DR50");
  find->m_btnFindNext->click();
  (void)ladder->grab();
  EXPECT_TRUE(Marked(2, 6));
  find->m_edtOperand->setText("PI0F");
  find->m_btnFindAll->click();
  (void)ladder->grab();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
  EXPECT_EQ(find->m_lstPlaces->item(0, 1)->text(), "PI0F");
  EXPECT_EQ(find->m_lstPlaces->item(0, 2)->text(), "004");
  EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
  // The handlers were not used up, since no box came. Left in the queue, they would meet the
  // replace question ahead of the answer meant for it.
  prompts.dialogs.clear();
  find->m_btnExit->click();

  CursorAtTop();
  frame->Action(cmd::kReplace)->trigger();
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  replace->m_edtFind->setText("AR0F");
  replace->m_edtNew->setText("DRF0");
  replace->m_rbtnDown->setChecked(true);
  AnswerYes();
  replace->m_btnOk->click();
  (void)ladder->grab();
  EXPECT_TRUE(prompts.dialogs.empty());
  // A two-letter operand fills the four characters of the cell, so the coil has no \a prefix here,
  // unlike one-letter coils such as \aM05.
  EXPECT_EQ(Cell(4, 3), "DRF0");
}

TEST_F(LadderEditingAidsTest, testAGuardedTextOverASetCoilLeavesANormalCoilInBothCommands) {
  // A blank prefix would leave a coil of no kind, which the relay image
  // carries as a coil code of its own; both commands write a normal coil.
  frame->Action(cmd::kReplace)->trigger();
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  // The Set coil is put back at the start of each pass because the pass before has overwritten it.
  // The cursor goes straight to the coil, so that the single replace takes it and not the Q01
  // contact at the start of the same line.
  for (QPushButton* command : {replace->m_btnOk, replace->m_btnReplaceAll}) {
    Put(0, 3, CoilCell(CoilPrefix::Set, 'Q', 1));
    for (auto& row : ladder->View()->ViewState().m_Marks) row.fill(0);
    ladder->View()->ViewState().m_Marks[0][6] = 1;  // the coil of line 0
    replace->m_edtFind->setText("Q1");
    replace->m_edtNew->setText("T05");
    replace->m_rbtnDown->setChecked(true);
    AnswerYes();
    command->click();
    EXPECT_TRUE(prompts.dialogs.empty()) << command->objectName().toStdString();
    EXPECT_EQ(Cell(0, 3), "\aT05") << command->objectName().toStdString();
  }
}

TEST_F(LadderEditingAidsTest, testFindMovesOffTheFoundLineAndItsFunctionBoxes) {
  frame->Action(cmd::kFind)->trigger();
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_edtOperand->setText("I5");
  find->m_btnFindNext->click();
  ASSERT_TRUE(Marked(1, 2));
  const std::optional<QRect> line = ladder->View()->CursorLineArea();
  ASSERT_TRUE(line.has_value());
  // From the top again, with the window standing over the line the find goes to.
  CursorAtTop();
  find->move(line->topLeft() - (find->frameGeometry().topLeft() - find->pos()));
  // Confirms that the window really covers the line before the second search. Otherwise the last
  // check would hold without the window having moved.
  ASSERT_TRUE(find->frameGeometry().intersects(*line));
  find->m_btnFindNext->click();
  ASSERT_TRUE(Marked(1, 2));
  EXPECT_FALSE(find->frameGeometry().intersects(*line));
}
TEST_F(LadderEditingAidsTest, testFindAndReplaceStopAtTheSamePlacesForS01BesideAS01) {
  ASSERT_NE(ladder, nullptr);
  // Line 2 holds the coil AS01, line 4 the shift coil S01.
  Put(2, 3, TwoLetterCoilCell("AS", 1));
  Put(4, 3, CoilCell(CoilPrefix::Normal, 'S', 1));
  const std::string addSubtract = Cell(2, 3);
  QStringList shown;
  const auto keepMessage = [&shown](QDialog& dialog) {
    if (auto* box = dynamic_cast<gui::CMessageBoxDlg*>(&dialog)) shown << box->m_strMessage;
    return true;
  };
  // Gives the first of twelve rows with a mark in the coil column, or -1 if there is none. Passing
  // over AS01 gives 4, stopping at it would give 2.
  const auto cursorRow = [this] {
    for (int row = 0; row < 12; ++row)
      if (Marked(row, 6)) return row;
    return -1;
  };

  // Find next from the top passes AS01 and stops at S01.
  frame->Action(cmd::kFind)->trigger();
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_edtOperand->setText("S01");
  find->m_btnFindNext->click();
  EXPECT_EQ(cursorRow(), 4);
  find->m_btnFindAll->click();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
  EXPECT_EQ(find->m_lstPlaces->item(0, 2)->text(), "005");
  find->m_btnExit->click();

  // Replace from the top: the same place, and AS01 stays as it was.
  CursorAtTop();
  frame->Action(cmd::kReplace)->trigger();
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  replace->m_edtFind->setText("S01");
  replace->m_edtNew->setText("M05");
  replace->m_rbtnDown->setChecked(true);
  AnswerYes();
  replace->m_btnOk->click();
  EXPECT_TRUE(prompts.dialogs.empty());
  EXPECT_EQ(Cell(4, 3), "\aM05");
  EXPECT_EQ(Cell(2, 3), addSubtract);

  // With only AS01 left both say so alike: nothing found.
  CursorAtTop();
  // A handler is queued before each of the three presses, because the press brings up the box and
  // waits for it. Three kept texts naming S01 show that replace, find all and find next agree that
  // nothing is left.
  prompts.dialogs.push_back(keepMessage);
  replace->m_btnOk->click();
  prompts.dialogs.push_back(keepMessage);
  find->m_btnFindAll->click();
  prompts.dialogs.push_back(keepMessage);
  find->m_btnFindNext->click();
  ASSERT_EQ(shown.size(), 3);
  for (const QString& text : shown) EXPECT_TRUE(text.contains(QStringLiteral("S01"))) << text.toStdString();
  // A search without a result also empties the list, so the place found earlier does not stay in
  // it.
  EXPECT_EQ(find->m_lstPlaces->rowCount(), 0);
  EXPECT_EQ(Cell(2, 3), addSubtract);
}

TEST_F(LadderEditingAidsTest, testSymbolTablesOfTheFrameAndTheView) {
  ASSERT_NE(ladder, nullptr);
  gui::CLADView* view = ladder->View();
  view->OnInitialUpdate();
  frame->Action(cmd::kSymbol)->trigger();
  gui::CContactSymbolDlg* table = ladder->SymbolDialog();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(table->m_cbxKind->currentText(), "I");
  EXPECT_EQ(table->m_lstSymbols->rowCount(), 12);
  // The timer runs while the table is open. The command is a toggle, and its second use has to
  // stop the timer as well as hide the window.
  EXPECT_TRUE(table->Timers().IsTimerRunning(gui::CContactSymbolDlg::kTickTimer));
  frame->Action(cmd::kSymbol)->trigger();
  EXPECT_FALSE(table->isVisible());
  EXPECT_FALSE(table->Timers().IsTimerRunning(gui::CContactSymbolDlg::kTickTimer));

  // The M button beside the side table opens the view's own table on M.
  QPushButton* mButton = view->SideButton(32873);
  ASSERT_NE(mButton, nullptr);
  mButton->click();
  gui::CContactSymbolDlg* viewTable = view->SymbolDialog();
  ASSERT_NE(viewTable, nullptr);
  ASSERT_TRUE(viewTable->isVisible());
  EXPECT_EQ(viewTable->m_cbxKind->currentText(), "M");
  EXPECT_EQ(viewTable->Model().CurrentKind(), NoteKind::M);

  // A symbol typed for M05 (at most 12 bytes) shows in the view after OK.
  program->m_grid[static_cast<std::size_t>(program->LineOffset(1) + 4)] = 'M';
  auto* edit = viewTable->m_lstSymbols->EditSubItem(4, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "motor-running");
  // The typed text has 13 characters; the edit stops at 12, so the final g is missing both here
  // and in the stored symbol.
  EXPECT_EQ(edit->text(), "motor-runnin");
  QTest::keyClick(edit, Qt::Key_Return);
  viewTable->m_grpDisplay->button(ContactSymbolModel::kSymbols)->setChecked(true);
  // The picture is taken before OK and compared with one taken after it. A difference shows that
  // the view is drawn anew with the changed display setting and symbol.
  const QImage shown = view->viewport()->grab().toImage();
  viewTable->m_btnOk->click();
  EXPECT_FALSE(viewTable->isVisible());
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("M05"), "motor-runnin");
  EXPECT_EQ(view->ViewState().m_bShowNames, 0);
  EXPECT_TRUE(document->modified);
  EXPECT_NE(view->viewport()->grab().toImage(), shown);

  // The tick marks an operand the program now uses.
  mButton->click();
  ASSERT_TRUE(viewTable->isVisible());
  Put(2, 0, ContactCell('M', 7, false));
  // The tick is called by hand, so the test need not wait for the timer. M07 is row 6, as rows
  // count from 0.
  viewTable->OnTick();
  EXPECT_EQ(viewTable->m_lstSymbols->item(6, 3)->text(), "*");
}

// K is a network output: its coils use it as Q's coils use Q, its contacts as well.
TEST_F(LadderEditingAidsTest, testTheSymbolTableMarksTheKOperandsOfCoilsAndContactsUsed) {
  ASSERT_NE(ladder, nullptr);
  ASSERT_TRUE(program->IsQM3Family());
  Put(2, 0, ContactCell('K', 5, false, kConnectorNext));
  Put(3, 3, CoilCell(CoilPrefix::Normal, 'K', 2));
  frame->Action(cmd::kSymbol)->trigger();
  gui::CContactSymbolDlg* table = ladder->SymbolDialog();
  ASSERT_NE(table, nullptr);
  const int k = table->m_cbxKind->findText(QStringLiteral("K"));
  ASSERT_GE(k, 0);
  table->m_cbxKind->setCurrentIndex(k);
  (void)table->grab();
  ASSERT_EQ(table->m_lstSymbols->rowCount(), 63);
  // A cell without an item reads as an empty text, so a missing mark fails the comparison and does
  // not crash the test.
  const auto used = [table](int row) {
    const QTableWidgetItem* item = table->m_lstSymbols->item(row, 3);
    return item != nullptr ? item->text() : QString();
  };
  EXPECT_EQ(used(1), "*");  // K02, the coil
  EXPECT_EQ(used(4), "*");  // K05, the contact
  // K01 is not in the program, so it must stay unmarked; a table that marked its whole column
  // would fail here.
  EXPECT_NE(used(0), "*");
  // The periodic refresh keeps them.
  table->OnTick();
  (void)table->grab();
  EXPECT_EQ(used(1), "*");
}

TEST_F(LadderEditingAidsTest, testEscInASymbolCellDropsWhatWasTyped) {
  ASSERT_NE(ladder, nullptr);
  gui::CLADView* view = ladder->View();
  view->OnInitialUpdate();
  view->SideButton(32873)->click();
  gui::CContactSymbolDlg* table = view->SymbolDialog();
  ASSERT_NE(table, nullptr);
  table->activateWindow();
  // Waits until the table is the active window, so that the keys, Esc above all, reach the edit in
  // the cell as they would for a user.
  ASSERT_TRUE(QTest::qWaitForWindowActive(table));
  auto* edit = table->m_lstSymbols->EditSubItem(4, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "pump");
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(table->m_lstSymbols->openEdit(), nullptr);
  EXPECT_EQ(table->m_lstSymbols->item(4, 2)->text().toStdString(), "");
  // OK after Esc must not write the dropped text either: the symbol of M05 stays empty in the
  // program as well as in the table.
  table->m_btnOk->click();
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("M05"), "");
}

TEST_F(LadderEditingAidsTest, testTheLadderHasTheKeysAgainWhenItsToolWindowsClose) {
  ASSERT_NE(ladder, nullptr);
  gui::CLADView* view = ladder->View();
  frame->show();
  view->OnInitialUpdate();
  const auto activate = [](QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  };
  // Each case pairs a way to open a window with a way to close it, so that the loop below can put
  // buttons and close boxes through the same checks. The name goes into the failure message.
  struct Case {
    const char* name;
    std::function<QDialog*()> open;
    std::function<void(QDialog&)> close;
  };
  const Case cases[] = {
      {"symbol table, OK",
       [&] {
         Run(cmd::kSymbol);
         return static_cast<QDialog*>(ladder->SymbolDialog());
       },
       [](QDialog& table) { static_cast<gui::CContactSymbolDlg&>(table).m_btnOk->click(); }},
      {"the view's symbol table, close box",
       [&] {
         view->SideButton(32873)->click();
         return static_cast<QDialog*>(view->SymbolDialog());
       },
       [](QDialog& table) { table.close(); }},
      {"find, Exit",
       [&] {
         Run(cmd::kFind);
         return static_cast<QDialog*>(ladder->FindDialog());
       },
       [](QDialog& find) { static_cast<gui::CLadFindDlg&>(find).m_btnExit->click(); }},
      {"replace, close box",
       [&] {
         Run(cmd::kReplace);
         return static_cast<QDialog*>(ladder->ReplaceDialog());
       },
       [](QDialog& replace) { replace.close(); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(activate(*frame)) << c.name;
    // The focus is set anew for each case, so that a case does not pass merely because an earlier
    // one left the focus in the ladder.
    view->setFocus();  // the user was in the ladder
    QDialog* window = c.open();
    ASSERT_NE(window, nullptr) << c.name;
    ASSERT_TRUE(activate(*window)) << c.name;
    c.close(*window);
    // Activation and focus change through events after the window has closed, so the loop lets
    // these run for a moment before it checks.
    QTest::qWait(20);
    ASSERT_FALSE(window->isVisible()) << c.name;
    // The main window's shortcuts and the ladder's keys work without a click first.
    EXPECT_EQ(QApplication::activeWindow(), frame.get()) << c.name;
    EXPECT_TRUE(view->hasFocus()) << c.name;
  }
}

TEST_F(LadderEditingAidsTest, testAnOpenReplaceWindowActsOnlyWhileTheProgramTakesEdits) {
  ASSERT_NE(ladder, nullptr);
  frame->Action(cmd::kReplace)->trigger();
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  // True only if both buttons are enabled. During the simulation the two are checked one by one,
  // because a false result here would not show that both are off.
  const auto acts = [&] { return replace->m_btnOk->isEnabled() && replace->m_btnReplaceAll->isEnabled(); };
  EXPECT_TRUE(acts());
  frame->UpdateCommandUi();
  frame->Action(cmd::kSimulator)->trigger();
  ASSERT_EQ(program->m_bSimulating, 1);
  // The buttons are checked right after the command, without a refresh of the command states in
  // between, so the switch to simulation itself must reach a replace window that is already open.
  EXPECT_FALSE(replace->m_btnOk->isEnabled());
  EXPECT_FALSE(replace->m_btnReplaceAll->isEnabled());
  frame->UpdateCommandUi();
  frame->Action(cmd::kSimulator)->trigger();
  ASSERT_EQ(program->m_bSimulating, 0);
  EXPECT_TRUE(acts());
}

}  // namespace
}  // namespace qm::tests
