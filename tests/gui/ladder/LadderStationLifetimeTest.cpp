// What the ladder window's aids keep of a program: the symbol table when its
// station is deleted or imported over, and the Replace window and the coil
// editor while the program runs, and the edits begun before a run. The main
// window as the application makes it.

#include "../app/LadderStationWindow.h"
#include "../app/OneStationFrame.h"
#include "LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderEditHost.h>
#include <core/ladder/LadderGeometry.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/ladder/LadderRowEdits.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/LadderCell.h>
#include <core/model/LinkDigits.h>
#include <gui/ladder/CEditContactCoilDlg.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadInstructionPage.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/tools/CContactSymbolDlg.h>
#include <gui/tools/CReplaceDlg.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>

#include <support/RecordingUiHost.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace qm::tests {
namespace {

/// The main window over a real project of two ladder stations, the second shown.
class LadderSymbolTableLifetimeTest : public ::testing::Test, public LadderStationWindow {
protected:
  LadderSymbolTableLifetimeTest() {
    prompts.dialogs.push_back([](QDialog&) { return true; });  // the new station's defaults
    RunCommand(cmd::kNewStation);
    Bind();
  }
  /// The frame's symbol table, opened on the shown station.
  gui::CContactSymbolDlg& OpenSymbolTable() {
    RunCommand(cmd::kSymbol);
    gui::CContactSymbolDlg* table = ladder->SymbolDialog();
    EXPECT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->Model().Program(), program);
    return *table;
  }
  /// Two ticks of the table's timer go by.
  static void TwoTicks() { QTest::qWait(2 * gui::CContactSymbolDlg::kTickMs + 100); }
};

TEST_F(LadderSymbolTableLifetimeTest, testTheTableClosesWhenItsStationIsDeleted) {
  RecordingUiHost host;
  ASSERT_EQ(frame->CurrentStation(), 1);
  gui::CContactSymbolDlg& table = OpenSymbolTable();
  // A symbol typed for I01 and not confirmed.
  ASSERT_EQ(table.m_lstSymbols->item(0, 1)->text(), "I01");
  auto* edit = table.m_lstSymbols->EditSubItem(0, 2);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "pump");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(table.m_lstSymbols->item(0, 2)->text(), "pump");
  // The tree's item of the shown station, deleted with the user's Yes.
  frame->SelectCurrentStationItem();
  prompts.answers.push_back(true);
  RunCommand(cmd::kDeleteStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 1);
  Bind();
  EXPECT_FALSE(table.isVisible());
  EXPECT_EQ(table.Model().Program(), nullptr);
  TwoTicks();
  table.OnTick();
  table.OnOkButton();  // takes nothing into the station shown now
  EXPECT_EQ(program->m_pElemNote->GetNoteByText("I01"), "");
  EXPECT_TRUE(host.Questions().empty()) << "nothing asked about symbols of a station that is gone";
  // Opened on the station left, the table shows none of what was typed.
  gui::CContactSymbolDlg& again = OpenSymbolTable();
  EXPECT_EQ(again.m_lstSymbols->item(0, 2)->text(), "");
}

TEST_F(LadderSymbolTableLifetimeTest, testTheTableClosesWhenAnImportReplacesItsProgram) {
  const std::string file = appDir.file("line.vrl");
  prompts.paths.push_back(QString::fromStdString(file));
  RunCommand(cmd::kExportProgram);
  gui::CContactSymbolDlg& table = OpenSymbolTable();
  prompts.paths.push_back(QString::fromStdString(file));
  prompts.answers.push_back(true);
  RunCommand(cmd::kImportProgram);
  ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  Bind();
  EXPECT_FALSE(table.isVisible());
  EXPECT_EQ(table.Model().Program(), nullptr);
  TwoTicks();
  // Opened again, it shows the imported program.
  EXPECT_EQ(OpenSymbolTable().Model().Program(), program);
}

