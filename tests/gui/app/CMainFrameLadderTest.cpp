#include "LadderStationWindow.h"

#include <core/app/ModelSelection.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/CCommPort.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/platform/StringTable.h>
#include <core/ladder/CounterPageModel.h>
#include <core/ladder/LadderImage.h>
#include <core/print/LadderPrintTexts.h>
#include <core/sim/SimRegisters.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ElementTypes.h>
#include <core/model/SimRule.h>
#include <core/model/LadderCell.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CSelectModelDlg.h>
#include <gui/platform/LockKeyState.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CPasswordInputDlg.h>
#include <gui/device/PasswordEdit.h>
#include <gui/ladder/CCompareResultDlg.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLadCounterPage.h>
#include <gui/ladder/CLadHmiPage.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>
#include <core/model/CElemNote.h>
#include <gui/ui/CEditCommentDlg.h>
#include <gui/ui/CHoverEditListCtrl.h>
#include <gui/ui/CPrintTitleDlg.h>
#include <gui/ui/CToolBarEx.h>
#include <gui/sim/CSimRuleDlg.h>
#include <gui/sim/CSimulateControlDlg.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolBar>
#include <QUrl>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

std::string Text(const CommentLine& line) { return std::string(line.data(), strnlen(line.data(), line.size())); }

/// The comment dialog's answer: the four lines typed, then OK.
std::function<bool(QDialog&)> CommentLines(std::array<QString, kCommentLines> lines) {
  return [lines](QDialog& dialog) {
    auto* comment = dynamic_cast<gui::CEditCommentDlg*>(&dialog);
    EXPECT_NE(comment, nullptr) << dialog.metaObject()->className();
    if (comment == nullptr) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) comment->m_edtLine[i]->setText(lines[i]);
    return true;
  };
}

/// The main window with a new ladder station in its ladder frame.
class CMainFrameLadderTest : public ::testing::Test, public LadderStationWindow {
protected:
  QAction* ToolButton(int id) const {
    return ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
  }
  QPoint CellPoint(int column, int row) const {
    const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
    return view->ToViewport(QPoint(x0 + 62 * column - 10, 62 * row + 30));
  }
  /// Linked to the simulated relay; a failure names the boxes shown.
  void LinkTo(SimulatedRelay& relay, const MessageBoxAnswerer& boxes) {
    LinkLadderTo(relay);
    ASSERT_EQ(program->m_bLinked, 1) << boxes.texts.join(QLatin1Char('|')).toStdString();
  }
  /// Saves the project under a name, closes it and opens it again.
  void SaveCloseReopen(const char* name) {
    SaveCloseOpen(name);
    Bind();
  }
  /// Black where the function box of a display row has its left side.
  bool BoxDrawn(int row) {
    const LadderGeometry g = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView);
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(view->ToViewport(QPoint(g.originX() + g.annotationShift() + 424, 62 * row + 50))) ==
           QColor(Qt::black);
  }
  /// Program line `line`: a contact of input `input` into the coil of `letter` and number `coil`.
  void PutRung(int line, int input, char letter, int coil) {
    const LadderCell contact = ContactCell('I', input, false, kConnectorNext);
    const LadderCell coilCell = CoilCell(CoilPrefix::Normal, letter, coil);
    const auto first = program->m_grid.begin() + program->LineOffset(line);
    std::copy(contact.begin(), contact.end(), first);
    std::copy(coilCell.begin(), coilCell.end(), first + program->m_bytesPerLine - kCellBytes);
  }
  /// The symbol table opened and "pump" typed as its first row's symbol, Return taking it.
  void TypePumpAsFirstSymbol(gui::CContactSymbolDlg*& table) {
    RunCommand(cmd::kSymbol);
    table = ladder->SymbolDialog();
    ASSERT_NE(table, nullptr);
    gui::CListCellEdit* edit = table->m_lstSymbols->EditSubItem(0, 2);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "pump");
    QTest::keyClick(edit, Qt::Key_Return);
  }
  /// The coil tool `id` placed on program line `line`, its editor closed with OK.
  void PlaceCoil(int id, int line) {
    prompts.dialogs.push_back([](QDialog& dialog) {
      auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
      if (editor != nullptr) editor->m_btnOk->click();
      return false;
    });
    ToolButton(id)->trigger();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, line));
  }
};

TEST_F(CMainFrameLadderTest, testFunctionBoxesShowAfterEditsUndoAReadAndAReopen) {
  QCoreApplication::processEvents();
  // Two rungs from an input to the coil cell, which the coil tools fill.
  for (int line = 0; line < 2; ++line) {
    const LadderCell hLine = {'-', ' ', ' ', kConnectorNext};
    const LadderCell contact = ContactCell('I', line + 1, false, kConnectorNext);
    for (int column = 0; column < program->m_bytesPerLine / 4 - 1; ++column) {
      const LadderCell& cell = column == 0 ? contact : hLine;
      std::copy(cell.begin(), cell.end(), program->m_grid.begin() + program->LineOffset(line) + 4 * column);
    }
  }
  PlaceCoil(32782, 0);  // T01
  PlaceCoil(32784, 1);  // C01, on the line below
  QTest::mouseMove(view->viewport(), CellPoint(1, 5));
  const auto bothShown = [this](const char* after) {
    EXPECT_TRUE(BoxDrawn(0)) << after;
    EXPECT_TRUE(BoxDrawn(1)) << after;
  };
  bothShown("placed");
  // A line inserted above both and undone: the boxes stay with their elements.
  ToolButton(32799)->trigger();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 0));
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(1) + program->m_bytesPerLine - 3)], 'T');
  EXPECT_FALSE(BoxDrawn(0)) << "the empty line";
  EXPECT_TRUE(BoxDrawn(1)) << "T01 moved down";
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellPoint(1, 5));
  RunCommand(cmd::kUndo);
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(0) + program->m_bytesPerLine - 3)], 'T');
  bothShown("undone");
  // A click on the coil hides its box, a second shows it again.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 1));
  QTest::mouseMove(view->viewport(), CellPoint(1, 5));
  EXPECT_FALSE(BoxDrawn(1)) << "hidden";
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 1));
  QTest::mouseMove(view->viewport(), CellPoint(1, 5));
  EXPECT_TRUE(BoxDrawn(1)) << "shown again";

  // Read from the relay: the program comes anew, with its boxes.
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  RecordingUiHost questions;
  questions.SetAnswer(true);
  RunCommand(cmd::kWrite);  // the relay holds the program, then the view reads it back
  ASSERT_TRUE(QTest::qWaitFor([&] { return image.StoredCount() > 0 && program->m_bWriteBusy == 0; }, 30000))
      << boxes.texts.join(QLatin1Char('|')).toStdString();
  RunCommand(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    program = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    return program != nullptr && program->m_bReadBusy == 0;
  }, 30000));
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(1) + program->m_bytesPerLine - 3)], 'C')
      << boxes.texts.join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  bothShown("read");
  RunCommand(cmd::kLink);  // unlinked again

  // Saved and opened again.
  SaveCloseReopen("boxes.kxp");
  QCoreApplication::processEvents();
  bothShown("reopened");
}

