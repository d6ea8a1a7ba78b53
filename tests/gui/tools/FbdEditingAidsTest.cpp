/*
 * Drives the find dialog, the symbol grid and the parameter list of an FBD station through the
 * main window's commands, then checks the diagram, the texts shown and the document's modified
 * flag. SetUp places four blocks whose indices the tests rely on: 0 is I01, 1 the timer B001, 2
 * Ai01 and 3 a split point. For a dialog that holds up its caller, a test hands a script to
 * WhenDialog first and starts the command afterwards; the script closes the dialog, and a flag set
 * inside it proves that it ran. The symbol grid stays open after its command returns, so tests
 * work it directly.
 */
#include "../app/FbdStationWindow.h"
#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdCommandPolicy.h>
#include <core/fbd/FbdFrameController.h>
#include <core/fbd/FbdFrameTimers.h>
#include <core/model/CCounter.h>
#include <core/model/CModelType.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/tools/BlockListModel.h>
#include <gui/fbd/OperandDlgs.h>
#include <gui/tools/CBlockListDlg.h>
#include <gui/tools/CFbdFindDlg.h>
#include <gui/tools/CSymbolGridDlg.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoCancelDlg.h>

#include <support/FbdTestDiagram.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {
namespace {

/// An FBD station of a few blocks in the real main window, at zoom 1.5.
class FbdEditingAidsTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override {
    OpenFbdProject(nullptr);
    ClearDiagram();
    CModelType model;
    model.m_nInputs = 12;
    model.m_nAnalogInputs = 4;
    model.m_nOutputs = 8;
    model.m_nTimers = 16;
    // The program receives its own heap copy of the model, so the local one may go out of scope
    // when SetUp ends.
    fbdProgram->SetModelType(std::make_unique<CModelType>(model));
    AddFbdBlock(*fbdProgram, 2, "I01", {100, 100}).m_strLabel2 = "start";
    auto& timer = static_cast<CTimer&>(AddFbdBlock(*fbdProgram, CTimer::kType, "B001", {300, 200}));
    timer.m_nTimerNo = 1;
    timer.m_fPreset = 5.5f;
    timer.m_strLabel2 = "delay";
    AddFbdBlock(*fbdProgram, 3, "Ai01", {800, 500});
    // This block shares the name I01 with block 0, so the two can be told apart by index or by
    // symbol label but not by name.
    AddFbdBlock(*fbdProgram, 36, "I01", {200, 120}).m_strLabel2 = "I01/B001";  // a split point
    fbdProgram->m_fViewZoom = 1.5f;
    // The blocks above were put in by hand. Rebuilding the number pools and then clearing the undo
    // history and the modified flag gives a test a clean start, in which an undo step or a change
    // it sees comes from its own actions.
    fbdProgram->RebuildNumberPools();
    fbdProgram->ResetUndoHistory();
    frame->GetDocument()->SetModifiedFlag(false);
    fbdView->OnInitialUpdate();
  }
  // Names come in block order, not in the order of selection, and a name held by two selected
  // blocks would appear twice. Comparing with a one-name vector therefore also proves that nothing
  // else is selected.
  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (const auto& block : fbdProgram->m_Blocks.m_aItems) {
      if (block->m_bSelected != 0) names.push_back(block->m_strName);
    }
    return names;
  }
  // Reads the rows from top to bottom, so a comparison with the result checks their order and
  // number as well as their texts.
  static QStringList RowTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
  }
  // Writes a picture only when QM_SCREENSHOT_DIR is set; an ordinary run returns at once. A failed
  // ASSERT leaves just this helper: the failure is recorded and the calling test goes on.
  static void Save(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("QM_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_TRUE(widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name))));
  }
};