/// The main window's ladder station with its relay panel shown.
class LadderPanelEditEndsOnRunModeTest : public ::testing::Test, public LadderStationWindow {
protected:
  LadderPanelEditEndsOnRunModeTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    EXPECT_EQ(program->m_nPanelMode, 1);
  }
  /// The data-register item (menu line 5), a register's value opened for editing by SEL and stepped Up.
  void EditARegisterValue() {
    for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) ClickPanelKey(PanelKey::Esc);
    ClickPanelKey(PanelKey::Esc);
    for (int i = 0; i < 4; ++i) ClickPanelKey(PanelKey::Down);
    ClickPanelKey(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 5);
    for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 6; ++i) ClickPanelKey(PanelKey::Right);
    ClickPanelKey(PanelKey::Sel);
    ASSERT_EQ(program->m_nPanelSubState, 1) << "the value is being edited";
    ClickPanelKey(PanelKey::Up);
  }
};

TEST_F(LadderPanelEditEndsOnRunModeTest, testStartingAndStoppingTheSimulatorEndsAnOpenPanelEdit) {
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start ? "simulator started" : "simulator stopped");
    ASSERT_NO_FATAL_FAILURE(EditARegisterValue());
    const auto registers = program->m_drParams.bytes;
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, start ? 1 : 0);
    // The edit ended as ESC ends it: nothing stored, the menu list of the new run mode shown.
    EXPECT_EQ(program->m_nPanelSubState, 0);
    EXPECT_EQ(program->m_drParams.bytes, registers);
    EXPECT_EQ(program->m_nPanelLevel, 2);
    EXPECT_EQ(program->m_nMenuItem, 0);
    // The keys act on the menu list again: OK opens the item under the cursor.
    ClickPanelKey(PanelKey::Ok);
    EXPECT_NE(program->m_nMenuItem, 0);
  }
}

TEST_F(LadderPanelEditEndsOnRunModeTest, testLinkEndsAnOpenPanelEditAsEscDoesEvenWhenThePortDialogIsCancelled) {
  ASSERT_NO_FATAL_FAILURE(EditARegisterValue());
  const auto registers = program->m_drParams.bytes;
  const int dialogsRun = prompts.runs;
  RunCommand(cmd::kLink);  // the port dialog is cancelled: the run mode stays
  ASSERT_EQ(prompts.runs, dialogsRun + 1);
  ASSERT_EQ(program->m_bLinked, 0);
  // ESC's own step: the register list again, nothing stored, and no menu rebuilt over it.
  EXPECT_EQ(program->m_nPanelSubState, 0);
  EXPECT_EQ(program->m_drParams.bytes, registers);
  EXPECT_EQ(program->m_nPanelLevel, 2);
  EXPECT_EQ(program->m_nMenuItem, 5);
}

TEST_F(LadderSymbolTableLifetimeTest, testRowsMarkedOnOneStationAreNotCutFromTheNextOneShown) {
  const auto threeRungs = [](CLADProgram& p) {
    for (int line = 0; line < 3; ++line) {
      PlaceRung(p, line, ContactCell('I', line + 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', line + 1));
    }
  };
  threeRungs(*program);
  QCoreApplication::processEvents();
  // Lines 0 to 2 marked by a drag on the second station.
  const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
  const auto onLine = [&](int line) { return view->ToViewport(QPoint(x0 + 30, 30 + line * LadderGeometry::kRowPitch)); };
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onLine(0));
  QTest::mouseMove(view->viewport(), onLine(2));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onLine(2));
  ASSERT_EQ(view->ViewState().m_nMarkEnd, 2);

  ASSERT_TRUE(frame->SelectStation(0));
  ASSERT_NO_FATAL_FAILURE(Bind());
  threeRungs(*program);
  const auto grid = program->m_grid;
  view->viewport()->repaint();
  EXPECT_EQ(view->ViewState().m_bMarkStartSet + view->ViewState().m_bMarkEndSet, 0);
  // Cut takes no rows of the station now shown.
  view->OnCommand(LadderCmd::Cut);
  EXPECT_TRUE(program->m_grid == grid);
}