TEST_F(CMainFrameLadderTest, testStopIsOffWithNoRelayToStop) {
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kStop)->isEnabled()) << "offline";
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kStop)->isEnabled()) << "the simulated relay";
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFrameLadderTest, testCommentRowsArePlacedEditedSavedAndReopened) {
  QCoreApplication::processEvents();  // the view at its full width before the first click
  const int rowsBefore = program->m_rowsInUse;
  // The comment tool of the tool bar, then a click on display row 2.
  QAction* tool = ToolButton(32800);
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->isEnabled());
  tool->trigger();
  prompts.dialogs.push_back(CommentLines({"Pump start", "line two", "", ""}));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  ASSERT_EQ(program->m_rowKind[2], 1);
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump start");
  EXPECT_EQ(Text(program->m_commentText[2][1]), "line two");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // The right button puts the tool away; W adds a comment row at the cursor
  // (moved below the new row).
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellPoint(1, 2));
  view->setFocus();
  prompts.dialogs.push_back(CommentLines({"Fan", "", "", ""}));
  QTest::keyClick(view, Qt::Key_W);
  ASSERT_EQ(program->m_rowKind[3], 1);
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 2);

  // A double click edits the first row; Cancel in a later dialog changes nothing.
  prompts.dialogs.push_back(CommentLines({"Pump stop", "", "", "last"}));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump stop");
  EXPECT_EQ(Text(program->m_commentText[2][1]), "");
  EXPECT_EQ(Text(program->m_commentText[2][3]), "last");
  prompts.dialogs.push_back([](QDialog&) { return false; });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 3));
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");

  SaveCloseReopen("comments.kxp");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 2);
  ASSERT_EQ(program->m_rowKind[2], 1);
  ASSERT_EQ(program->m_rowKind[3], 1);
  EXPECT_EQ(program->m_rowKind[4], 0);
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump stop");
  EXPECT_EQ(Text(program->m_commentText[2][3]), "last");
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");
}

TEST_F(CMainFrameLadderTest, testACommentRowAtTheRowLimitIsRefusedNamingTheLimit) {
  QCoreApplication::processEvents();
  // Every display row the program may have is in use: its program lines,
  // then comment rows up to the limit.
  for (int row = program->m_lineCount; row < program->m_lineLimit; ++row) program->m_rowKind[row] = 1;
  program->m_commentLineCount = program->m_lineLimit - program->m_lineCount;
  program->m_rowsInUse = program->m_lineLimit;
  const auto kinds = program->m_rowKind;
  ToolButton(32800)->trigger();
  prompts.dialogs.push_back(CommentLines({"never stored", "", "", ""}));
  MessageBoxAnswerer boxes;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(boxes.texts[0].toStdString(),
            "Cannot add a comment line!! The program uses all its rows (max=" + std::to_string(program->m_lineLimit) +
                " rows, program and comment lines together).");
  EXPECT_EQ(prompts.dialogs.size(), 1u) << "no comment dialog opens";
  EXPECT_EQ(program->m_rowsInUse, program->m_lineLimit);
  EXPECT_EQ(program->m_rowKind, kinds);
}

TEST_F(CMainFrameLadderTest, testAStationFromAnOlderProjectKeepsWhatItHoldsThroughSaveAndOpen) {
  // A project saved under an older header, which leaves out the SWH value and the MV and CV records.
  std::copy_n(" PQM3 Ver:3.29", 14, program->m_acHeader.begin());
  ASSERT_NO_FATAL_FAILURE(SaveCloseReopen("older.kxp"));
  ASSERT_EQ(std::string(program->m_acHeader.data(), 14), " PQM3 Ver:3.29");  // nothing held that it leaves out

  program->m_nSwhValue = 4;
  program->m_mvParams.Record(2)[3] = 0x42;
  program->m_cvParams.Record(5)[7] = 0x17;
  frame->GetDocument()->SetModifiedFlag(true);
  RunCommand(cmd::kSave);
  RunCommand(cmd::kCloseProject);
  prompts.paths.push_back(QString::fromStdString(appDir.file("older.kxp")));
  RunCommand(cmd::kOpenProject);
  ASSERT_NO_FATAL_FAILURE(Bind());
  EXPECT_EQ(program->m_nSwhValue, 4);
  EXPECT_EQ(program->m_mvParams.Record(2)[3], 0x42);
  EXPECT_EQ(program->m_cvParams.Record(5)[7], 0x17);
  EXPECT_EQ(std::string(program->m_acHeader.data(), 14), " PQM3 Ver:3.75");
}

TEST_F(CMainFrameLadderTest, testAProjectWithMoreSimulationRulesThanTheEditorAddsOpensWithThemAll) {
  SimRule rule;
  rule.delayMs = 40;
  program->m_simRules.assign(SimRule::kMaxRules + 44, rule);
  program->m_simRules.back().input = 5;
  ASSERT_NO_FATAL_FAILURE(SaveCloseReopen("rules.kxp"));
  ASSERT_EQ(program->m_simRules.size(), static_cast<std::size_t>(SimRule::kMaxRules + 44))
      << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(program->m_simRules.back().input, 5);

  // The Simulate Control dialog's OK gives every rule back.
  prompts.dialogs.push_back([](QDialog&) { return true; });
  RunCommand(cmd::kSimulatorControl);
  EXPECT_EQ(program->m_simRules.size(), static_cast<std::size_t>(SimRule::kMaxRules + 44));
  EXPECT_EQ(program->m_simRules.back().input, 5);
}

TEST_F(CMainFrameLadderTest, testEnterAndEscapeTypedInARulesPageCloseNothing) {
  bool stayed = false;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto& control = dynamic_cast<gui::CSimulateControlDlg&>(dialog);
    control.OnAdd();
    QLineEdit* delay = control.m_page->m_edtDelay;
    delay->setFocus();
    delay->selectAll();
    QTest::keyClicks(delay, "250");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(delay, key);
      QTest::keyClick(control.m_page->m_chkAnd, key);
    }
    stayed = control.isVisible() && control.result() != QDialog::Accepted;
    return stayed;  // then OK
  });
  RunCommand(cmd::kSimulatorControl);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(program->m_simRules.size(), 1u);
  EXPECT_EQ(program->m_simRules[0].delayMs, 250);
}

TEST_F(CMainFrameLadderTest, testPrintTitleIsSetFromTheFileMenuAndKept) {
  QAction* title = frame->Action(LadderCmd::PrintTitle);
  ASSERT_NE(title, nullptr);
  frame->UpdateCommandUi();
  ASSERT_TRUE(title->isEnabled());
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& dlg = dynamic_cast<gui::CPrintTitleDlg&>(dialog);
    dlg.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("Water plant"));
    dlg.findChild<QLineEdit*>(QStringLiteral("edtProgrammer"))->setText(QStringLiteral("Ada"));
    return true;
  });
  title->trigger();
  EXPECT_STREQ(program->m_titleBlock.acTitle.data(), "Water plant");
  EXPECT_STREQ(program->m_titleBlock.acProgrammer.data(), "Ada");
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // While the program runs in the simulator the title cannot be changed.
  RunCommand(cmd::kRun);
  ASSERT_EQ(program->m_bSimulating, 1);
  frame->UpdateCommandUi();
  EXPECT_FALSE(title->isEnabled());
  RunCommand(cmd::kStop);

  SaveCloseReopen("title.kxp");
  EXPECT_STREQ(program->m_titleBlock.acTitle.data(), "Water plant");
  EXPECT_STREQ(program->m_titleBlock.acProgrammer.data(), "Ada");
}