TEST_F(FbdEditingAidsTest, testFindFromTheMainFrameSelectsTheBlockAloneAndCentresIt) {
  // I01 starts out selected so that the find has a selection to clear. If Ai01 were merely added
  // to it, SelectedNames would return two names.
  fbdView->Controller().SelectBlock(0);
  bool ran = false;
  WhenDialog<gui::CFbdFindDlg>([&](gui::CFbdFindDlg& find) {
    // The mark is matched without regard to case: ai01 has to find the block named Ai01.
    find.m_edtMark->setText(QStringLiteral("ai01"));
    find.m_btnFindNext->click();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Ai01"});
    const QSize client = fbdView->viewport()->size();
    // The centred position follows from the block's place, the zoom and the viewport size, and it
    // may lie beyond what the bars can reach. The expected values are therefore clamped to
    // 0..maximum, the range a scroll bar holds its own value in.
    const Point centred = FbdFindModel::CentredScroll({800, 500}, 1.5f, {client.width(), client.height()});
    EXPECT_EQ(fbdView->horizontalScrollBar()->value(),
              std::clamp(centred.x, 0, fbdView->horizontalScrollBar()->maximum()));
    EXPECT_EQ(fbdView->verticalScrollBar()->value(), std::clamp(centred.y, 0, fbdView->verticalScrollBar()->maximum()));
    // Without this the comparison above could hold with both sides at 0, and the test would pass
    // although nothing had scrolled.
    EXPECT_GT(fbdView->horizontalScrollBar()->value(), 0);
    // The dialog leaves the block it found in sight.
    const CItemBase& ai = *fbdProgram->BlockNamed("Ai01");
    // Both corners of the block's 60 by 60 units go from the diagram to the viewport and on to the
    // screen, because the dialog's frameGeometry is given in screen coordinates.
    const QRect block(fbdView->viewport()->mapToGlobal(fbdView->ToViewport(ai.m_ptPos)),
                      fbdView->viewport()->mapToGlobal(fbdView->ToViewport({ai.m_ptPos.x + 60, ai.m_ptPos.y + 60})));
    EXPECT_FALSE(find.frameGeometry().intersects(block));
    // No further match: one box, shown again at the next press.
    find.m_btnFindNext->click();
    // The box does not hold up the click that shows it, so the script can read it, hide it and
    // press again. The same pointer must come back, which shows that the dialog keeps one box
    // instead of making one per press.
    gui::CMessageBoxDlg* box = find.MessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->m_strMessage, QStringLiteral("Search complete!"));
    box->hide();
    find.m_btnFindNext->click();
    EXPECT_EQ(find.MessageBox(), box);
    EXPECT_TRUE(box->isVisible());
    // Symbols, from the bottom up.
    find.m_rbtnSymbol->click();
    find.m_rbtnUp->click();
    EXPECT_FALSE(find.m_edtMark->isEnabled());
    // The search goes up from Ai01 at index 2 to I01 at index 0. The split point also carries the
    // name I01, but its label is I01/B001, so a search for start does not stop there.
    find.m_edtSymbol->setText(QStringLiteral("start"));
    find.m_btnFindNext->click();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"I01"});
    ran = true;
    find.m_btnExit->click();
  });
  // The call returns after the script has pressed Exit, so ran can be read on the next line. The
  // selection made by the last find has to outlive the dialog.
  RunCommand(cmd::kFind);
  EXPECT_TRUE(ran);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"I01"});
}

TEST_F(FbdEditingAidsTest, testFindMovesOffTheFoundBlocksParameterText) {
  bool ran = false;
  WhenDialog<gui::CFbdFindDlg>([&](gui::CFbdFindDlg& find) {
    const CItemBase& timer = *fbdProgram->BlockNamed("B001");
    // Takes a point of the diagram to the screen in two steps, diagram to viewport and viewport to
    // global, so that it can be compared with the dialog's frame.
    const auto global = [&](int x, int y) { return fbdView->viewport()->mapToGlobal(fbdView->ToViewport({x, y})); };
    // The dialog stands just under the picture, over the preset text that hangs from it.
    find.move(global(timer.m_ptPos.x, timer.m_ptPos.y + 62) - (find.frameGeometry().topLeft() - find.pos()));
    find.m_edtMark->setText(QStringLiteral("B001"));
    find.m_btnFindNext->click();
    ASSERT_EQ(SelectedNames(), std::vector<std::string>{"B001"});
    const Rect drawn = timer.DrawnRect();
    // The case needs drawing that reaches below the footprint, here the preset text. If the drawn
    // rectangle ended with the picture, the check that follows would prove no more than clearing
    // the block itself.
    ASSERT_GT(drawn.bottom, timer.m_ptPos.y + timer.Footprint().height);
    EXPECT_FALSE(find.frameGeometry().intersects(QRect(global(drawn.left, drawn.top), global(drawn.right, drawn.bottom))));
    ran = true;
    find.m_btnExit->click();
  });
  RunCommand(cmd::kFind);
  EXPECT_TRUE(ran);
}

