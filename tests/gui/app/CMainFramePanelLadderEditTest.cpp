#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/ladder/LadderUndo.h>
#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/ladder/PanelTimers.h>
#include <core/platform/TimerHost.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/CharToGlyph.h>
#include <gui/ladder/CLADView.h>

#include <QCoreApplication>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace qm::tests {
namespace {

using namespace std::string_view_literals;

/// The clear-program line of the main menu in stop mode.
constexpr int kClearProgramItem = 6;

/// The main window's ladder station with its panel shown, stopped, on the LADDER item.
class CMainFramePanelLadderEditTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelLadderEditTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  void Click(PanelKey key) { ClickPanelKey(key); }
  /// The right button on the panel latches the alternate key mode.
  void RightClick() { ClickPanelKey(PanelKey::Del, Qt::RightButton); }
  /// From wherever the panel is to the LADDER item's first cell.
  void OpenLadderItem() {
    for (int i = 0; i < 6 && program->m_nPanelLevel != 1; ++i) Click(PanelKey::Esc);
    Click(PanelKey::Esc);
    Click(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 1);
    view->Panel().OnTimer(*program, 16);  // the opening line notice ends
  }
  /// The frame's tool button back to the ladder editor, as the user clicks it.
  void LeavePanel() {
    frame->UpdateCommandUi();
    auto* back = ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowLadder));
    ASSERT_NE(back, nullptr);
    back->trigger();
    ASSERT_EQ(program->m_nPanelMode, 0);
  }
  /// From the LADDER item's first cell: SEL on the low digit of line 1's coil.
  void EditTheCoilDigitOfLineOne() {
    Click(PanelKey::Down);
    Click(PanelKey::Down);
    Click(PanelKey::Left);
    ASSERT_EQ(program->m_nCursorCell, 31);
    Click(PanelKey::Sel);
  }
  /// A line of the 3-contact grid, as the program file holds it.
  void SetGridLine(int line, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), program->m_grid.begin() + 16 * line);
  }
  std::string GridLine(int line) const {
    return std::string(reinterpret_cast<const char*>(program->m_grid.data()) + 16 * line, 16);
  }
  std::string WindowLine(int line) const {
    std::string text;
    const LcdBuffer& lcd = view->Panel().m_lcdCells;
    for (int column = 0; column < 16; ++column) {
      const int glyph = lcd.At(view->Panel().m_nMenuTopLine + line, column);
      char c = ' ';
      for (int ch = 32; ch < 127; ++ch) {
        if (glyph != LcdBuffer::kBlankCell && CharToGlyph(static_cast<char>(ch)) == glyph) c = static_cast<char>(ch);
      }
      text += c;
    }
    return text;
  }
};

}  // namespace

TEST_F(CMainFramePanelLadderEditTest, testClicksOnTheKeysBuildARungIntoTheProgram) {
  OpenLadderItem();
  const QImage before = view->viewport()->grab().toImage();
  // Three contacts I01, each joined on, then an output Q01.
  for (int contact = 0; contact < 3; ++contact) {
    Click(PanelKey::Sel);
    Click(PanelKey::Ok);
  }
  EXPECT_EQ(program->m_nCursorCell, 12);
  Click(PanelKey::Sel);
  Click(PanelKey::Ok);
  EXPECT_EQ(GridLine(0), "I01-I01-I01-\x07Q01");
  EXPECT_TRUE(LadderUndo::CanUndo(*program));
  EXPECT_NE(view->viewport()->grab().toImage(), before);
  if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    ASSERT_TRUE(view->viewport()->grab().toImage().save(
        QDir(QString::fromLocal8Bit(dir)).filePath("ladder-panel-lcd-ladder.png")));
  }

  // The frame's undo takes the coil back, as after any ladder edit.
  ASSERT_TRUE(view->OnUndo());
  EXPECT_EQ(GridLine(0).substr(12), "    ");
}

TEST_F(CMainFramePanelLadderEditTest, testTheRunningProgramIsOnlyBrowsed) {
  OpenLadderItem();
  Click(PanelKey::Sel);
  Click(PanelKey::Ok);
  ASSERT_EQ(GridLine(0).substr(0, 4), "I01-");
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_nPanelRunState = 1;
  OpenLadderItem();
  const auto grid = program->m_grid;
  Click(PanelKey::Sel);
  Click(PanelKey::Del);
  EXPECT_EQ(program->m_grid, grid);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  RightClick();  // the alternate mode: Down jumps four lines with the notice
  Click(PanelKey::Down);
  EXPECT_EQ(program->m_nCursorCell, 64);
  EXPECT_EQ(WindowLine(3).substr(0, 11), "RUN LINE005");
}

