// The windows bound to a program when it leaves the view (another station,
// Delete Station, Close, Import) and when Print walks the stations: the main
// window as the application makes it, over a real project of ladder stations.

#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CElemNote.h>
#include <core/model/ElementTypes.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CRTCSetDlg.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/tools/CLadFindDlg.h>
#include <gui/ui/CHoverEditListCtrl.h>
#include <gui/ui/ScreenFit.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderViewState.h>
#include <core/model/LadderCell.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>

#include <support/RecordingUiHost.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qm::tests {
namespace {

class CMainFrameTransitionsTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// A second ladder station, made current as New Station leaves it.
  void AddStation() {
    prompts.dialogs.push_back([](QDialog& dialog) {
      return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
    RunCommand(cmd::kNewStation);
    ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
    Bind();
  }
  void OpenSettingsWindows() {
    RunCommand(cmd::kClockSet);
    RunCommand(cmd::kModuleSystemSet);
    ASSERT_NE(frame->ClockDialog(), nullptr);
    ASSERT_NE(frame->ModuleSystemDialog(), nullptr);
    ASSERT_TRUE(frame->ClockDialog()->isVisible());
    ASSERT_TRUE(frame->ModuleSystemDialog()->isVisible());
    ASSERT_EQ(frame->ClockDialog()->m_model.Program(), program);
  }
  /// The ladder symbol table on I, "pump" typed on I01 and not confirmed.
  gui::CContactSymbolDlg* TypeIntoSymbolTable() {
    view->OnInitialUpdate();
    RunCommand(cmd::kSymbol);
    gui::CContactSymbolDlg* table = ladder->SymbolDialog();
    EXPECT_NE(table, nullptr);
    if (table == nullptr) return nullptr;
    gui::CListCellEdit* edit = table->m_lstSymbols->EditSubItem(0, 2);
    EXPECT_NE(edit, nullptr);
    if (edit == nullptr) return nullptr;
    QTest::keyClicks(edit, "pump");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(table->Model().HasTypedSymbols());
    return table;
  }

  RecordingUiHost host;
};

TEST_F(CMainFrameTransitionsTest, testAStationShownTakesTheKeys) {
  frame->show();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  frame->Tree()->setFocus();  // the user was in the project tree
  ASSERT_NO_FATAL_FAILURE(AddStation());
  QCoreApplication::processEvents();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  EXPECT_TRUE(view->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
}

TEST_F(CMainFrameTransitionsTest, testTheTreesKeysChooseAStationAsAClickDoes) {
  ASSERT_NO_FATAL_FAILURE(AddStation());
  const CLADProgram* second = program;
  gui::CCJTreeCtrl* tree = frame->Tree();
  const auto press = [&](Qt::Key key) {
    tree->setFocus();
    QTest::keyClick(tree, key);
    QCoreApplication::processEvents();
    (void)frame->grab();
  };
  // The highlighted station is the one shown, which Export and Delete Station act on.
  press(Qt::Key_Up);
  EXPECT_EQ(gui::CCJTreeCtrl::ItemData(tree->currentItem()), 1);
  EXPECT_NE(frame->GetActiveProgram(), second) << "Up shows the first station";
  ASSERT_NO_FATAL_FAILURE(Bind());
  // A switch the run mode refuses says so, and the highlight stays on the station shown.
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  prompts.messages.clear();
  press(Qt::Key_Down);
  EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Simulator Mode!Can't switch!")});
  EXPECT_EQ(frame->GetActiveProgram(), program);
  EXPECT_EQ(program->m_bSimulating, 1);
  EXPECT_EQ(gui::CCJTreeCtrl::ItemData(tree->currentItem()), 1);
  // A right click refused the same way leaves the highlight there too.
  prompts.messages.clear();
  const QRect other = tree->visualItemRect(tree->FindItemByData(2));
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, other.center());
  QCoreApplication::processEvents();
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr; popup = QApplication::activePopupWidget())
    popup->close();
  EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Simulator Mode!Can't switch!")});
  EXPECT_EQ(gui::CCJTreeCtrl::ItemData(tree->currentItem()), 1);
}

TEST_F(CMainFrameTransitionsTest, testADialogTallerThanTheScreenFitsAndScrollsToItsButtons) {
  struct SmallScreen {
    SmallScreen() { gui::LimitScreenRoom(QRect(0, 0, 480, 320)); }
    ~SmallScreen() { gui::LimitScreenRoom(std::nullopt); }
  } small;
  RunCommand(cmd::kModuleSystemSet);
  QDialog* dialog = frame->ModuleSystemDialog();
  ASSERT_NE(dialog, nullptr);
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_LE(dialog->frameGeometry().width(), 480);
  EXPECT_LE(dialog->frameGeometry().height(), 320);
  // Set is there to be scrolled to, inside the dialog.
  auto* set = dialog->findChild<QAbstractButton*>(QStringLiteral("btnOk"));
  ASSERT_NE(set, nullptr);
  auto* scroll = dialog->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(scroll->isAncestorOf(set));
  scroll->ensureWidgetVisible(set);
  const QRect shown = QRect(set->mapTo(dialog, QPoint(0, 0)), set->size());
  EXPECT_TRUE(dialog->rect().contains(shown)) << shown.y() << " in " << dialog->height();
}

TEST_F(CMainFrameTransitionsTest, testNewStationAsksBeforeItEndsAPausedSimulation) {
  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  RunCommand(cmd::kPause);
  prompts.answers.push_back(false);
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(prompts.questions.size(), 1);
  EXPECT_EQ(prompts.questions.back().toStdString(), "Simulator Will Auto Abort...");
  EXPECT_EQ(program->m_bSimulating, 1) << "No keeps the simulation";
  EXPECT_EQ(frame->GetDocument()->StationCount(), 1);
  const CLADProgram* first = program;
  prompts.answers.push_back(true);
  ASSERT_NO_FATAL_FAILURE(AddStation());
  EXPECT_EQ(first->m_bSimulating, 0);
}

TEST_F(CMainFrameTransitionsTest, testClockAndModuleSystemLetGoOfAProgramThatLeaves) {
  // Each way a program leaves: the windows close and OK writes nowhere.
  const std::vector<std::pair<const char*, std::function<void()>>> leaves{
      {"another station", [this] { ASSERT_TRUE(frame->SelectStation(0)); }},
      {"delete station",
       [this] {
         frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(2));
         prompts.answers.push_back(true);
         RunCommand(cmd::kDeleteStation);
         ASSERT_EQ(frame->GetDocument()->StationCount(), 1);
       }},
      {"close", [this] {
         prompts.saves.push_back(QMessageBox::No);
         RunCommand(cmd::kCloseProject);
         ASSERT_EQ(frame->GetDocument(), nullptr);
       }}};
  for (const auto& [name, leave] : leaves) {
    SCOPED_TRACE(name);
    if (frame->GetDocument()->StationCount() < 2) AddStation();
    ASSERT_TRUE(frame->SelectStation(1));
    Bind();
    OpenSettingsWindows();
    leave();
    for (QDialog* window : {static_cast<QDialog*>(frame->ClockDialog()), static_cast<QDialog*>(frame->ModuleSystemDialog())})
      EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(frame->ClockDialog()->m_model.Program(), nullptr);
    EXPECT_EQ(frame->ModuleSystemDialog()->m_model.Program(), nullptr);
    // A late OK (the sanitizers watch) stores into no program.
    frame->ClockDialog()->accept();
    frame->ModuleSystemDialog()->accept();
  }
  // Opened again, they take the program shown now.
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewProject);
  Bind();
  RunCommand(cmd::kClockSet);
  EXPECT_EQ(frame->ClockDialog()->m_model.Program(), program);
}