// Works through four openings of the same grid: OK with an edit open, the close box answered No,
// the close box answered Cancel, and OK without a change. The split point comes last among the
// blocks, so leaving it out keeps row and block index equal: row 1 is B001 at index 1.
TEST_F(FbdEditingAidsTest, testTheSymbolGridWritesOnOkAndAsksAtTheCloseBox) {
  RunCommand(cmd::kSymbol);
  gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  ASSERT_EQ(grid->m_grid->rowCount(), 3);  // the split point is not listed
  EXPECT_EQ(grid->m_grid->item(1, 0)->text(), QStringLiteral("B001"));
  EXPECT_EQ(grid->m_grid->item(1, 1)->text(), QStringLiteral("delay"));
  grid->OnDblClickGrid(1, 0);  // a label cell opens no editor
  EXPECT_FALSE(grid->m_edtCell->isVisible());
  // OK with the edit still open writes it; the document counts as changed.
  grid->OnDblClickGrid(1, 1);
  ASSERT_TRUE(grid->m_edtCell->isVisible());
  grid->m_edtCell->setText(QStringLiteral("泵"));
  grid->m_btnOk->click();
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_strLabel2, "\xB1\xC3");  // GB2312
  // Writing the rows back must not touch a block that has no row, so the split point keeps its
  // label.
  EXPECT_EQ(fbdProgram->m_Blocks.At(3)->m_strLabel2, "I01/B001");
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // The close box after an edit, answered "No": nothing written (opening
  // the grid marked the project changed; nothing marks it again).
  RunCommand(cmd::kSymbol);
  // The flag is cleared after the grid has opened, since opening sets it. Clearing it earlier
  // would make the check at the end of this part fail although nothing was written.
  frame->GetDocument()->SetModifiedFlag(false);
  grid = fbd->SymbolGrid();
  grid->OnDblClickGrid(0, 1);
  grid->m_edtCell->setText(QString());
  // The answer is set up before close(), which does not return until the question is settled. The
  // cell's edit is still open at that moment, so text not yet committed to the table counts as a
  // change too.
  WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) {
    EXPECT_EQ(ask.m_strText, QStringLiteral("The symbols have changed.\nDo you wish to apply them?"));
    ask.m_btnNo->click();
  });
  grid->close();
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strLabel2, "start");
  EXPECT_FALSE(frame->GetDocument()->IsModified());

  // "Cancel" keeps the window with what was typed; OK then clears the label.
  RunCommand(cmd::kSymbol);
  grid = fbd->SymbolGrid();
  grid->OnDblClickGrid(0, 1);
  grid->m_edtCell->setText(QString());
  // Commits the typed text to the table, where the check after Cancel reads it. An empty text is a
  // value like another: OK later replaces start with an empty label and does not skip the row.
  grid->CommitCellEdit();
  WhenDialog<gui::CYesNoCancelDlg>([](gui::CYesNoCancelDlg& ask) { ask.m_btnCancel->click(); });
  grid->close();
  EXPECT_TRUE(grid->isVisible());
  EXPECT_EQ(grid->m_grid->item(0, 1)->text(), QString());
  grid->m_btnOk->click();
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strLabel2, "");
  // OK without a change leaves the document as opening the grid left it.
  RunCommand(cmd::kSymbol);
  frame->GetDocument()->SetModifiedFlag(false);
  fbd->SymbolGrid()->m_btnOk->click();
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

// Scrolling either way leaves the cell being typed with its text: the edit
// would otherwise float over another cell.
TEST_F(FbdEditingAidsTest, testScrollingTheSymbolGridSidewaysKeepsTheCellBeingTyped) {
  RunCommand(cmd::kSymbol);
  gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
  ASSERT_NE(grid, nullptr);
  // A window 120 wide cannot show a first column of 200, which guarantees a horizontal range.
  // Without one there would be nothing to scroll and the case could not arise.
  grid->resize(120, grid->height());
  grid->m_grid->setColumnWidth(0, 200);
  QScrollBar* sideways = grid->m_grid->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  grid->OnDblClickGrid(0, 1);
  // The keys go into a cell that holds start, and the expected result is pump alone, so typing
  // replaces the old text and does not add to it.
  QTest::keyClicks(grid->m_edtCell, QStringLiteral("pump"));
  // Opening the edit may have scrolled its cell into view already: the other way.
  sideways->setValue(sideways->value() == sideways->minimum() ? sideways->maximum() : sideways->minimum());
  // The scroll commits the edit and closes it: the text is in the cell before OK is pressed. The
  // jump goes to the opposite end of the range because a scroll bar set to the value it already
  // has reports no change.
  EXPECT_FALSE(grid->m_edtCell->isVisible());
  EXPECT_EQ(grid->m_grid->item(0, 1)->text(), QStringLiteral("pump"));
  grid->m_btnOk->click();
  EXPECT_EQ(fbdProgram->m_Blocks.At(0)->m_strLabel2, "pump");
}

