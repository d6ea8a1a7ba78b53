/*
 * Runs commands of the main frame on a project with one ladder station and checks which are
 * enabled or checked and what they change. A test puts the program into a state, either by writing
 * its fields directly or by running a command, and then reads back the actions, the program, the
 * document flag or the recorded prompts. Some tests hand the frame a recording ProgramFrame to see
 * what is forwarded, while others drive the real CLadderFrame with mouse, keys and painting.
 * Dialogs answered through prompts.dialogs need their handler queued before the command that opens
 * them.
 */
#include "OneStationFrame.h"
#include <support/TestPaths.h>

#include <core/app/NetworkSetCommand.h>
#include <core/app/ProgramFrame.h>
#include <core/app/ShellCommandIds.h>
#include <core/device/CommSettingsFile.h>
#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>
#include <core/ladder/LadderFrameController.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CMainFrame.h>
#include <gui/device/CCommPortDlg.h>
#include <gui/device/CModuleSystemSetDlg.h>
#include <gui/device/CRTCSetDlg.h>
#include <core/ladder/LadderEditController.h>
#include <core/ladder/LadderGeometry.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/ui/CLanguageSetDlg.h>
#include <support/RecordingUiHost.h>
#include <support/TempDir.h>

#include <QAction>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QImage>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace qm::tests {
namespace {

const std::string kCatalogue = ::qm::tests::ShippedCatalogueDir();

/// The window of the program as the main frame sees it.
struct RecordingFrame final : ProgramFrame {
  // Keeps arrival order and repeats, so a test can compare the whole sequence of forwarded ids.
  std::vector<int> executed;
  std::vector<int> visibleTools;
  int layoutChanges = 0;
  int moduleReads = 0;
  bool toolbars = false;
  // Holds only the switches that were set; ViewSwitch reports an id without an entry as on.
  std::map<int, bool> switches;
  bool ExecuteCommand(int id) override {
    executed.push_back(id);
    return true;
  }
  bool IsToolWindowVisible(int id) const override {
    return std::find(visibleTools.begin(), visibleTools.end(), id) != visibleTools.end();
  }
  bool AreLadderToolBarsShown() const override { return toolbars; }
  void SetLadderToolBarsShown(bool shown) override { toolbars = shown; }
  // The contains check has to come first, because at() throws for a missing key.
  bool ViewSwitch(int id) const override { return !switches.contains(id) || switches.at(id); }
  void SetViewSwitch(int id, bool on) override { switches[id] = on; }
  void ReadModuleSystem() override { ++moduleReads; }
  void AfterLayoutChange() override { ++layoutChanges; }
};

// The recording frame takes part only in tests that pass it to SetProgramFrame; the others run
// without it.
class CMainFrameCommandsTest : public OneStationFrameFixture {
protected:
  RecordingFrame programFrame;
};

// The states build on one another: unlinked, linked, linked and monitoring, linked and simulating,
// project closed. m_bLinked stays 1 once set, so the later refusals of Link and Read come from the
// added state and not from a lost link.
TEST_F(CMainFrameCommandsTest, testEnablingFollowsTheProgramState) {
  EXPECT_TRUE(Enabled(cmd::kLink));
  EXPECT_FALSE(Enabled(cmd::kRead));
  EXPECT_TRUE(Enabled(cmd::kSelectModel));
  program->m_bLinked = 1;
  EXPECT_TRUE(Enabled(cmd::kRead));
  EXPECT_TRUE(Enabled(cmd::kCompare));
  EXPECT_FALSE(Enabled(cmd::kSelectModel));
  program->m_bMonitoring = 1;
  EXPECT_FALSE(Enabled(cmd::kLink));
  EXPECT_TRUE(Enabled(cmd::kQuit));
  EXPECT_FALSE(frame->Action(cmd::kStop)->isChecked());
  program->m_bMonitoring = 0;
  program->m_bSimulating = 1;
  program->m_nProgramKind = 1;  // an FBD program: no read while simulating
  EXPECT_FALSE(Enabled(cmd::kRead));
  EXPECT_TRUE(frame->Action(cmd::kRun)->isChecked());
  frame->CloseProject();
  EXPECT_FALSE(Enabled(cmd::kClockSet));
  EXPECT_FALSE(Enabled(cmd::kLink));
}

TEST_F(CMainFrameCommandsTest, testForwardedCommandsReachTheFrameAndItsStatesShow) {
  frame->SetProgramFrame(&programFrame);
  program->m_bLinked = 1;
  program->m_bSimulating = 1;
  // Must be filled before UpdateCommandUi, which takes the check mark of the tool command from
  // IsToolWindowVisible.
  programFrame.visibleTools = {cmd::kAtTool};
  frame->UpdateCommandUi();
  EXPECT_TRUE(frame->Action(cmd::kAtTool)->isChecked());
  for (int id : {cmd::kRead, cmd::kWrite, cmd::kAtTool, cmd::kPause}) Run(id);
  EXPECT_EQ(programFrame.executed, (std::vector<int>{cmd::kRead, cmd::kWrite, cmd::kAtTool, cmd::kPause}));
  Run(cmd::kViewIo);
  // No entry existed before, so the switch counted as on and the toggle stores false. The
  // subscript also gives false for an id never stored; the check mark tested next tells the two
  // apart, since a missing entry would show as on.
  EXPECT_FALSE(programFrame.switches[cmd::kViewIo]);
  EXPECT_FALSE(frame->Action(cmd::kViewIo)->isChecked());
  Run(cmd::kLadderToolbar);
  EXPECT_TRUE(programFrame.toolbars);
  program->m_bSimulating = 0;
  Run(cmd::kModuleSystemSet);
  EXPECT_EQ(programFrame.moduleReads, 1);
  // This dialog does not block: Run has returned and the dialog is still visible, with no handler
  // queued for it.
  ASSERT_NE(frame->ModuleSystemDialog(), nullptr);
  EXPECT_TRUE(frame->ModuleSystemDialog()->isVisible());
}

TEST_F(CMainFrameCommandsTest, testContactConversionsRefuseOrConvertAndTheViewFollows) {
  frame->SetProgramFrame(&programFrame);
  program->m_rowKind[0] = kRowComment;  // a comment row above the lines
  program->m_rowsInUse = program->m_lineCount + 1;
  const LadderCell cell = ContactCell('I', 1, false);
  // Puts a contact into the last line, whose index is m_lineCount - 1. That alone makes the
  // conversion refuse, as the second attempt shows.
  std::copy(cell.begin(), cell.end(), program->m_grid.begin() + program->LineOffset(program->m_lineCount - 1));
  Run(cmd::kFiveContact);
  EXPECT_EQ(prompts.messages.back(), "can't convert to 5-contact mode!");
  EXPECT_EQ(program->m_bFiveContact, 0);
  // Blanks the four characters of that cell, after which the same command succeeds.
  std::fill_n(program->m_grid.begin() + program->LineOffset(program->m_lineCount - 1), 4, ' ');
  Run(cmd::kFiveContact);
  EXPECT_EQ(program->m_bFiveContact, 1);
  // By the same sum as above, this is 400 lines plus the one comment row, which still counts after
  // the conversion.
  EXPECT_EQ(program->m_rowsInUse, 401);
  // One call for two attempts: the refused conversion must not report a layout change.
  EXPECT_EQ(programFrame.layoutChanges, 1);
  EXPECT_TRUE(document->modified);
  EXPECT_TRUE(frame->Action(cmd::kFiveContact)->isChecked());
}

TEST_F(CMainFrameCommandsTest, testSettingsDialogsOpenOnTheProgram) {
  Run(cmd::kClockSet);
  ASSERT_NE(frame->ClockDialog(), nullptr);
  EXPECT_TRUE(frame->ClockDialog()->isVisible());
  // Compares pointers, so the dialog has to work on the station's own program and not on a copy.
  EXPECT_EQ(frame->ClockDialog()->m_model.Program(), program.get());
  frame->ClockDialog()->accept();
  EXPECT_FALSE(frame->ClockDialog()->isVisible());

  // Returning true accepts the dialog once the button is clicked; the link test below returns
  // false to cancel.
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& language = dynamic_cast<gui::CLanguageSetDlg&>(dialog);
    language.m_grpLanguage->button(2)->click();
    return true;
  });
  Run(cmd::kLanguageSet);
  // The stored language is one above the button's id: button 2 gives 3.
  EXPECT_EQ(program->m_nLcdLanguage, 3);
  EXPECT_TRUE(document->modified);

  // Network Set: the editor's settings are stored; an unlinked relay gets nothing.
  frame->SetNetworkEditor([](NetworkSettingsForm& form, const NetworkSwitches& switches) {
    EXPECT_TRUE(switches.bRole);
    EXPECT_FALSE(switches.bWrite);
    form.addresses[0] = "127.1.1.9";
    // Asks for a write although the switches do not offer one. Without a link the address is still
    // stored, but no message may appear.
    form.bWrite = true;
    return true;
  });
  Run(cmd::kNetworkSet);
  EXPECT_EQ(program->m_dwIpAddress, htonl(0x7F010109));
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CMainFrameCommandsTest, testLinkWithoutAFrameOperationOpensThePortDialog) {
  // Set only inside the handler, so the test also fails if no dialog opens at all.
  bool portDialog = false;
  prompts.dialogs.push_back([&](QDialog& dialog) {
    portDialog = dynamic_cast<gui::CCommPortDlg*>(&dialog) != nullptr;
    return false;  // Cancel
  });
  Run(cmd::kLink);
  EXPECT_TRUE(portDialog);
  EXPECT_EQ(program->m_bLinked, 0);
}