TEST_F(CMainFrameTransitionsTest, testPrintKeepsTheShownStationAndWhatWasTypedInItsSymbolTable) {
  AddStation();
  ASSERT_TRUE(frame->SelectStation(0));
  Bind();
  gui::CContactSymbolDlg* table = TypeIntoSymbolTable();
  ASSERT_NE(table, nullptr);
  CLADProgram* shown = program;

  std::vector<int> printed;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    printed.push_back(frame->PrintingStation());
    EXPECT_EQ(frame->CurrentStation(), 0);  // the walk does not switch the view
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(appDir.file("p" + std::to_string(printed.size()) + ".pdf")));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(printed, (std::vector<int>{0, 1}));
  EXPECT_EQ(frame->PrintingStation(), -1);
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_EQ(frame->GetActiveProgram(), shown);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(table->Model().Program(), shown);
  EXPECT_EQ(table->Model().Rows().at(0).symbol, "pump");
  EXPECT_TRUE(host.Questions().empty());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();

  // The row is still the user's to confirm.
  table->m_btnOk->click();
  EXPECT_EQ(shown->m_pElemNote->GetNoteByText("I01"), "pump");
}

TEST_F(CMainFrameTransitionsTest, testAnImportAsksAboutTypedSymbolsWhileTheProgramCanStillBeKept) {
  gui::CContactSymbolDlg* table = TypeIntoSymbolTable();
  ASSERT_NE(table, nullptr);
  CLADProgram* before = program;
  // No file chosen: nothing asked, the row still the user's to confirm.
  RunCommand(cmd::kImportProgram);
  EXPECT_TRUE(table->isVisible());
  EXPECT_TRUE(host.Questions().empty());

  // A file chosen: the typed row is offered before the question that may
  // still keep the program; No to replacing it keeps the row applied.
  host.SetAnswer(true);  // apply the typed row
  prompts.paths.push_back(QString::fromStdString(appDir.file("good.vrl")));
  RunCommand(cmd::kExportProgram);
  prompts.paths.push_back(QString::fromStdString(appDir.file("good.vrl")));
  prompts.answers.push_back(false);  // do not replace the station's program
  RunCommand(cmd::kImportProgram);
  EXPECT_EQ(host.Questions().size(), 1u);
  EXPECT_EQ(prompts.questions.size(), 1);
  EXPECT_EQ(frame->GetActiveProgram(), before);
  EXPECT_EQ(before->m_pElemNote->GetNoteByText("I01"), "pump");

  // A refused file changes nothing; one read whole replaces the program.
  appDir.write("broken.vrl", "not a ladder program");
  prompts.paths.push_back(QString::fromStdString(appDir.file("broken.vrl")));
  prompts.answers.push_back(true);
  RunCommand(cmd::kImportProgram);
  EXPECT_FALSE(prompts.messages.isEmpty());
  EXPECT_EQ(frame->GetActiveProgram(), before);
  prompts.paths.push_back(QString::fromStdString(appDir.file("good.vrl")));
  prompts.answers.push_back(true);
  RunCommand(cmd::kImportProgram);
  EXPECT_EQ(table->Model().Program(), nullptr);
  Bind();
  EXPECT_NE(program, nullptr);
}