// OK writes the grid's changes as a single undo step: one Undo takes the label of B001 from wait
// back to delay, and one Redo brings wait back.
TEST_F(FbdEditingAidsTest, testTheSymbolGridsOkIsOneStepOfUndoAndRedo) {
  RunCommand(cmd::kSymbol);
  gui::CSymbolGridDlg* grid = fbd->SymbolGrid();
  ASSERT_NE(grid, nullptr);
  grid->OnDblClickGrid(1, 1);
  grid->m_edtCell->setText(QStringLiteral("wait"));
  grid->m_btnOk->click();
  ASSERT_EQ(fbdProgram->BlockNamed("B001")->m_strLabel2, "wait");
  // Refreshes the enabled state of the actions first. Triggering a disabled QAction does nothing,
  // so a stale state would look like an undo that failed.
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  frame->Action(cmd::kUndo)->trigger();
  EXPECT_EQ(fbdProgram->BlockNamed("B001")->m_strLabel2, "delay");
  frame->UpdateCommandUi();
  ASSERT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
  frame->Action(cmd::kRedo)->trigger();
  EXPECT_EQ(fbdProgram->BlockNamed("B001")->m_strLabel2, "wait");
}

// The list has its own order: inputs and analog inputs stand before function blocks. B001 is
// therefore row 2 here although it is block 1, and the checks after the dialog use the block
// index.
TEST_F(FbdEditingAidsTest, testTheParameterListEditsADoubleClickedBlockAndShowsItsNewValues) {
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    EXPECT_EQ(RowTexts(*list.m_list), (QStringList{QStringLiteral("I01"), QStringLiteral("Ai01"),
                                                  QStringLiteral("B001 On-delay timer mode 1")}));
    // No row is chosen when the list opens, so the pane stays empty until setCurrentRow picks one.
    EXPECT_TRUE(list.m_lblInfo->text().isEmpty());
    list.m_list->setCurrentRow(2);
    EXPECT_TRUE(list.m_lblInfo->text().contains(QStringLiteral("Preset Value: 5.50")));
    // The timer's own dialog: the preset and the symbol.
    WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& dialog) {
      auto* preset = qobject_cast<QLineEdit*>(dialog.FieldWidget(7));
      auto* symbol = qobject_cast<QLineEdit*>(dialog.FieldWidget(11));
      // A wrong field number gives a null pointer here. The dialog is then rejected before the
      // return, because the double click that opened it waits for it to close.
      if (preset == nullptr || symbol == nullptr) {
        ADD_FAILURE() << "the timer form has no preset or symbol field";
        dialog.reject();
        return;
      }
      // The field takes a leading zero: 07.25 is stored as 7.25, and the pane shows it as Preset
      // Value: 7.25 after the list has been refilled.
      preset->setText(QStringLiteral("07.25"));
      symbol->setText(QStringLiteral("slow"));
      dialog.accept();
    });
    // The signal stands in for a real double click. Its handler opens the timer's dialog and comes
    // back after the script above has accepted it, so the lines below already see the new values.
    emit list.m_list->itemDoubleClicked(list.m_list->item(2));
    EXPECT_EQ(list.m_list->count(), 3);  // refilled, not doubled
    EXPECT_TRUE(list.m_lblInfo->text().contains(QStringLiteral("Preset Value: 7.25"))) << list.m_lblInfo->text().toStdString();
    list.resize(list.sizeHint());
    Save(list, "fbd-block-list.png");
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
  EXPECT_EQ(fbdProgram->m_Blocks.At(1)->m_strLabel2, "slow");
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