TEST_F(CMainFrameLadderTest, testAChosenCompareDifferenceMovesTheViewsCursorThere) {
  // The relay holds an empty program of the station's model; the PC's has line 40.
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  const int line = 40;
  const auto put = [&](int column, const LadderCell& cell) {
    std::copy(cell.begin(), cell.end(), program->m_grid.begin() + program->LineOffset(line) + 4 * column);
  };
  put(0, ContactCell('I', 1, false, kConnectorNext));
  put(program->m_bytesPerLine / 4 - 1, CoilCell(CoilPrefix::Normal, 'Q', 1));
  program->CollectUsedOperands();

  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;

  RunCommand(cmd::kCompare);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ladder->CompareResultDlg() && ladder->CompareResultDlg()->isVisible(); },
                              20000));
  gui::CCompareResultDlg& result = *ladder->CompareResultDlg();
  // Centred over the main window.
  EXPECT_LE((result.frameGeometry().center() - frame->frameGeometry().center()).manhattanLength(), 40);
  const int rows = static_cast<int>(result.Model().Differences().size());
  ASSERT_GE(rows, 2);
  gui::CHoverEditListCtrl& list = *result.List();
  // In the interface's language, and every column wide enough for its title and texts.
  EXPECT_EQ(result.windowTitle(), QStringLiteral("Program Compare"));
  const QList<QPushButton*> buttons = result.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
  // The kind column keeps the table's own spelling.
  ASSERT_NE(list.horizontalHeaderItem(3), nullptr);
  EXPECT_EQ(list.horizontalHeaderItem(3)->text(), QStringLiteral("Differenc Type"));
  for (int c = 1; c < list.columnCount(); ++c) {
    EXPECT_GE(list.columnWidth(c), list.horizontalHeader()->sectionSizeHint(c)) << c;
    for (int r = 0; r < list.rowCount(); ++r) {
      EXPECT_GE(list.columnWidth(c), list.fontMetrics().horizontalAdvance(list.item(r, c)->text())) << c << ' ' << r;
    }
  }
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  const int chosen = rows - 1;
  const auto mark = result.Model().MarkOf(chosen);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->line, line);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(chosen, 2)).center());
  const auto cursor = view->ViewState().CursorCell(program->m_rowsInUse);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->row, line);
  EXPECT_EQ(cursor->column, mark->markColumn);
  // The line came into view.
  const int top = view->verticalScrollBar()->value();
  EXPECT_GT(top, 0);
  EXPECT_LE(top, 62 * line);
  EXPECT_GE(top + view->viewport()->height(), 62 * line + 62);

  // The differences name cells of this layout: a contact-layout conversion,
  // which moves the coils, takes the window away.
  const int five = program->m_bFiveContact;
  RunCommand(five != 0 ? cmd::kThreeContact : cmd::kFiveContact);
  ASSERT_NE(program->m_bFiveContact, five) << prompts.messages.join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  EXPECT_FALSE(result.isVisible());
}

TEST_F(CMainFrameLadderTest, testACountersIntervalReferenceIsOneByteAtOnePlaceEverywhere) {
  // Lines 0 and 1: I01 counts on C01, I02 on C1F.
  PutRung(0, 1, 'C', 1);
  PutRung(1, 2, 'C', 0x1F);
  program->CollectUsedOperands();
  // On each counter's page: mode 8, the interval time from DR05 and DR0A.
  // Two counters in a high-speed mode count two fast inputs: C1F counts I02.
  QStringList refusals;
  for (const auto& [row, source, fastInput] : {std::tuple{0, "05", "01"}, {1, "0A", "02"}}) {
    const char* typed = source;
    const char* input = fastInput;
    prompts.dialogs.push_back([typed, input, &refusals](QDialog& dialog) {
      auto* coil = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
      auto* page = coil != nullptr ? qobject_cast<gui::CLadCounterPage*>(coil->CurrentPage()) : nullptr;
      EXPECT_NE(page, nullptr) << dialog.metaObject()->className();
      if (page == nullptr) return false;
      // A refused OK says why here instead of in a box nobody closes.
      coil->m_showRefusal = [&refusals](const EditRefusal& refusal) {
        refusals << QString::fromStdString(refusal.text);
      };
      const auto choose = [](QComboBox& list, int entry) {
        list.setCurrentIndex(entry);
        emit list.activated(entry);
        QApplication::processEvents();  // the preset row takes its kind queued
      };
      choose(*page->m_cbxMode, CounterPageModel::kCompareMode);
      page->m_edtDirection->setFocus();
      page->m_edtDirection->selectAll();
      QTest::keyClicks(page->m_edtDirection, input);
      gui::CLadPresetRow& interval = *page->m_rows[CounterPageModel::kInterval];
      choose(*interval.m_cbxType, interval.m_cbxType->findText(QStringLiteral("DR")));
      interval.m_edtSource->setFocus();
      interval.m_edtSource->selectAll();
      QTest::keyClicks(interval.m_edtSource, typed);
      coil->m_btnOk->click();
      return false;
    });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, row));
  }
  ASSERT_TRUE(refusals.isEmpty()) << refusals.join(QLatin1Char('|')).toStdString();
  // One byte per counter from table byte 350: C01's at 350, C1F's at 380.
  const auto sameEverywhere = [this](const char* where) {
    const auto& c = program->m_counterParams;
    EXPECT_EQ(c.bytes[CounterIntervalThirdAt(1)], 0x05) << where;
    EXPECT_EQ(c.bytes[350], 0x05) << where;
    EXPECT_EQ(c.bytes[380], 0x0A) << where;
    EXPECT_EQ(c.bytes[351], 0x00) << where << ": C02's byte";
    for (const int n : {1, 31}) {
      EXPECT_EQ(c.Record(n)[8], 0xA0) << where << " C" << n;
      EXPECT_EQ(c.Record(n)[9], 3) << where << " C" << n << ": DR";
    }
  };
  sameEverywhere("page");
  SaveCloseReopen("counters.kxp");
  sameEverywhere("reopened");

  // Printed (a four-character interval text gets its point).
  LadderPrintTexts printed;
  printed.BuildBlockPrintTexts(*program);
  ASSERT_EQ(printed.m_printC.size(), 2u);
  EXPECT_NE(printed.m_printC[0].find(";DR.05 "), std::string::npos) << printed.m_printC[0];
  EXPECT_NE(printed.m_printC[1].find(";DR.0A "), std::string::npos) << printed.m_printC[1];

  // Written to the relay and read back into cleared bytes.
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  // Yes to the question whether the relay's data may be overwritten.
  RecordingUiHost questions;
  questions.SetAnswer(true);
  const auto said = [&] {
    std::string text = boxes.texts.join(QLatin1Char('|')).toStdString();
    for (const std::string& message : questions.Messages()) text += "|" + message;
    return text;
  };
  RunCommand(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return image.Stored("FWC1F").has_value() || image.Stored("FWC31").has_value(); },
                              30000))
      << said();
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bWriteBusy == 0; }, 30000));
  const std::string first = image.Stored("FWC01").value_or("");
  const std::string last = image.Stored("FWC1F").value_or(image.Stored("FWC31").value_or(""));
  EXPECT_NE(first.find("DR05"), std::string::npos) << first;
  EXPECT_NE(last.find("DR0A"), std::string::npos) << last;
  program->m_counterParams.bytes[350] = 0;
  program->m_counterParams.bytes[380] = 0;
  RunCommand(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    program = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    return program != nullptr && program->m_bReadBusy == 0 && program->m_counterParams.bytes[380] != 0;
  }, 30000)) << said();
  sameEverywhere("read back");
  RunCommand(cmd::kLink);  // unlinked again

  // Simulated: the interval time is the value of DR05 and DR0A.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1) << said();
  SimRegister::Set(*program, 5, 1234);
  SimRegister::Set(*program, 0x0A, 4321);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_runState.aCounters[0][2] == 1234; }, 5000))
      << program->m_runState.aCounters[0][2];
  EXPECT_EQ(program->m_runState.aCounters[30][2], 4321);
  RunCommand(cmd::kSimulator);
}