TEST_F(CMainFrameTransitionsTest, testCloseOffersTypedSymbolsBeforeTheSaveQuestion) {
  gui::CContactSymbolDlg* table = TypeIntoSymbolTable();
  ASSERT_NE(table, nullptr);
  host.SetAnswer(true);  // apply them
  const QString path = QString::fromStdString(appDir.file("typed.kxp"));
  prompts.saves.push_back(QMessageBox::Yes);
  prompts.paths.push_back(path);
  RunCommand(cmd::kCloseProject);
  ASSERT_EQ(frame->GetDocument(), nullptr);
  EXPECT_EQ(host.Questions().size(), 1u);

  ASSERT_TRUE(frame->OpenProjectFromPath(path)) << prompts.messages.join(QLatin1Char('|')).toStdString();
  Bind();
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "pump");
}

TEST_F(CMainFrameTransitionsTest, testOpenOffersTypedSymbolsFirstAndACancelledSaveQuestionClosesNothing) {
  OpenSettingsWindows();
  gui::CContactSymbolDlg* table = TypeIntoSymbolTable();
  ASSERT_NE(table, nullptr);
  host.SetAnswer(true);  // apply them
  const int savesAsked = prompts.savesAsked;
  RunCommand(cmd::kOpenProject);  // Cancel on the save question
  EXPECT_EQ(host.Questions().size(), 1u);
  EXPECT_EQ(prompts.savesAsked, savesAsked + 1);
  // Applied before the save question, which a Yes would have saved.
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "pump");

  RunCommand(cmd::kCloseProject);  // Cancel again
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_TRUE(frame->ClockDialog()->isVisible());
  EXPECT_TRUE(frame->ModuleSystemDialog()->isVisible());
  EXPECT_EQ(frame->ClockDialog()->m_model.Program(), program);
}