TEST_F(CMainFramePanelLadderEditTest, testTheLineNoticeOfAKeyLeavesTheMenuOpenedUnderIt) {
  OpenLadderItem();
  Click(PanelKey::Sel);  // a rung, so the program's lines differ from the menu
  Click(PanelKey::Ok);
  ASSERT_EQ(GridLine(0).substr(0, 4), "I01-");
  Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nMenuItem, 0);
  const std::string menuTop = WindowLine(0);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 1);
  view->Panel().OnTimer(*program, PanelTimer::kLineNotice);

  // ESC under the alternate Down's line notice: the menu stays after the second.
  RightClick();
  Click(PanelKey::Down);
  ASSERT_EQ(WindowLine(3).substr(0, 12), "STOP LINE005");
  RightClick();
  Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nMenuItem, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->PanelTimers().IsTimerRunning(PanelTimer::kTempScreen); }, 3000));
  EXPECT_EQ(WindowLine(0), menuTop);
  EXPECT_EQ(program->m_nMenuItem, 0);
}

TEST_F(CMainFramePanelLadderEditTest, testLeftLeavingACoilTakesItAsOkDoes) {
  // Lines 0..3: contacts driving C01, T05, the two-letter element LG01 and C02.
  SetGridLine(0, "I01-   \0   \0\x07" "C01"sv);
  SetGridLine(1, "I02-   \0   \0\x07" "T05"sv);
  SetGridLine(2, "I03-   \0   \0LG01"sv);
  SetGridLine(3, "I04-   \0   \0\x07" "C02"sv);
  OpenLadderItem();

  // T05 made a pulse timer on its prefix: Left writes it and pairs timers 5 and 6.
  ASSERT_NO_FATAL_FAILURE(EditTheCoilDigitOfLineOne());
  for (int i = 0; i < 3; ++i) Click(PanelKey::Left);  // the digits, the letter T, onto the prefix
  ASSERT_EQ(program->m_nCursorCell, 28);
  Click(PanelKey::Down);
  Click(PanelKey::Left);
  EXPECT_EQ(GridLine(1).substr(12), "PT05");
  EXPECT_EQ(program->m_nPanelSubState, 0);
  EXPECT_EQ(program->m_nCursorCell, 27);
  for (const int n : {5, 6}) {
    EXPECT_EQ(program->m_timerParams.Record(n)[1], 0x71) << "timer " << n;
    EXPECT_EQ(program->m_timerParams.Record(n)[5], 6) << "timer " << n;
  }

  // LG01 typed on to LG02: Left on its letter G keeps the element's first letter.
  Click(PanelKey::Down);  // line 2
  for (int i = 0; i < 4; ++i) Click(PanelKey::Right);
  ASSERT_EQ(program->m_nCursorCell, 47);
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  for (int i = 0; i < 3; ++i) Click(PanelKey::Left);
  EXPECT_EQ(GridLine(2).substr(12), "LG02");
  EXPECT_EQ(program->m_nCursorCell, 43);

  // C02 typed over as C01, which line 0 drives already: Left on the letter is refused.
  Click(PanelKey::Down);  // line 3
  for (int i = 0; i < 4; ++i) Click(PanelKey::Right);
  ASSERT_EQ(program->m_nCursorCell, 63);
  Click(PanelKey::Sel);
  Click(PanelKey::Down);  // the low digit 2 to 1
  for (int i = 0; i < 3; ++i) Click(PanelKey::Left);
  EXPECT_EQ(WindowLine(0).substr(0, 11), "DOUBLE USED");
  EXPECT_EQ(GridLine(3).substr(12), "\x07" "C02");
  EXPECT_EQ(program->m_nPanelSubState, 1);
  view->Panel().OnTimer(*program, 17);  // the notice ends on the typed coil, still open
  EXPECT_EQ(WindowLine(3).substr(14), "01");
  EXPECT_EQ(program->m_nCursorCell, 61);
}