// While the simulator runs, its scans tick and the windows paint between the
// keys typed in a block's dialog opened from the list: the preset stays
// locked, the symbol typed stays, the pane then shows it, and it outlasts the run.
TEST_F(FbdEditingAidsTest, testASymbolTypedThroughTheListWhileSimulatingStaysAndOutlastsTheRun) {
  fbd->showMaximized();
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 1);
  // Calls both timer handlers by hand, so the test does not depend on real time, then paints the
  // diagram and the open dialog and lets pending events run. Three rounds give a refresh caused by
  // one round the chance to disturb the next.
  const auto tickAndPaint = [this](QWidget& open) {
    for (int i = 0; i < 3; ++i) {
      fbd->Controller().OnTimer(FbdFrameTimer::kScan);
      fbd->Controller().OnTimer(FbdFrameTimer::kSimTimeBase);
      (void)fbdView->viewport()->grab();
      (void)open.grab();
      QCoreApplication::processEvents();
    }
  };
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    list.m_list->setCurrentRow(2);
    tickAndPaint(list);
    WhenDialog<gui::CTimerDlg>([&](gui::CTimerDlg& dialog) {
      auto* preset = qobject_cast<QLineEdit*>(dialog.FieldWidget(7));
      auto* symbol = qobject_cast<QLineEdit*>(dialog.FieldWidget(11));
      if (preset == nullptr || symbol == nullptr) {
        ADD_FAILURE() << "the timer form has no preset or symbol field";
        dialog.reject();
        return;
      }
      EXPECT_FALSE(preset->isEnabled()) << "a running program's preset is not typed here";
      symbol->setFocus();
      symbol->selectAll();
      // Sends one key at a time with ticks and painting after each. A refresh that reloaded the
      // field from the program would lose the letters typed so far, and the text would not end as
      // slow.
      for (const QChar key : QStringLiteral("slow")) {
        QTest::keyClicks(symbol, QString(key));
        tickAndPaint(dialog);
      }
      EXPECT_EQ(symbol->text(), QStringLiteral("slow"));
      // The locked field still shows the preset in its own form, two digits on either side of the
      // point: 5.5 reads 05.50.
      EXPECT_EQ(preset->text(), QStringLiteral("05.50"));
      dialog.accept();
    });
    emit list.m_list->itemDoubleClicked(list.m_list->item(2));
    tickAndPaint(list);
    EXPECT_TRUE(list.m_lblInfo->text().contains(QStringLiteral("slow"))) << list.m_lblInfo->text().toStdString();
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
  // The command is a toggle: the same call that started the simulator ends it. The symbol typed
  // during the run has to be in the program afterwards, and the preset has to be the 5.5 it had
  // before.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(fbdProgram->m_bSimulating, 0);
  const auto& timer = static_cast<const CTimer&>(*fbdProgram->BlockNamed("B001"));
  EXPECT_EQ(timer.m_strLabel2, "slow");
  EXPECT_FLOAT_EQ(timer.m_fPreset, 5.5f);
}

// Kept to hundredths, an interval is a float just below its decimal for many
// values (16.05 is held as 16.0499...): the pane shows the digits the user set.
TEST_F(FbdEditingAidsTest, testTheCounterPaneShowsItsIntervalAsSet) {
  auto& counter = static_cast<CCounter&>(AddFbdBlock(*fbdProgram, CCounter::kType, "B002", {300, 400}));
  counter.m_nCounterNo = 1;
  counter.m_nMode = 7;  // the 1 kHz comparing counter: an interval and two limits
  counter.m_fFixedTime = 16.05f;
  counter.m_nUpper = 30;
  fbdProgram->RebuildNumberPools();
  fbdView->OnInitialUpdate();
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    QCoreApplication::processEvents();
    const QStringList rows = RowTexts(*list.m_list);
    // The row is looked up by its first letters because a mode text follows the name. The search
    // result is checked against end() before a row number is made from it.
    const auto row = std::find_if(rows.begin(), rows.end(), [](const QString& r) { return r.startsWith("B002"); });
    ASSERT_NE(row, rows.end()) << rows.join(QLatin1Char('|')).toStdString();
    list.m_list->setFocus();
    list.m_list->setCurrentRow(static_cast<int>(row - rows.begin()));
    (void)list.grab();
    const QString pane = list.m_lblInfo->text();
    // The line break belongs to the expected text: it rules out further digits after 16.05.
    // Cutting the held 16.0499... off at two places would give 16.04 and fail here.
    EXPECT_TRUE(pane.contains(QStringLiteral("Fixed Time: 16.05\n"))) << pane.toStdString();
    EXPECT_TRUE(pane.contains(QStringLiteral("Upper Value: 30\n"))) << pane.toStdString();
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
}