// Yes to "save it or not?" that saves nothing (the file dialog cancelled, or
// the save failing) keeps the project open, its edits unsaved and marked.
TEST_F(CMainFrameTransitionsTest, testASaveThatDidNotHappenKeepsTheProject) {
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Close", [&] { RunCommand(cmd::kCloseProject); }},
      {"New", [&] { RunCommand(cmd::kNewProject); }},
      {"Open", [&] { RunCommand(cmd::kOpenProject); }},
      {"Quit", [&] { frame->close(); }}};
  // First the file dialog is cancelled; then a file in no folder fails to save.
  for (const QString& answer : {QString(), QString::fromStdString(appDir.file("no-folder/p.kxp"))}) {
    for (const auto& [name, command] : commands) {
      frame->GetDocument()->SetModifiedFlag(true);
      prompts.saves.push_back(QMessageBox::Yes);
      if (frame->ProjectPath().isEmpty()) prompts.paths.push_back(answer);
      const int chosen = prompts.pathsAsked;
      command();
      ASSERT_NE(frame->GetDocument(), nullptr) << name;
      EXPECT_TRUE(frame->GetDocument()->IsModified()) << name;
      EXPECT_TRUE(frame->isVisible()) << name;
      EXPECT_LE(prompts.pathsAsked, chosen + 1) << name;  // no further file chosen to open
      EXPECT_NE(frame->GetActiveProgram(), nullptr) << name;
    }
  }
  // The failed save named its file.
  EXPECT_TRUE(std::ranges::any_of(prompts.errors, [&](const QString& text) { return text.contains(QStringLiteral("no-folder")); }))
      << prompts.errors.join(QLatin1Char('|')).toStdString();
}

// Both symbol tables stay open while the user goes on: each OK, and each
// change of the kind shown, stores what was typed in it, never its listing
// back over a symbol set elsewhere since.
TEST_F(CMainFrameTransitionsTest, testASymbolTableStoresWhatWasTypedNotWhatItListed) {
  view->OnInitialUpdate();
  const auto paint = [this] {
    QCoreApplication::processEvents();
    (void)view->viewport()->grab();
  };
  const auto type = [](gui::CContactSymbolDlg& table, int row, const char* text) {
    gui::CListCellEdit* edit = table.m_lstSymbols->EditSubItem(row, 2);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  // The frame's table, turned to M, lists M01 without a symbol.
  RunCommand(cmd::kSymbol);
  gui::CContactSymbolDlg* table = ladder->SymbolDialog();
  ASSERT_NE(table, nullptr);
  const auto& entries = table->Model().Entries();
  const auto m = std::find_if(entries.begin(), entries.end(), [](const auto* kind) { return kind->kind == NoteKind::M; });
  ASSERT_NE(m, entries.end());
  table->m_cbxKind->setCurrentIndex(static_cast<int>(m - entries.begin()));
  ASSERT_EQ(table->Model().CurrentKind(), NoteKind::M);
  paint();
  // The view's table of M (the button beside M): "pump" on M01, OK.
  view->SideButton(gui::CLADView::kBrowseButtonIds[0])->click();
  gui::CContactSymbolDlg* mTable = view->SymbolDialog();
  ASSERT_NE(mTable, nullptr);
  ASSERT_NE(mTable, table);
  ASSERT_EQ(mTable->Model().CurrentKind(), NoteKind::M);
  ASSERT_NO_FATAL_FAILURE(type(*mTable, 0, "pump"));
  mTable->m_btnOk->click();
  ASSERT_EQ(program->m_pElemNote->GetNoteByText("M01"), "pump");
  paint();
  // "fan" on M02 in the first table, OK: M01 keeps "pump".
  ASSERT_TRUE(table->isVisible());
  ASSERT_NO_FATAL_FAILURE(type(*table, 1, "fan"));
  table->m_btnOk->click();
  paint();
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("M02"), "fan");
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("M01"), "pump");
  // Opened again and turned to M it lists both; "tank" on M01 in the view's
  // table, then the first table, untouched, turned to I stores nothing over it.
  if (!table->isVisible()) RunCommand(cmd::kSymbol);
  ASSERT_TRUE(table->isVisible());
  table->m_cbxKind->setCurrentIndex(static_cast<int>(m - entries.begin()));
  ASSERT_EQ(table->Model().Rows()[0].symbol, "pump");
  if (!mTable->isVisible()) view->SideButton(gui::CLADView::kBrowseButtonIds[0])->click();
  ASSERT_TRUE(mTable->isVisible());
  ASSERT_NO_FATAL_FAILURE(type(*mTable, 0, "tank"));
  mTable->m_btnOk->click();
  paint();
  table->m_cbxKind->setCurrentIndex(0);
  ASSERT_EQ(table->Model().CurrentKind(), NoteKind::I);
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("M01"), "tank");
}