TEST_F(CMainFrameLadderTest, testReadAsksAboutTypedSymbolsBeforeTheRelaysProgramComes) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  RecordingUiHost questions;  // No to each: nothing applied, nothing saved
  view->OnInitialUpdate();
  gui::CContactSymbolDlg* table = nullptr;
  ASSERT_NO_FATAL_FAILURE(TypePumpAsFirstSymbol(table));

  RunCommand(cmd::kRead);
  ASSERT_FALSE(questions.Questions().empty());
  EXPECT_EQ(questions.Questions().front(), LoadString(gui::CContactSymbolDlg::kMsgApplySymbols));
  EXPECT_FALSE(table->isVisible());
  EXPECT_EQ(table->Model().Program(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bReadBusy == 0; }, 30000));
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "");
}

TEST_F(CMainFrameLadderTest, testAReadWhileThePanelBrowsesTheLadderShowsItFromItsFirstLine) {
  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  RunCommand(LadderPanelSwitch::kShowPanel);
  program->m_nLcdLanguage = 1;
  for (int i = 0; i < 6 && program->m_nPanelLevel != 2; ++i) ClickPanelKey(PanelKey::Esc);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 1);
  for (int i = 0; i < 8; ++i) ClickPanelKey(PanelKey::Down);
  ASSERT_EQ(program->m_nCursorCell, 8 * 16);
  ASSERT_GT(view->Panel().m_nMenuTopLine, 0);

  RunCommand(cmd::kRead);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    program = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    return program != nullptr && program->m_bReadBusy == 0;
  }, 30000));
  ASSERT_EQ(program->m_nMenuItem, 1);
  EXPECT_EQ(program->m_nCursorCell, 0);
  EXPECT_EQ(view->Panel().m_nMenuTopLine, 0);  // the cursor's line is in the window
  std::string line3;
  for (int cell = 48; cell < 60; ++cell) line3 += GlyphToChar(view->Panel().m_lcdCells.Get(cell));
  EXPECT_NE(line3.find("LINE001"), std::string::npos) << line3;
}

TEST_F(CMainFrameLadderTest, testAnInputStoredOnlyInACountersRecordIsMarkedUsed) {
  // Line 0: I01 counts on C01; I05 becomes its reset input on the page.
  PutRung(0, 1, 'C', 1);
  program->RecountUsage();
  const std::string& inputs = program->m_usageMaps[CLADProgram::MapI];
  EXPECT_EQ(inputs[5 + 1], ' ');
  prompts.dialogs.push_back([](QDialog& dialog) {
    gui::CEditContactCoilDlg* editor = nullptr;
    gui::CLadCounterPage* page = CounterResetFromAnInput(dialog, editor);
    if (page == nullptr) return false;
    QTest::keyClicks(page->m_edtReset, "05");
    editor->m_btnOk->click();
    return false;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  ASSERT_EQ(program->m_counterParams.Record(1)[7], 5);
  EXPECT_EQ(program->m_usageMaps[CLADProgram::MapI][1 + 1], '*') << "the contact";
  EXPECT_EQ(program->m_usageMaps[CLADProgram::MapI][5 + 1], '*') << "the reset input";
}

TEST_F(CMainFrameLadderTest, testAMonitoredHmiCoilsEditButtonOpensNoEditorAsTheMenuDoesNot) {
  // Line 0: I01 shows HMI/Text page H01.
  PutRung(0, 1, 'H', 1);
  program->CollectUsedOperands();
  SimulatedRelay relay(PeerKind::kPty);
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  RecordingUiHost questions;
  questions.SetAnswer(false);  // monitor without reading first
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(program->m_bMonitoring, 1);
  frame->UpdateCommandUi();
  ASSERT_FALSE(frame->Action(cmd::kHmiText)->isEnabled());
  const std::vector<std::uint8_t> pages(program->m_hmiParams.bytes.begin(), program->m_hmiParams.bytes.end());
  frame->GetDocument()->SetModifiedFlag(false);
  bool editButton = true;
  int editors = 0;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    auto* editor = dynamic_cast<gui::CEditContactCoilDlg*>(&dialog);
    EXPECT_NE(editor, nullptr) << dialog.metaObject()->className();
    if (editor == nullptr) return false;
    auto* page = qobject_cast<gui::CLadHmiPage*>(editor->CurrentPage());
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return false;
    editButton = page->m_btnEdit->isEnabled();
    prompts.dialogs.push_front([&](QDialog&) { return ++editors, true; });  // the HMI/Text editor, were it run
    page->m_btnEdit->click();
    return false;
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(6, 0));
  QCoreApplication::processEvents();
  EXPECT_FALSE(editButton) << "greyed as the HMI/Text command is";
  EXPECT_EQ(editors, 0);
  EXPECT_TRUE(std::equal(pages.begin(), pages.end(), program->m_hmiParams.bytes.begin()));
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  RunCommand(cmd::kMonitor);
  EXPECT_EQ(program->m_bMonitoring, 0);
}

TEST_F(CMainFrameLadderTest, testTheProgramBarCarriesTheProgramCommandsByTheirRules) {
  std::vector<int> ids;
  for (QAction* action : frame->ProgramBar()->actions()) {
    if (!action->isSeparator()) ids.push_back(action->data().toInt());
  }
  EXPECT_EQ(ids, (std::vector<int>{cmd::kNewStation, cmd::kImportProgram, cmd::kSave, cmd::kUndo, cmd::kRedo,
                                   cmd::kHmiText, LadderPanelSwitch::kShowPanel, cmd::kLink, cmd::kMonitor,
                                   LadderCmd::Simulator, cmd::kSimulatorControl, cmd::kRun, cmd::kStop, LadderCmd::Quit,
                                   LadderCmd::Pause, LadderCmd::Power, cmd::kRead, cmd::kWrite}));
  const auto enabled = [&](int id) {
    frame->UpdateCommandUi();
    return frame->Action(id)->isEnabled();
  };
  EXPECT_TRUE(frame->ProgramBar()->isVisibleTo(frame.get()));
  EXPECT_TRUE(enabled(cmd::kHmiText));  // the HMI/Text editor opens while no monitor runs
  EXPECT_TRUE(enabled(cmd::kLink));
  EXPECT_FALSE(enabled(cmd::kMonitor));  // not linked
  EXPECT_FALSE(enabled(cmd::kRead));
  EXPECT_FALSE(enabled(LadderCmd::Quit));
  EXPECT_FALSE(enabled(LadderCmd::Power));
  ASSERT_TRUE(enabled(LadderCmd::Simulator));
  frame->Action(LadderCmd::Simulator)->trigger();
  EXPECT_EQ(program->m_bSimulating, 1);
  ASSERT_TRUE(enabled(LadderCmd::Pause));
  frame->Action(LadderCmd::Pause)->trigger();  // the bar's Pause shows the pause with its check mark
  EXPECT_EQ(program->m_bSimPaused, 1);
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(LadderCmd::Pause)->isChecked());
  frame->Action(LadderCmd::Pause)->trigger();
  EXPECT_EQ(program->m_bSimPaused, 0);
  EXPECT_TRUE(enabled(LadderCmd::Quit));
  ASSERT_TRUE(enabled(LadderCmd::Power));
  frame->Action(LadderCmd::Power)->trigger();  // power off ends the simulation
  EXPECT_EQ(program->m_bSimulating, 0);
  // The panel switch shows the simulated front panel and checks itself.
  ASSERT_TRUE(enabled(LadderPanelSwitch::kShowPanel));
  frame->Action(LadderPanelSwitch::kShowPanel)->trigger();
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(LadderPanelSwitch::kShowPanel)->isChecked());
}