TEST_F(FbdEditingAidsTest, testThePaneOfAPwmBlockInATableModeShowsItsWholeTable) {
  // P01 in mode 3 (a table of eight entries, as mode 1) and P02 in mode 4 (a
  // count and a frequency, as mode 2).
  auto model = std::make_unique<CModelType>(*fbdProgram->m_pCurrentModelType);
  model->m_nPwm = 2;
  fbdProgram->SetModelType(std::move(model));
  auto& table = static_cast<CPWM&>(AddFbdBlock(*fbdProgram, CPWM::kType, "P01", {500, 100}));
  table.m_nMode = 3;
  table.m_anPeriod = {100, 200, 300, 400, 500, 600, 700, 800};
  auto& pulses = static_cast<CPWM&>(AddFbdBlock(*fbdProgram, CPWM::kType, "P02", {500, 300}));
  pulses.m_nMode = 4;
  pulses.m_anPeriod[0] = 25;
  fbdProgram->RebuildNumberPools();
  fbdView->OnInitialUpdate();
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    QCoreApplication::processEvents();
    const QStringList rows = RowTexts(*list.m_list);
    const int p01 = static_cast<int>(rows.indexOf(QStringLiteral("P01")));
    ASSERT_GE(p01, 0) << rows.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(rows.value(p01 + 1), QStringLiteral("P02"));
    // Row by row with the keys, the dialog painted after each.
    list.m_list->setFocus();
    // Selection starts one row above P01, so that the first Down key lands on P01 and the second
    // on P02. The pane thus has to follow the keyboard as well as a row set by the program.
    list.m_list->setCurrentRow(p01 - 1);
    QTest::keyClick(list.m_list, Qt::Key_Down);
    (void)list.grab();
    const QString tablePane = list.m_lblInfo->text();
    EXPECT_TRUE(tablePane.contains(QStringLiteral("SW1"))) << tablePane.toStdString();
    // Three switches choose among eight entries, counted from 0. All three at 1 mean entry 7, the
    // last one, which holds 800; its presence shows that the table runs to its end.
    EXPECT_TRUE(tablePane.contains(QStringLiteral(" 1   1   1   800"))) << tablePane.toStdString();
    EXPECT_FALSE(tablePane.contains(QStringLiteral("PN"))) << tablePane.toStdString();
    QTest::keyClick(list.m_list, Qt::Key_Down);
    (void)list.grab();
    const QString pulsePane = list.m_lblInfo->text();
    // The same pane now shows the other layout. SW1 must be gone, so the text of P01 is replaced
    // and not added to.
    EXPECT_TRUE(pulsePane.contains(QStringLiteral("PN     PF"))) << pulsePane.toStdString();
    EXPECT_FALSE(pulsePane.contains(QStringLiteral("SW1"))) << pulsePane.toStdString();
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
}

TEST_F(FbdEditingAidsTest, testEightInputsBesideAnalogOnesListTheirLastTwoAsI09AndI0A) {
  CModelType model;
  model.m_nInputs = 8;  // as the 8-input models with two analog channels name them
  model.m_nAnalogInputs = 2;
  model.m_nTimers = 16;
  fbdProgram->SetModelType(std::make_unique<CModelType>(model));
  for (const char* name : {"I0A", "I06", "I09"}) {
    // Positions follow from the number of blocks before each call: SetUp leaves four, so the first
    // lands at y = 200 + 80 * 4 = 520, the next two at 600 and 680, and none lies over another.
    // The names go in out of order, so the sorted rows cannot come from the order of placing.
    AddFbdBlock(*fbdProgram, 2, name, {100, 200 + 80 * static_cast<int>(fbdProgram->m_Blocks.GetCount())});
  }
  fbdProgram->RebuildNumberPools();
  fbdView->OnInitialUpdate();
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    QCoreApplication::processEvents();
    EXPECT_EQ(RowTexts(*list.m_list),
              (QStringList{QStringLiteral("I01"), QStringLiteral("I06"), QStringLiteral("I09"), QStringLiteral("I0A"),
                           QStringLiteral("Ai01"), QStringLiteral("B001 On-delay timer mode 1")}));
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
}

TEST_F(FbdEditingAidsTest, testPropertiesListsTheSelectionAndADoubleClickWithoutItsWindowDoesNothing) {
  // Each call adds to the selection. I01 is selected last yet listed first, so the rows follow the
  // list's own order, and the selected split point gets no row.
  fbdView->Controller().SelectBlock(1);
  fbdView->Controller().SelectBlock(3);  // the split point
  fbdView->Controller().SelectBlock(0);
  EXPECT_TRUE(fbdView->UpdateCommand(fbdcmd::kProperties)->enabled);
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    EXPECT_EQ(RowTexts(*list.m_list), (QStringList{QStringLiteral("I01"), QStringLiteral("B001 On-delay timer mode 1")}));
    ran = true;
    list.reject();
  });
  fbdView->OnCommand(fbdcmd::kProperties);
  EXPECT_TRUE(ran);

  // The window went while the list was open: a double click opens nothing.
  gui::CBlockListDlg list;
  int calls = 0;
  list.m_modelType = fbdProgram->m_pCurrentModelType.get();
  // Hands out the view once and null from then on. OnInitDialog uses up the first call to fill the
  // list; the double click has to ask again, and the count of 2 at the end proves that it does not
  // keep the earlier pointer.
  list.SetViewSource([this, &calls]() -> gui::CFBDView* { return calls++ == 0 ? fbdView : nullptr; });
  list.OnInitDialog();
  ASSERT_EQ(list.m_list->count(), 3);
  list.m_list->setCurrentRow(0);
  bool opened = false;
  // A probe for a dialog that should not come. If the double click opened a modal one, its event
  // loop would run this timer, which notes the dialog and rejects it so that the test cannot hang;
  // otherwise processEvents runs it and it finds none.
  QTimer::singleShot(0, [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      static_cast<QDialog*>(modal)->reject();
    }
  });
  list.OnListDoubleClick(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(calls, 2);
}