TEST_F(CMainFramePanelLadderEditTest, testTheCoilNoticeOfOkLeavesTheMenuOpenedUnderIt) {
  SetGridLine(0, "I01-   \0   \0\x07" "C01"sv);
  SetGridLine(1, "I02-   \0   \0\x07" "C02"sv);
  OpenLadderItem();
  ASSERT_NO_FATAL_FAILURE(EditTheCoilDigitOfLineOne());
  Click(PanelKey::Down);  // C02 typed over as C01, which line 0 drives already
  Click(PanelKey::Ok);
  ASSERT_EQ(WindowLine(0).substr(0, 11), "DOUBLE USED");
  for (int i = 0; i < 4 && program->m_nPanelLevel != 1; ++i) Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 1);
  const std::string menu[2] = {WindowLine(0), WindowLine(1)};

  view->Panel().OnTimer(*program, PanelTimer::kCellNotice);  // the notice's second runs out
  EXPECT_EQ(program->m_nPanelLevel, 1);
  EXPECT_EQ(WindowLine(0), menu[0]);
  EXPECT_EQ(WindowLine(1), menu[1]);
  EXPECT_EQ(GridLine(1).substr(12), "\x07" "C02");
}

// The block-reset question covers the number a data register's screen shows;
// ESC and OK draw that register's screen again.
TEST_F(CMainFramePanelLadderEditTest, testTheResetQuestionOfADataRegisterGivesItsScreenBack) {
  SetGridLine(0, "I01-   \0   \0" "DR1A"sv);
  const auto reg = program->m_drParams.Record(0x1A);
  reg[3] = 0x42;
  OpenLadderItem();
  for (int i = 0; i < 16 && program->m_nCursorCell % 16 < 13; ++i) Click(PanelKey::Right);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPanelSubState, 3);
  const std::string shown = WindowLine(2);
  ASSERT_EQ(shown.substr(0, 4), "DR1A");
  for (const PanelKey answer : {PanelKey::Esc, PanelKey::Ok}) {
    RightClick();
    Click(PanelKey::Del);
    ASSERT_EQ(program->m_nPanelSubState, 89);
    ASSERT_NE(WindowLine(2), shown);
    Click(answer);
    EXPECT_EQ(program->m_nPanelSubState, 3);
    EXPECT_EQ(WindowLine(2).substr(0, 4), "DR1A") << "after " << static_cast<int>(answer);
  }
  EXPECT_EQ(reg[3], 0x42) << "a data register is not a block OK resets";
}

// Clearing the program from the panel's menu is one step of the editor's
// undo: back in the ladder editor one Undo shows the whole program again, in
// its own contact layout, and one Redo clears it again.
TEST_F(CMainFramePanelLadderEditTest, testAProgramClearedOnThePanelIsOneUndoStep) {
  for (const int fiveContact : {0, 1}) {
    SCOPED_TRACE(fiveContact != 0 ? "5-contact" : "3-contact");
    OpenLadderItem();
    for (int contact = 0; contact < 2; ++contact) {  // two edits: the second alone is no whole program
      Click(PanelKey::Sel);
      Click(PanelKey::Ok);
    }
    ASSERT_EQ(GridLine(0).substr(0, 8), "I01-I01-");
    LeavePanel();
    // The LCD edits 3-contact programs only: the editor converts this one.
    if (fiveContact != 0) RunCommand(cmd::kFiveContact);
    ASSERT_EQ(program->m_bFiveContact, fiveContact);
    const auto program0 = program->m_grid;
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();

    RunCommand(LadderPanelSwitch::kShowPanel);
    ASSERT_EQ(program->m_nPanelLevel, 1);
    Click(PanelKey::Esc);  // the main screen's ESC opens the menu
    ASSERT_EQ(program->m_nPanelLevel, 2);
    for (int line = 1; line < kClearProgramItem; ++line) Click(PanelKey::Down);
    Click(PanelKey::Ok);
    Click(PanelKey::Up);  // yes
    Click(PanelKey::Ok);
    ASSERT_EQ(GridLine(0).substr(0, 3), "   ");
    ASSERT_EQ(program->m_bFiveContact, 0);
    EXPECT_EQ(program->m_rowsInUse, program->m_lineCount) << "every line of the cleared program is shown";
    const auto cleared = program->m_grid;

    LeavePanel();
    RunCommand(cmd::kUndo);
    QCoreApplication::processEvents();
    EXPECT_EQ(program->m_grid, program0);
    EXPECT_EQ(program->m_bFiveContact, fiveContact);
    EXPECT_EQ(view->viewport()->grab().toImage(), shown);
    RunCommand(cmd::kRedo);
    EXPECT_EQ(program->m_grid, cleared);
    EXPECT_EQ(program->m_bFiveContact, 0);
    RunCommand(LadderPanelSwitch::kShowPanel);
  }
}

}  // namespace qm::tests