TEST_F(CMainFrameLadderTest, testALinkLostWhileMonitoringSaysOfflineInTheRelinkQuestion) {
  RecordingUiHost host;
  frame->OnLinkLost();  // not monitoring: nothing to say
  EXPECT_TRUE(prompts.messages.isEmpty());
  EXPECT_TRUE(host.Questions().empty());
  program->m_bMonitoring = 1;
  program->m_bLinked = 0;
  frame->OnLinkLost();
  EXPECT_EQ(program->m_bMonitoring, 0);
  // One box: the question tells the loss.
  EXPECT_EQ(host.Questions(), std::vector<std::string>{"Offline!Do you want to relink automatically?"});
  EXPECT_TRUE(prompts.messages.isEmpty());
  EXPECT_TRUE(ladder->StatusPaneText(2).contains(QString::fromStdString(LoadString(61590))));
}

TEST_F(CMainFrameLadderTest, testAboutPrintSetupAndPrintAll) {
  QString product;
  prompts.dialogs.push_back([&product](QDialog& dialog) {
    product = dialog.findChild<QLabel*>(QStringLiteral("lblProduct"))->text();
    return true;
  });
  RunCommand(cmd::kAppAbout);
  EXPECT_TRUE(product.startsWith(QStringLiteral("QM Studio"))) << product.toStdString();
  EXPECT_TRUE(product.contains(QStringLiteral(QM_VERSION_TEXT))) << product.toStdString();

  QPrinter* used = nullptr;
  prompts.dialogs.push_back([&used](QDialog& dialog) {
    used = dynamic_cast<QPageSetupDialog&>(dialog).printer();
    return false;
  });
  RunCommand(cmd::kPrintSetup);
  EXPECT_EQ(used, &frame->Printer());

  // Print is there with a station open, and not while its panel is shown.
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kPrintAll)->isEnabled());
  program->m_nPanelMode = 1;
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kPrintAll)->isEnabled());
  program->m_nPanelMode = 0;
}

TEST_F(CMainFrameLadderTest, testSelectModelOpensOnTheProgramAndAppliesTheChoice) {
  ASSERT_EQ(program->m_nModelNumber, 0);
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& dlg = dynamic_cast<gui::CSelectModelDlg&>(dialog);
    auto* models = dlg.findChild<QComboBox*>(QStringLiteral("cbxModel"));
    EXPECT_GT(models->count(), 2);
    EXPECT_EQ(models->currentIndex(), 0);  // the program's model
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblDescription"))->text(), dlg.m_arrDescriptions.value(0));
    models->setCurrentIndex(1);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblDescription"))->text(), dlg.m_arrDescriptions.value(1));
    dlg.findChild<QComboBox*>(QStringLiteral("cbxExpansion"))->setCurrentIndex(2);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblRange"))->text(), QStringLiteral("X:01-08\nY:01-08"));
    return true;
  });
  RunCommand(cmd::kSelectModel);
  EXPECT_EQ(prompts.runs, 2);  // the new station, then the model
  EXPECT_EQ(program->m_nModelNumber, 1);
  EXPECT_EQ(program->m_nIoCountIndex, 2);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
}

TEST_F(CMainFrameLadderTest, testTheTreeMenuOffersTheRelaysCommandsBeforeTheStationsOwn) {
  gui::CCJTreeCtrl* tree = frame->Tree();
  QTreeWidgetItem* station = tree->topLevelItem(0)->child(0);
  ASSERT_NE(station, nullptr);
  QTest::mousePress(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(station).center());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  std::vector<int> ids;
  for (const QAction* item : menu->actions()) {
    if (!item->isSeparator()) ids.push_back(item->data().toInt());
  }
  menu->close();
  // The press is let go, so that a later click in this process is a click.
  QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(station).center());
  EXPECT_EQ(ids, (std::vector<int>{cmd::kLink, cmd::kRead, cmd::kWrite, cmd::kSimulator, cmd::kImportProgram,
                                   cmd::kExportProgram, cmd::kNewStation, cmd::kDeleteStation}));
}

TEST_F(CMainFrameLadderTest, testSelectModelOnASimulatingProgramEndsTheSimulationOnlyOnYes) {
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  const auto ok = [](QDialog&) { return true; };
  // "Simulator Will Auto Abort..." asks Yes or No: No keeps the dialog open and the simulator running.
  prompts.answers.push_back(false);
  prompts.dialogs.push_back(ok);
  RunCommand(cmd::kSelectModel);
  ASSERT_EQ(prompts.questions.size(), 1);
  EXPECT_EQ(prompts.questions.back().toStdString(), "Simulator Will Auto Abort...");
  EXPECT_EQ(program->m_bSimulating, 1);
  prompts.answers.push_back(true);
  prompts.dialogs.push_back(ok);
  RunCommand(cmd::kSelectModel);
  EXPECT_EQ(prompts.questions.size(), 2);
  EXPECT_EQ(program->m_bSimulating, 0);
  EXPECT_EQ(prompts.savesAsked, 0) << "no Yes, No and Cancel question";
}

TEST_F(CMainFrameLadderTest, testAModelThatWouldDropProgramLinesIsRefusedInTheInterfacesLanguage) {
  // An element on the first line the previous generation does not have.
  const int line = ModelSelection::LineCount(1, program->m_bFiveContact != 0);
  ASSERT_LT(line, program->m_lineCount);
  std::ranges::copy(ContactCell('I', 1, false), program->m_grid.begin() + program->LineOffset(line));
  program->RecountUsage();
  StringTable::instance().setLanguage(Language::Chinese);
  prompts.dialogs.push_back([](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbxVersion"))->setCurrentIndex(1);
    return true;
  });
  RunCommand(cmd::kSelectModel);
  StringTable::instance().setLanguage(Language::English);
  EXPECT_EQ(program->m_nGeneration, 0);
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_EQ(prompts.messages.back().toStdString(), StringTable::instance().text(ModelSelection::kLinesInUseText, Language::Chinese));
}