/// One ladder station in the main window; line 0 holds I01 driving the coil Q01.
class LadderRunningEditsTest : public OneStationFrameFixture {
protected:
  LadderRunningEditsTest() : ladder(dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow())) {
    Put(0, 0, ContactCell('I', 1, false, kConnectorNext));
    Put(0, 3, CoilCell(CoilPrefix::Normal, 'Q', 1));
    program->CollectUsedOperands();
  }
  void StartSimulator() {
    Run(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  }
  void StopSimulator() {
    Run(LadderCmd::Simulator);
    EXPECT_EQ(program->m_bSimulating, 0);
  }
  /// A second rung (I02 to Q02) on line 1, the window shown: its ladder view.
  gui::CLADView& ShowTwoRungs() {
    Put(1, 0, ContactCell('I', 2, false, kConnectorNext));
    Put(1, 3, CoilCell(CoilPrefix::Normal, 'Q', 2));
    program->CollectUsedOperands();
    frame->show();
    QCoreApplication::processEvents();
    return *ladder->View();
  }

  gui::CLadderFrame* ladder;
};

TEST_F(LadderRunningEditsTest, testAnOpenReplaceWindowRefusesWhileTheProgramIsSimulated) {
  ASSERT_NE(ladder, nullptr);
  Run(cmd::kReplace);
  gui::CReplaceDlg* replace = ladder->ReplaceDialog();
  ASSERT_NE(replace, nullptr);
  replace->m_edtFind->setText("I1");
  replace->m_edtNew->setText("I02");
  replace->m_rbtnAll->setChecked(true);
  ASSERT_TRUE(replace->m_btnReplaceAll->isEnabled());
  StartSimulator();
  EXPECT_FALSE(Enabled(cmd::kReplace));
  // The open window follows the run mode at once: its commands are off.
  EXPECT_FALSE(replace->m_btnReplaceAll->isEnabled());
  EXPECT_FALSE(replace->m_btnOk->isEnabled());
  StopSimulator();

  // Stopped, the same window replaces.
  EXPECT_TRUE(replace->m_btnReplaceAll->isEnabled());
  EXPECT_TRUE(replace->m_btnOk->isEnabled());
  document->modified = false;
  prompts.dialogs.push_back([](QDialog&) { return true; });
  replace->m_btnReplaceAll->click();
  EXPECT_EQ(Cell(0, 0), "I02-");
  EXPECT_TRUE(document->modified);
}

TEST_F(LadderRunningEditsTest, testOkInTheCoilEditorWhileSimulatingKeepsTheCoilAndTakesItsSymbol) {
  ASSERT_NE(ladder, nullptr);
  frame->show();
  QCoreApplication::processEvents();
  gui::CLADView& view = *ladder->View();
  const std::array<std::uint8_t, 4> q01 = {'Q', 'Q', '0', '1'};
  LadOperandNotes::SetElementNote(*program, q01, "lamp");
  StartSimulator();
  document->modified = false;
  bool opened = false;
  prompts.dialogs.push_back([&opened](QDialog& shown) {
    auto* dialog = qobject_cast<gui::CEditContactCoilDlg*>(&shown);
    if (dialog == nullptr || dialog->CurrentPage() == nullptr) return false;
    opened = true;
    dialog->CurrentPage()->Model().m_strSymbol = "pump";
    dialog->m_btnOk->click();
    return false;
  });
  const int x0 = LadderGeometry::ForProgram(*program, view.ViewState().m_rcView).originX();
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.ToViewport(QPoint(x0 + 62 * 6 - 10, 30)));
  ASSERT_TRUE(opened);
  // The symbol is a note beside the running program, taken as in any edit.
  EXPECT_EQ(LadOperandNotes::GetOperandNote(*program, ElemType::Q, 0), "pump");
  EXPECT_EQ(Cell(0, 3), "\aQ01");
  EXPECT_TRUE(document->modified);
  StopSimulator();
}