TEST_F(CMainFrameCommandsTest, testALadderStationLivesInTheLadderFrame) {
  // The cast gives null both for a missing sub-window and for one of another type, so the single
  // assertion below covers both.
  auto* ladder = dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow());
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(frame->ActiveFrame(), ladder);
  // Run without a relay starts the simulator there; Stop ends it.
  Run(cmd::kRun);
  EXPECT_EQ(program->m_bSimulating, 1);
  EXPECT_TRUE(Enabled(cmd::kPause));
  Run(cmd::kStop);
  EXPECT_EQ(program->m_bSimulating, 0);
}

TEST_F(CMainFrameCommandsTest, testTheArmedToolShowsAndTheEditMenuFollowsTheView) {
  auto* ladder = dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow());
  ASSERT_NE(ladder, nullptr);
  frame->show();
  QCoreApplication::processEvents();  // the view at its full width before the first click
  gui::CLADView* view = ladder->View();
  view->setFocus();
  // Element actions are found by object name, which is "cmd" followed by the command id.
  auto* line = ladder->findChild<QAction*>(QStringLiteral("cmd32796"));
  auto* cursor = ladder->findChild<QAction*>(QStringLiteral("cursorTool"));
  ASSERT_TRUE(line != nullptr && cursor != nullptr);
  EXPECT_TRUE(cursor->isChecked());
  line->trigger();
  EXPECT_TRUE(line->isChecked());
  EXPECT_FALSE(cursor->isChecked());
  QTest::keyClick(view, Qt::Key_Escape);
  // Tool 0 means that no element is armed, the state in which the cursor action carries the check
  // mark.
  EXPECT_EQ(view->Controller().Tool(), 0);
  EXPECT_TRUE(cursor->isChecked());
  EXPECT_FALSE(line->isChecked());

  // Lines drawn with the mouse: Undo is offered at once, Ctrl+Shift+Z redoes.
  line->trigger();
  const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
  // Rows lie 62 apart, so the clicks fall at 30, 92 and 154, inside rows 0, 1 and 2. ToViewport
  // turns these layout positions into the viewport coordinates a mouse event needs.
  for (int row = 0; row < 3; ++row)
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport({x0 - 10, 62 * row + 30}));
  // A cell takes four characters and a drawn line fills it with dashes. The checks after Undo and
  // Redo read only its first character.
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(program->m_grid.data() + 32), 4), "----");
  EXPECT_TRUE(frame->Action(cmd::kUndo)->isEnabled());
  Run(cmd::kUndo);
  EXPECT_EQ(program->m_grid[32], ' ');
  EXPECT_TRUE(frame->Action(cmd::kRedo)->isEnabled());
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(program->m_grid[32], '-');

  // A range marked with Shift and the cursor keys offers Cut, Copy and Delete.
  cursor->trigger();
  // Arming the cursor marks nothing, so Copy stays off until the click sets a start and Shift+Down
  // extends it to a range.
  EXPECT_FALSE(frame->Action(cmd::kCopy)->isEnabled());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport({x0 - 10, 30}));
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  for (int id : {cmd::kCut, cmd::kCopy, cmd::kDelete}) EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
  Run(cmd::kCopy);
  EXPECT_TRUE(frame->Action(cmd::kPaste)->isEnabled());

  // View > Ladder Toolbar hides and shows the element tool bars.
  ASSERT_TRUE(frame->Action(cmd::kLadderToolbar)->isChecked());
  Run(cmd::kLadderToolbar);
  EXPECT_FALSE(ladder->ToolBar(0)->isVisible());
  EXPECT_FALSE(frame->Action(cmd::kLadderToolbar)->isChecked());
  Run(cmd::kLadderToolbar);
  // isVisible is true only while the parent windows are shown too, so this relies on the
  // frame->show() above.
  EXPECT_TRUE(ladder->ToolBar(2)->isVisible());
}