TEST_F(CMainFrameLadderTest, testSelectModelListsTheNamesOfTheVersionChosen) {
  QString picked;
  prompts.dialogs.push_back([&picked](QDialog& dialog) {
    auto& dlg = dynamic_cast<gui::CSelectModelDlg&>(dialog);
    auto* models = dlg.findChild<QComboBox*>(QStringLiteral("cbxModel"));
    EXPECT_TRUE(models->itemText(0).startsWith(QStringLiteral("G3-")));
    dlg.findChild<QComboBox*>(QStringLiteral("cbxVersion"))->setCurrentIndex(1);
    EXPECT_TRUE(models->itemText(0).startsWith(QStringLiteral("G2-")));
    models->setCurrentIndex(models->count() - 1);
    picked = models->currentText();
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblDescription"))->text(),
              dlg.m_arrDescriptions.value(models->count() - 1));
    return true;
  });
  RunCommand(cmd::kSelectModel);
  ASSERT_FALSE(picked.isEmpty());
  EXPECT_EQ(program->m_nGeneration, 1);
  const CModelType* model = program->ModelTypeAt(program->m_nModelNumber);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(QString::fromStdString(model->m_strName), picked);
}

TEST_F(CMainFrameLadderTest, testLinkingARelayOfAnotherModelShowsItsNameInTheStatusBar) {
  MessageBoxAnswerer answerer;  // takes the relay's model when asked
  SimulatedRelay relay(PeerKind::kPty);
  const int own = program->DeviceCodeOfModel(program->m_nModelNumber) & 0xFF;
  int other = 1;
  while (program->ModelTypeAt(other) != nullptr && (program->DeviceCodeOfModel(other) & 0xFF) == own) ++other;
  ASSERT_NE(program->ModelTypeAt(other), nullptr);
  const int code = program->DeviceCodeOfModel(other);
  relay.Update([code](RelayState& s) { s.modelCode = code; });
  LinkOverPortDialog(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  ASSERT_EQ(program->m_nModelCode, code & 0xFF);
  const CModelType* model = program->ModelTypeAt(program->m_nModelNumber);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(ladder->StatusPaneText(3).endsWith(QStringLiteral(":") + QString::fromStdString(model->m_strName)))
      << ladder->StatusPaneText(3).toStdString();
  // The main window's bar names the same model, not the one the station had.
  EXPECT_EQ(frame->StatusPane(0).toStdString(), "Model: " + model->m_strName);
}

TEST_F(CMainFrameLadderTest, testOpeningAProjectWithoutTheModelTypeFileSaysSo) {
  QString path;
  ASSERT_NO_FATAL_FAILURE(SaveAsAndClose("models.kxp", path));
  std::filesystem::remove(std::filesystem::path(appDir.path()) / "VNT3.typ");
  prompts.errors.clear();
  prompts.paths.push_back(path);
  RunCommand(cmd::kOpenProject);
  EXPECT_EQ(prompts.errors, QStringList{QString::fromStdString(LoadString(62448))});
}

TEST_F(CMainFrameLadderTest, testTheLockIndicatorsShowTheKeyboardsLocksNeverAGuess) {
  const auto text = [this](const char* pane) { return frame->findChild<QLabel*>(QString::fromLatin1(pane))->text(); };
  // A platform that tells nothing of the locks: the lock keys change no indicator.
  for (const Qt::Key key : {Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock}) QTest::keyClick(view, key);
  EXPECT_EQ(text("paneCaps") + text("paneNum") + text("paneScroll"), QString());

  // X11 and Wayland key events carry the locks in their modifier mask.
  frame->SetLockStateSource(gui::LockKeyState::Source::kXModifiers);
  const auto key = [this](QEvent::Type type, Qt::Key k, std::uint32_t mask) {
    QKeyEvent event(type, k, Qt::NoModifier, 0, 0, mask);
    QCoreApplication::sendEvent(view, &event);
  };
  // Num Lock was on before the application started: the first key shows it.
  key(QEvent::KeyPress, Qt::Key_A, gui::LockKeyState::kXMod2Mask);
  EXPECT_EQ(text("paneNum"), QStringLiteral("NUM"));
  EXPECT_EQ(text("paneCaps"), QString());
  // Its key turns it off; the release, whose mask may still hold it, changes nothing.
  key(QEvent::KeyPress, Qt::Key_NumLock, gui::LockKeyState::kXMod2Mask);
  EXPECT_EQ(text("paneNum"), QString());
  key(QEvent::KeyRelease, Qt::Key_NumLock, gui::LockKeyState::kXMod2Mask);
  EXPECT_EQ(text("paneNum"), QString());
  key(QEvent::KeyPress, Qt::Key_CapsLock, 0);
  EXPECT_EQ(text("paneCaps"), QStringLiteral("CAP"));
  key(QEvent::KeyRelease, Qt::Key_A, gui::LockKeyState::kXLockMask);
  EXPECT_EQ(text("paneCaps"), QStringLiteral("CAP"));
  EXPECT_EQ(text("paneNum"), QString());
}

TEST_F(CMainFrameLadderTest, testALadderToolBarTornOffHasNoCloseButtonEachTimeItFloats) {
  auto* bar = ladder->findChild<gui::CToolBarEx*>(QStringLiteral("ladderToolBar0"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isMovable());
  EXPECT_TRUE(bar->isFloatable());
  EXPECT_FALSE(bar->isFloating());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Torn off into a window that a window manager would give a close box.
    bar->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    bar->show();
    ASSERT_TRUE(bar->isFloating());
    bar->OnWindowPosChanged();
    EXPECT_FALSE(bar->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(bar->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(bar->isVisible());
    // Docked again, it is a plain tool bar and the next float is checked anew.
    bar->setWindowFlags(Qt::Widget);
    bar->OnWindowPosChanged();
    EXPECT_FALSE(bar->sysMenuRemoved());
  }
}

TEST_F(CMainFrameLadderTest, testTheContextMenuSpeaksTheChosenLanguage) {
  QCoreApplication::processEvents();
  const QPointF at(CellPoint(1, 0));
  const auto shownTexts = [&] {
    QStringList texts;
    // The menu runs its own loop: read and close it from there.
    QTimer::singleShot(0, [&texts] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (const QAction* item : menu->actions()) {
        if (!item->isSeparator()) texts << item->text();
      }
      menu->close();
    });
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    return texts;
  };
  const struct {
    Language language;
    QStringList texts;
  } cases[] = {
      {Language::Chinese,
       {QString::fromUtf8("标志起始(&S)"), QString::fromUtf8("标志结束(&E)"), QString::fromUtf8("剪切(&T)\tCtrl+X"),
        QString::fromUtf8("复制(&C)\tCtrl+C"), QString::fromUtf8("粘贴(&P)\tCtrl+V"), QStringLiteral("HEX")}},
      {Language::English,
       {QStringLiteral("Mark &Start"), QStringLiteral("Mark &End"), QStringLiteral("Cu&t\tCtrl+X"),
        QStringLiteral("&Copy\tCtrl+C"), QStringLiteral("&Paste\tCtrl+V"), QStringLiteral("HEX")}},
  };
  for (const auto& c : cases) {
    StringTable::instance().setLanguage(c.language);
    EXPECT_EQ(shownTexts(), c.texts);
  }
  StringTable::instance().setLanguage(Language::English);
}

TEST_F(CMainFrameLadderTest, testCtrlTStopsAndCtrlQQuitsTheSimulation) {
  QApplication::setActiveWindow(frame.get());
  view->setFocus();
  QCoreApplication::processEvents();
  const auto press = [this](Qt::Key key) {
    QTest::keyClick(view, key, Qt::ControlModifier);
    QCoreApplication::processEvents();
  };
  press(Qt::Key_Q);  // nothing to quit: the command is off
  EXPECT_EQ(program->m_bSimulating, 0);
  for (const auto& [key, name] : {std::pair{Qt::Key_Q, "Ctrl+Q"}, std::pair{Qt::Key_T, "Ctrl+T"}}) {
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 1);
    press(key);
    EXPECT_EQ(program->m_bSimulating, 0) << name;
    if (program->m_bSimulating != 0) RunCommand(LadderCmd::Simulator);
  }
  EXPECT_EQ(frame->Action(cmd::kClockSet)->shortcut(), QKeySequence()) << "Ctrl+T is the ladder's Stop";
}

TEST_F(CMainFrameLadderTest, testAProjectFileDroppedOnTheWindowOpens) {
  QString path;
  ASSERT_NO_FATAL_FAILURE(SaveAsAndClose("dropped.kxp", path));

  const auto drop = [&](const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &dropped);
    return true;
  };
  EXPECT_FALSE(drop(QString::fromStdString(appDir.file("VNT3.typ"))));  // not a project
  EXPECT_EQ(frame->GetDocument(), nullptr);
  ASSERT_TRUE(drop(path));
  EXPECT_EQ(frame->ProjectPath(), path);
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->GetDocument()->StationCount(), 1);
}