TEST_F(LadderRunningEditsTest, testNoEditBegunBeforeTheSimulatorActsAfterIt) {
  ASSERT_NE(ladder, nullptr);
  gui::CLADView& view = ShowTwoRungs();
  const int x0 = LadderGeometry::ForProgram(*program, view.ViewState().m_rcView).originX();
  const auto onLine = [&](int line) { return view.ToViewport(QPoint(x0 + 30, 30 + line * LadderGeometry::kRowPitch)); };
  QAction* insert = nullptr;
  for (int bar = 0; bar < 3 && insert == nullptr; ++bar) {
    insert = ladder->ToolBar(bar)->findChild<QAction*>(QStringLiteral("cmd32799"));
  }
  ASSERT_NE(insert, nullptr);

  // The Insert tool armed, then the program run: its cursor is no more shown
  // over the running diagram, nor is its button pressed, and the first click
  // after the run inserts no line.
  insert->trigger();
  ASSERT_EQ(view.Controller().Tool(), LadderTool::Insert);
  StartSimulator();
  view.viewport()->repaint();
  QTest::mouseMove(view.viewport(), onLine(0));
  EXPECT_EQ(view.CursorId(), LadderCursor::Grid);
  EXPECT_FALSE(insert->isChecked());
  StopSimulator();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onLine(0));
  EXPECT_EQ(view.Controller().Tool(), LadderTool::None);
  EXPECT_EQ(Cell(0, 0), "I01-");
  EXPECT_EQ(Cell(1, 0), "I02-");

  // A press on line 0 held over the run: moved onto line 1 afterwards, it
  // marks no rows, as it began before the run.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onLine(0));
  StartSimulator();
  StopSimulator();
  QTest::mouseMove(view.viewport(), onLine(1));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onLine(1));
  EXPECT_EQ(view.ViewState().m_bMarkEndSet, 0);
  EXPECT_EQ(view.ViewState().m_bMarkStartSet, 0);
}

// A line put between two linked lines by Insert (at the lower one) or Enter
// (after the upper one) takes no link: the link between them is cut on both
// sides, as for pasted rows, and no link runs across the new line.
TEST_F(LadderRunningEditsTest, testALineInsertedBetweenLinkedLinesCutsTheLinkAcrossIt) {
  ASSERT_NE(ladder, nullptr);
  gui::CLADView& view = ShowTwoRungs();
  const LadderGeometry geo = LadderGeometry::ForProgram(*program, view.ViewState().m_rcView);
  const int connector = program->LineOffset(1) + 3;  // right of line 1's first contact, up to line 0
  const auto connectorOf = [this](int line) { return program->m_grid[static_cast<std::size_t>(program->LineOffset(line) + 3)]; };
  const auto linkUpBytes = [this](int line) {
    const auto first = program->m_linkArea.begin() + program->LineOffset(line);
    return std::count_if(first, first + 3, [](std::uint8_t b) { return b != 0; });
  };
  const auto linkUp = [&](int line) {
    return linkUpBytes(line) > 0 || connectorOf(line) == kConnectorEnd || connectorOf(line) == kConnectorThrough;
  };
  const auto linkDown = [&](int line) { return connectorOf(line) == kConnectorDown || connectorOf(line) == kConnectorThrough; };
  const auto grid = program->m_grid;
  const auto links = program->m_linkArea;
  struct Way {
    const char* name;
    Qt::Key key;
    int row;  // where the cursor stands
  };
  for (const Way& way : {Way{"Insert", Qt::Key_Insert, 1}, Way{"Enter", Qt::Key_Return, 0}}) {
    SCOPED_TRACE(way.name);
    program->m_grid = grid;
    program->m_linkArea = links;
    ASSERT_TRUE(LadderRowEdits(*program, nullptr).ToggleVerticalLink(connector));
    ASSERT_TRUE(linkDown(0));
    ASSERT_TRUE(linkUp(1));
    const Rect cell = geo.cellRect({0, way.row});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.ToViewport(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)));
    view.setFocus();
    QTest::keyClick(&view, way.key);
    (void)view.viewport()->grab();
    ASSERT_EQ(Cell(2, 0).substr(0, 3), "I02");  // the lower line moved down
    EXPECT_EQ(Cell(1, 0).substr(0, 3), "   ");
    EXPECT_FALSE(linkDown(0));
    EXPECT_FALSE(linkUp(1));
    EXPECT_FALSE(linkDown(1));
    EXPECT_FALSE(linkUp(2));
    EXPECT_EQ(Cell(0, 0).substr(0, 3), "I01");
  }
}

}  // namespace
}  // namespace qm::tests