TEST_F(CMainFrameCommandsTest, testTheViewIsPaintedAgainAfterAContactLayoutChange) {
  auto* ladder = dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow());
  ASSERT_NE(ladder, nullptr);
  frame->show();
  QCoreApplication::processEvents();
  // Installed after the first processEvents, so the paints caused by showing the window are
  // already past and not counted. The filter returns false to let each event go on to the
  // viewport.
  struct PaintCounter final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  ladder->View()->viewport()->installEventFilter(&counter);
  Run(cmd::kFiveContact);
  ASSERT_EQ(program->m_bFiveContact, 1);
  // A requested repaint waits in the event queue, so the counter can be read only after this call.
  QCoreApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  // Six cells to a line, all of them free in this empty program. m_lineCount is read after the
  // conversion, so it is the new layout's count.
  EXPECT_EQ(program->m_freeCells, program->m_lineCount * 6) << "the capacity counts the new layout";
}

TEST_F(CMainFrameCommandsTest, testThePanelCommandShowsTheRelayWithItsMainScreen) {
  auto* ladder = dynamic_cast<gui::CLadderFrame*>(frame->MdiArea()->currentSubWindow());
  ASSERT_NE(ladder, nullptr);
  frame->resize(1100, 820);
  frame->show();
  program->m_nIoCountIndex = 2;  // two expansion modules
  auto* panelCommand = ladder->findChild<QAction*>(QStringLiteral("cmd32777"));
  ASSERT_NE(panelCommand, nullptr);
  panelCommand->trigger();
  ASSERT_EQ(program->m_nPanelMode, 1);
  gui::CLADView& view = *ladder->View();
  // A reference, so each later At() reads what the LCD shows at that moment.
  const auto& lcd = view.Panel().m_lcdCells;
  // The main screen: inputs, key inputs, outputs and the stopped relay's clock line.
  EXPECT_EQ(lcd.At(0, 0), 'I' + 247);
  EXPECT_EQ(lcd.At(0, 13), 314);  // "C" of I0C
  EXPECT_EQ(lcd.At(3, 0), 'S' + 247);
  EXPECT_EQ(program->m_nCursorCell, 45);
  // Taken while the relay is stopped, to be compared with the simulator's picture further down.
  const QImage plain = view.viewport()->grab().toImage();
  // Timer 10 flips the blink phase.
  const int blink = view.Panel().m_bBlinkOn;
  ladder->Controller().OnTimer(10);
  EXPECT_NE(view.Panel().m_bBlinkOn, blink);

  // The simulator: the pictures with switches and lamps; the LCD opens the
  // main menu, and back on the main screen shows the inputs.
  Run(cmd::kRun);
  ASSERT_EQ(program->m_bSimulating, 1);
  EXPECT_FALSE(view.Panel().m_geometry.switchRects.empty());
  EXPECT_EQ(program->m_nPanelLevel, 2);
  EXPECT_EQ(lcd.At(0, 1), 'L' + 247);  // "LADDER"
  // Leaves the main menu that Run opened; the inputs appear only on the main screen.
  view.RenderLcdMainScreen();
  for (int i : {0, 2, 3, 6}) program->m_elemStates.anI[static_cast<std::size_t>(i)] = 1;
  program->m_elemStates.anX[1] = 1;
  program->m_elemStates.anQ[0] = 1;
  program->m_elemStates.anY[4] = 1;
  program->m_afSimAnalog[0] = 3.5f;
  // The states are set after the main screen was drawn, so it is the painting done by this grab
  // that brings them to the LCD cells checked next.
  const QImage simulated = view.viewport()->grab().toImage();
  EXPECT_EQ(lcd.At(0, 2), 241);  // I01 on: inverse "1"
  // The clock line's first letter changes from 'S' (330) while stopped to 'R' (329) while running.
  EXPECT_EQ(lcd.At(3, 0), 'R' + 247);
  ASSERT_FALSE(simulated.isNull());
  EXPECT_NE(plain, simulated);
  // The relay picture sits where the layout put it: not white there.
  const Point o = view.Panel().m_geometry.origin;
  EXPECT_NE(simulated.pixel(o.x + 100, o.y + 200), qRgb(255, 255, 255));
  // Saves the picture for viewing only if the variable names a file; the result of the test does
  // not depend on it.
  if (const char* out = std::getenv("QM_PANEL_IMAGE")) simulated.save(QString::fromLocal8Bit(out));
  Run(cmd::kStop);
}

}  // namespace
}  // namespace qm::tests