TEST_F(FbdEditingAidsTest, testTheNewerModesAreListedAndTheListShowsMoreRowsAndKeepsItsHighlight) {
  // The three blocks go in after the four of SetUp, so B002 has index 4, which is what
  // SelectBlock(4) below picks. The inputs added after them lengthen the list for the check on
  // visible rows.
  static_cast<CTimer&>(AddFbdBlock(*fbdProgram, CTimer::kType, "B002", {300, 400})).m_nMode = 8;
  static_cast<CCounter&>(AddFbdBlock(*fbdProgram, CCounter::kType, "B003", {500, 400})).m_nMode = 9;
  static_cast<CRTC&>(AddFbdBlock(*fbdProgram, CRTC::kType, "B004", {700, 400})).m_nMode = 5;
  for (int n = 2; n <= 5; ++n) AddFbdBlock(*fbdProgram, 2, "I0" + std::to_string(n), {100, 100 + 80 * n});
  fbdView->OnInitialUpdate();

  // Properties on a stopwatch timer lists it, its pane filled.
  fbdView->Controller().SelectBlock(4);
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    EXPECT_EQ(RowTexts(*list.m_list), QStringList{QStringLiteral("B002 Stopwatch")});
    // The row count above is an EXPECT, so the script goes on after a mismatch and still reaches
    // reject(). The guard keeps a wrong list from having a row picked in it.
    if (list.m_list->count() == 1) list.m_list->setCurrentRow(0);
    EXPECT_TRUE(list.m_lblInfo->text().startsWith(QStringLiteral("Timer\nmode:  8"))) << list.m_lblInfo->text().toStdString();
    ran = true;
    list.reject();
  });
  fbdView->OnCommand(fbdcmd::kProperties);
  EXPECT_TRUE(ran);

  ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    QCoreApplication::processEvents();
    const QStringList rows = RowTexts(*list.m_list);
    EXPECT_TRUE(rows.contains(QStringLiteral("B003 A/B phase counting"))) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("B004 Sunrise/sunset mode"))) << rows.join(QLatin1Char('|')).toStdString();
    // More rows show whole when it opens than the five it once had room for.
    ASSERT_GT(list.m_list->sizeHintForRow(0), 0);
    // The division drops a row that shows in part, so a result above 5 means at least six whole
    // rows in view.
    EXPECT_GT(list.m_list->viewport()->height() / list.m_list->sizeHintForRow(0), 5);
    // An edit through the list leaves the edited row highlighted.
    const int timer = static_cast<int>(rows.indexOf(QStringLiteral("B001 On-delay timer mode 1")));
    list.m_list->setCurrentRow(timer);
    WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& dialog) {
      if (auto* symbol = qobject_cast<QLineEdit*>(dialog.FieldWidget(11))) symbol->setText(QStringLiteral("slow"));
      dialog.accept();
    });
    emit list.m_list->itemDoubleClicked(list.m_list->item(timer));
    EXPECT_EQ(list.m_list->currentRow(), timer);
    // Qt keeps the current row and the selected state apart, so a refilled list could have the
    // right current row without a highlight. Both are checked.
    EXPECT_TRUE(list.m_list->item(timer) != nullptr && list.m_list->item(timer)->isSelected());
    EXPECT_TRUE(list.m_lblInfo->text().endsWith(QStringLiteral("slow"))) << list.m_lblInfo->text().toStdString();
    ran = true;
    list.reject();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
  EXPECT_EQ(fbdProgram->BlockNamed("B001")->m_strLabel2, "slow");
}