/// The texts of the comment rows the ladder view shows (the rows in use), top down.
std::vector<std::string> CommentsShown(const CLADProgram& p) {
  std::vector<std::string> texts;
  for (int row = 0; row < p.m_rowsInUse; ++row) {
    if (p.m_rowKind[static_cast<std::size_t>(row)] == kRowComment) texts.push_back(Text(p.m_commentText[row][0]));
  }
  return texts;
}

/// A comment row put in at a display row of the rows in use or right after
/// them, where no comment row is yet (the lines from there move down a row).
void PutComment(CLADProgram& p, int row, const char* text) {
  p.m_rowKind[static_cast<std::size_t>(row)] = kRowComment;
  std::strncpy(p.m_commentText[static_cast<std::size_t>(row)][0].data(), text, kCommentLineBytes - 1);
  ++p.m_rowsInUse;
  ++p.m_commentLineCount;
}

/// The Select Model dialog's OK with the version chosen (0 "3.x", 1 "2.x").
std::function<bool(QDialog&)> ModelVersion(int version) {
  return [version](QDialog& dialog) {
    dialog.findChild<QComboBox*>(QStringLiteral("cbxVersion"))->setCurrentIndex(version);
    return true;
  };
}

/// A program of fewer lines keeps every comment row among the rows shown, the
/// one that stood below the lines it lost right after its last line.
class CMainFrameFewerLinesTest : public CMainFrameLadderTest {
protected:
  void ExpectCommentsKept(const std::function<void()>& change, int lines) {
    ASSERT_EQ(program->m_lineCount, 600);
    PutComment(*program, 2, "Top");
    PutComment(*program, 451, "Far down");  // below line 449
    change();
    ASSERT_EQ(program->m_lineCount, lines);
    (void)view->viewport()->grab();
    EXPECT_EQ(CommentsShown(*program), (std::vector<std::string>{"Top", "Far down"}));
    // Every row shown is a comment row or one of the program's lines.
    EXPECT_EQ(program->m_rowsInUse, lines + 2);
    ASSERT_NO_FATAL_FAILURE(SaveCloseReopen("fewer-lines.kxp"));
    EXPECT_EQ(CommentsShown(*program), (std::vector<std::string>{"Top", "Far down"}));
    EXPECT_EQ(program->m_rowsInUse, lines + 2);
  }
};

TEST_F(CMainFrameFewerLinesTest, testSelectModelOfThePreviousGeneration) {
  ExpectCommentsKept([this] {
    prompts.dialogs.push_back(ModelVersion(1));
    RunCommand(cmd::kSelectModel);
  }, 300);
}

TEST_F(CMainFrameFewerLinesTest, testFiveContacts) {
  ExpectCommentsKept([this] { RunCommand(cmd::kFiveContact); }, 400);
}

TEST_F(CMainFrameLadderTest, testTheRowLimitFollowsTheGenerationSoASavedProjectOpensAgain) {
  // Select Model to 2.x: the previous generation's 800 display rows.
  prompts.dialogs.push_back(ModelVersion(1));
  RunCommand(cmd::kSelectModel);
  ASSERT_EQ(program->m_lineCount, 300);
  EXPECT_EQ(program->m_lineLimit, 800);
  // Comment rows up to that limit are taken; the next one is refused, so
  // that the project saved opens again.
  while (program->m_rowsInUse < 800) PutComment(*program, program->m_rowsInUse, "note");
  ToolButton(32800)->trigger();
  prompts.dialogs.push_back(CommentLines({"one too many", "", "", ""}));
  MessageBoxAnswerer boxes;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  EXPECT_EQ(program->m_rowsInUse, 800) << boxes.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(prompts.dialogs.size(), 1u) << "no comment dialog opens";
  prompts.dialogs.clear();
  ASSERT_NO_FATAL_FAILURE(SaveCloseReopen("limit.kxp"));
  EXPECT_EQ(program->m_rowsInUse, 800);

  // Back to 3.x: 1500 rows again, the comments kept.
  prompts.dialogs.push_back(ModelVersion(0));
  RunCommand(cmd::kSelectModel);
  EXPECT_EQ(program->m_lineLimit, 1500);
  EXPECT_EQ(program->m_rowsInUse, 600 + 500);
}

TEST_F(CMainFrameLadderTest, testAModelWhoseRowsCannotHoldTheCommentsIsRefused) {
  // 520 comment rows above 600 lines; the previous generation has room for 500 beside its 300.
  for (int row = 0; row < 520; ++row) PutComment(*program, row, "note");
  prompts.dialogs.push_back(ModelVersion(1));
  RunCommand(cmd::kSelectModel);
  EXPECT_EQ(program->m_nGeneration, 0);
  EXPECT_EQ(program->m_rowsInUse, 1120);
  ASSERT_FALSE(prompts.messages.isEmpty());
  ASSERT_NO_FATAL_FAILURE(SaveCloseReopen("comments-kept.kxp"));
  EXPECT_EQ(program->m_rowsInUse, 1120);
}

TEST_F(CMainFrameLadderTest, testUndoAfterSelectModelBringsBackNoRowsOfTheOtherGeneration) {
  // An element on line 400, deleted again: the ring holds both states.
  std::ranges::copy(ContactCell('I', 1, false), program->m_grid.begin() + program->LineOffset(400));
  view->Controller().PushLadderUndo();
  std::ranges::copy(LadderCell{' ', ' ', ' ', 0}, program->m_grid.begin() + program->LineOffset(400));
  view->Controller().PushLadderUndo();
  prompts.dialogs.push_back(ModelVersion(1));
  RunCommand(cmd::kSelectModel);
  ASSERT_EQ(program->m_lineCount, 300);
  // The ring starts again from the new model's program, as after a change of the contact layout.
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled());
  RunCommand(cmd::kUndo);
  EXPECT_EQ(program->m_rowsInUse, 300);
  EXPECT_EQ(program->m_grid[static_cast<std::size_t>(program->LineOffset(400))], ' ');
}