TEST_F(CMainFrameTransitionsTest, testFindForgetsThePlacesOfAStationThatLeaves) {
  program->m_rowsInUse = 1;
  std::copy_n(ContactCell('I', 1, false).begin(), 4, program->m_grid.begin());
  view->OnInitialUpdate();
  RunCommand(cmd::kFind);
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_edtOperand->setText(QStringLiteral("I01"));
  find->m_btnFindAll->click();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
  AddStation();  // the new station is shown
  EXPECT_EQ(ladder->FindDialog(), find);
  EXPECT_TRUE(find->Model().FoundPlaces().empty());
  EXPECT_EQ(find->m_lstPlaces->rowCount(), 0);
}

// The places Find All listed name cells of the layout they were found in: a
// contact-layout conversion moves the coils, and the list goes with the
// layout it names.
TEST_F(CMainFrameTransitionsTest, testFindPlacesGoWithAContactLayoutConversion) {
  program->m_rowsInUse = 1;
  std::copy_n(ContactCell('I', 1, false).begin(), 4, program->m_grid.begin());
  std::copy_n(CoilCell(CoilPrefix::Normal, 'Q', 1).begin(), 4, program->m_grid.begin() + 12);
  view->OnInitialUpdate();
  RunCommand(cmd::kFind);
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_edtOperand->setText(QStringLiteral("Q01"));
  find->m_btnFindAll->click();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
  QCoreApplication::processEvents();
  (void)view->viewport()->grab();
  RunCommand(cmd::kFiveContact);
  ASSERT_EQ(program->m_bFiveContact, 1);
  QCoreApplication::processEvents();
  (void)view->viewport()->grab();
  // Nothing listed leads to a cell of the layout before; Find All lists anew.
  EXPECT_EQ(find->m_lstPlaces->rowCount(), 0);
  EXPECT_TRUE(find->Model().FoundPlaces().empty());
  find->m_btnFindAll->click();
  ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
  QTest::mouseClick(find->m_lstPlaces->viewport(), Qt::LeftButton, {},
                    find->m_lstPlaces->visualItemRect(find->m_lstPlaces->item(0, 1)).center());
  const std::optional<GridCell> cursor = view->ViewState().CursorCell(program->m_rowsInUse);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(*cursor, (GridCell{10, 0}));  // the coil, last of five contacts
}

// An ordinary edit moves or changes cells too: the places listed before it
// would lead elsewhere, so the list goes with each edit and Find All lists anew.
TEST_F(CMainFrameTransitionsTest, testFindPlacesGoWithEachEditOfTheProgram) {
  program->m_rowsInUse = 3;
  std::copy_n(ContactCell('I', 1, false).begin(), 4, program->m_grid.begin());
  view->OnInitialUpdate();
  view->Controller().PushLadderUndo();  // the program as placed, for Undo to come back to
  QCoreApplication::processEvents();
  RunCommand(cmd::kFind);
  gui::CLadFindDlg* find = ladder->FindDialog();
  ASSERT_NE(find, nullptr);
  find->m_edtOperand->setText(QStringLiteral("I01"));
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"Insert key",
       [this] {
         const Rect cell = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).cellRect({0, 0});
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                           view->ToViewport(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)));
         view->setFocus();
         QTest::keyClick(view, Qt::Key_Insert);
         ASSERT_EQ(program->m_grid[program->LineOffset(1)], 'I');  // the contact moved down a line
       }},
      {"Undo", [this] {
         RunCommand(cmd::kUndo);
         ASSERT_EQ(program->m_grid[0], 'I');
       }}};
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    find->m_btnFindAll->click();
    ASSERT_EQ(find->m_lstPlaces->rowCount(), 1);
    edit();
    (void)view->viewport()->grab();
    EXPECT_EQ(find->m_lstPlaces->rowCount(), 0);
    EXPECT_TRUE(find->Model().FoundPlaces().empty());
  }
}

}  // namespace
}  // namespace qm::tests