TEST_F(FbdEditingAidsTest, testAnEditThroughTheListThatTakesBranchPointsOutKeepsEveryBlockListed) {
  // I02 feeds the timer's preset input through a pair of branch points; the
  // outputs are placed after the pair, so its removal moves them up the list.
  AddFbdBlockSetUp(*fbdProgram, CTimer::kType, "B002", {500, 300},
                   [](CItemBase& block) { static_cast<CTimer&>(block).m_nTimerNo = 2; });
  AddFbdBlock(*fbdProgram, 2, "I02", {100, 300});
  // Links pin 0 of I02 to pin 2 of B002. The wire just made is the last one, which is why
  // SplitWire is given the wire count less one.
  fbdProgram->ConnectPins(FbdPin(*fbdProgram, "I02", "0", 1), FbdPin(*fbdProgram, "B002", "2", 0), 1);
  fbdView->Controller().SplitWire(fbdProgram->m_Wires.m_nCount - 1, 0, 0);
  AddFbdBlock(*fbdProgram, 5, "Q01", {900, 100});
  AddFbdBlock(*fbdProgram, 5, "Q02", {900, 300});
  fbdProgram->RebuildNumberPools();
  fbdProgram->ResetUndoHistory();
  fbdView->OnInitialUpdate();
  // Ten blocks at this point: four from SetUp, B002, I02, the pair of branch points and two
  // outputs. Dropping the pair leaves eight and moves Q02 from index 9 to 7, so a block index kept
  // by a row from before the edit would be stale.
  const int blocks = fbdProgram->m_Blocks.GetCount();
  const QStringList expected{QStringLiteral("I01"), QStringLiteral("I02"), QStringLiteral("Ai01"), QStringLiteral("Q01"),
                             QStringLiteral("Q02"), QStringLiteral("B001 On-delay timer mode 1"),
                             QStringLiteral("B002 Coil mode")};
  bool ran = false;
  WhenDialog<gui::CBlockListDlg>([&](gui::CBlockListDlg& list) {
    const int timer = static_cast<int>(RowTexts(*list.m_list).indexOf(QStringLiteral("B002 On-delay timer mode 1")));
    ASSERT_GE(timer, 0) << RowTexts(*list.m_list).join(QLatin1Char('|')).toStdString();
    list.m_list->setCurrentRow(timer);
    // Coil mode takes no preset: OK drops the preset input's link and the branch pair on it.
    WhenDialog<gui::CTimerDlg>([](gui::CTimerDlg& dialog) {
      // Entry 0 of the mode box is Coil mode, which turns the row text from On-delay timer mode 1
      // into Coil mode; that is why the expected list differs from what the dialog opens with.
      if (auto* mode = qobject_cast<QComboBox*>(dialog.FieldWidget(0))) mode->setCurrentIndex(0);
      dialog.accept();
    });
    emit list.m_list->itemDoubleClicked(list.m_list->item(timer));
    QCoreApplication::processEvents();
    EXPECT_EQ(fbdProgram->m_Blocks.GetCount(), blocks - 2);
    EXPECT_EQ(RowTexts(*list.m_list), expected) << RowTexts(*list.m_list).join(QLatin1Char('|')).toStdString();
    // The edited block stays the highlighted row, its values beside it.
    const int row = static_cast<int>(expected.indexOf(QStringLiteral("B002 Coil mode")));
    EXPECT_EQ(list.m_list->currentRow(), row);
    EXPECT_TRUE(list.m_lblInfo->text().startsWith(QStringLiteral("Timer\nmode:  0"))) << list.m_lblInfo->text().toStdString();
    // Each row still opens its own block.
    const int q02 = static_cast<int>(RowTexts(*list.m_list).indexOf(QStringLiteral("Q02")));
    list.m_list->setCurrentRow(q02);
    bool opened = false;
    WhenDialog<gui::COutputDlg>([&opened](gui::COutputDlg& dialog) {
      auto* number = qobject_cast<QComboBox*>(dialog.FieldWidget(0));
      // The output dialog's number box tells which block the row opened. Checking for Q02 here,
      // and for its new symbol after the list closes, covers both reading and writing through the
      // moved row.
      opened = number != nullptr && number->currentText() == QStringLiteral("Q02");
      if (auto* symbol = qobject_cast<QLineEdit*>(dialog.FieldWidget(1))) symbol->setText(QStringLiteral("lamp"));
      dialog.accept();
    });
    if (q02 >= 0) emit list.m_list->itemDoubleClicked(list.m_list->item(q02));
    EXPECT_TRUE(opened);
    ran = true;
    list.m_btnClose->click();
  });
  RunCommand(cmd::kParameterList);
  EXPECT_TRUE(ran);
  ASSERT_NE(fbdProgram->BlockNamed("Q02"), nullptr);
  EXPECT_EQ(fbdProgram->BlockNamed("Q02")->m_strLabel2, "lamp");
}

}  // namespace
}  // namespace qm::tests