/// The relay's password may hold the letters A to F: the project keeps it as
/// typed, so the next Write opens the relay with it and gives it back unchanged.
TEST_F(CMainFrameLadderTest, testAPasswordWithLettersComesBackWithTheProject) {
  SimulatedRelay relay(PeerKind::kPty);
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  RunCommand(cmd::kPasswordSet);
  auto* input = dynamic_cast<gui::CPasswordInputDlg*>(ladder->PasswordDialog());
  ASSERT_NE(input, nullptr);
  QTest::keyClicks(input->m_edtPassword, "12ab");
  (void)input->grab();
  input->accept();
  ASSERT_EQ(program->m_nPassword, 0x12AB);
  QCoreApplication::processEvents();

  SaveCloseReopen("password.kxp");
  if (HasFatalFailure()) return;
  EXPECT_EQ(program->m_nPassword, 0x12AB);
  EXPECT_EQ(program->m_byPasswordFlag, 1);
}

/// Fewer program lines under a cursor far down (5 contacts, an older model):
/// the cursor goes to the first cell and the view shows it, as after Undo.
TEST_F(CMainFrameLadderTest, testFewerLinesUnderAFarCursorBringTheCursorHomeIntoView) {
  QScrollBar& scroll = *view->verticalScrollBar();
  const auto cursorFarDown = [&] {
    scroll.setValue(scroll.maximum());
    QCoreApplication::processEvents();
    (void)view->viewport()->grab();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->viewport()->width() / 3, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
    (void)view->viewport()->grab();
  };
  const auto expectCursorHomeInView = [&](const char* after) {
    SCOPED_TRACE(after);
    QCoreApplication::processEvents();
    (void)view->viewport()->grab();
    EXPECT_EQ(view->ViewState().CursorCell(kMaxDisplayRows), (std::optional<GridCell>{GridCell{0, 0}}));
    EXPECT_LT(scroll.value(), 62) << "the first row is in view";
  };

  cursorFarDown();
  const std::optional<GridCell> far = view->ViewState().CursorCell(kMaxDisplayRows);
  ASSERT_TRUE(far.has_value());
  ASSERT_GE(far->row, 400);
  RunCommand(cmd::kFiveContact);
  ASSERT_EQ(program->m_bFiveContact, 1);
  expectCursorHomeInView("5 contacts");

  RunCommand(cmd::kThreeContact);
  ASSERT_EQ(program->m_bFiveContact, 0);
  cursorFarDown();
  ASSERT_GE(view->ViewState().CursorCell(kMaxDisplayRows)->row, 300);
  prompts.dialogs.push_back([](QDialog& dialog) {
    dynamic_cast<gui::CSelectModelDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxVersion"))->setCurrentIndex(1);
    return true;
  });
  RunCommand(cmd::kSelectModel);
  ASSERT_EQ(program->m_lineCount, 300);
  expectCursorHomeInView("an older model");
}

/// A comparator in mode 8, which current relays lack, is refused at Write also
/// when the project was just opened and nothing was edited since.
TEST_F(CMainFrameLadderTest, testAComparatorInMode8OfAProjectJustOpenedIsRefusedAtWrite) {
  const LadderCell coil = CoilCell(CoilPrefix::Normal, 'G', 1);
  std::copy(coil.begin(), coil.end(),
            program->m_grid.begin() + program->LineOffset(0) + program->m_bytesPerLine - kCellBytes);
  auto record = program->m_compareParams.Record(1);
  record[1] = static_cast<std::uint8_t>(0x80 | (record[1] & 0x0F));
  SaveCloseReopen("mode8.kxp");
  if (HasFatalFailure()) return;
  ASSERT_EQ(program->m_compareParams.Mode(1), 8);
  QCoreApplication::processEvents();
  (void)view->viewport()->grab();

  SimulatedRelay relay(PeerKind::kPty);
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  MessageBoxAnswerer boxes;
  LinkTo(relay, boxes);
  if (HasFatalFailure()) return;
  relay.Update([](RelayState& s) { s.version = "061"; });  // firmware without the comparator's mode 8
  RecordingUiHost questions;
  questions.SetAnswer(true);
  const auto said = [&] {
    std::string text = boxes.texts.join(QLatin1Char('|')).toStdString();
    for (const std::string& message : questions.Messages()) text += "|" + message;
    for (const std::string& notice : questions.Notices()) text += "|" + notice;
    return text;
  };
  RunCommand(cmd::kWrite);
  EXPECT_TRUE(QTest::qWaitFor([&] { return said().find("G01: mode 8") != std::string::npos; }, 5000)) << said();
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bWriteBusy == 0; }, 30000));
  EXPECT_EQ(image.StoredCount(), 0u) << said();
}

/// The project as saved now, under one name in the test's folder.
std::string SavedProject(LadderStationWindow& window, const char* name) {
  const QString path = QString::fromStdString(window.appDir.file(name));
  window.prompts.paths.push_back(path);
  window.RunCommand(cmd::kSaveAs);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

/// A settings dialog stores no editing step: the Undo of the edit before it
/// leaves the key switch as set, and Redo brings back the project as saved
/// after the dialog, byte for byte.
TEST_F(CMainFrameLadderTest, testSettingsStoredAfterAnEditStayThroughItsUndoAndRedo) {
  QCoreApplication::processEvents();
  ToolButton(32800)->trigger();
  prompts.dialogs.push_back(CommentLines({"Pump start", "", "", ""}));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  ASSERT_EQ(program->m_rowKind[2], 1);
  ASSERT_EQ(program->m_nZSet, 0);
  RunCommand(cmd::kModuleSystemSet);
  gui::CModuleSystemSetDlg* settings = frame->ModuleSystemDialog();
  ASSERT_NE(settings, nullptr);
  settings->m_chkZSet->setChecked(true);
  settings->accept();
  ASSERT_EQ(program->m_nZSet, 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  const std::string afterSettings = SavedProject(*this, "settings.kxp");

  RunCommand(cmd::kUndo);
  EXPECT_EQ(program->m_rowKind[2], 0);
  EXPECT_EQ(program->m_nZSet, 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  RunCommand(cmd::kRedo);
  EXPECT_EQ(program->m_rowKind[2], 1);
  EXPECT_EQ(program->m_nZSet, 1);
  EXPECT_TRUE(SavedProject(*this, "redone.kxp") == afterSettings);
}

/// Symbols typed in the symbol table are one undo step of their own: Undo
/// takes them back and leaves the edit before them; both files as saved.
TEST_F(CMainFrameLadderTest, testSymbolsTypedInTheTableAreOneUndoStep) {
  QCoreApplication::processEvents();
  ToolButton(32800)->trigger();
  prompts.dialogs.push_back(CommentLines({"Pump start", "", "", ""}));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  ASSERT_EQ(program->m_rowKind[2], 1);
  const std::string before = SavedProject(*this, "before.kxp");
  gui::CContactSymbolDlg* table = nullptr;
  ASSERT_NO_FATAL_FAILURE(TypePumpAsFirstSymbol(table));
  table->m_btnOk->click();
  ASSERT_EQ(program->m_pElemNote->GetNoteByText("I01"), "pump");
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  const std::string typed = SavedProject(*this, "typed.kxp");

  RunCommand(cmd::kUndo);
  EXPECT_EQ(program->m_rowKind[2], 1);
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "");
  EXPECT_TRUE(frame->GetDocument()->IsModified());
  EXPECT_TRUE(SavedProject(*this, "undone.kxp") == before);
  RunCommand(cmd::kRedo);
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "pump");
  EXPECT_TRUE(SavedProject(*this, "redone.kxp") == typed);
}

}  // namespace
}  // namespace qm::tests
