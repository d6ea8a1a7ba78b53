#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"
#include "../ladder/LadderViewProbe.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <core/panel/PanelScreen.h>
#include <gui/ladder/CLADView.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

namespace qm::tests {
namespace {

/// The main window's ladder station with its panel shown and the simulation running.
class CMainFramePanelKeypadTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelKeypadTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
    RunCommand(LadderCmd::Simulator);
  }
  void Click(PanelKey key) { ClickPanelKey(key); }
  void Clicks(std::initializer_list<PanelKey> keys) {
    for (const PanelKey key : keys) Click(key);
  }
  /// From the running main screen to the running menu's PASSWORD line, opened.
  void OpenPasswordLine() {
    Clicks({PanelKey::Esc, PanelKey::Esc});
    for (int i = 0; i < 7; ++i) Click(PanelKey::Down);
    Click(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 8);
  }
  PanelScreen Screen() const { return MapPanelScreen(view->Panel().StateView(*program)).screen; }
  /// A line of a one-page screen as the relay shows it, the cursor's glyph in its cell.
  std::string LcdLine(int line) const {
    LcdBuffer shown = view->Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, view->Panel().m_nCursorGlyph);
    return LcdLines(shown)[static_cast<std::size_t>(line)];
  }
};

}  // namespace

TEST_F(CMainFramePanelKeypadTest, testClicksWalkToTheLanguageListAndBack) {
  ASSERT_EQ(program->m_bSimulating, 1);
  ASSERT_EQ(program->m_nPanelMode, 1);
  Click(PanelKey::Esc);  // the simulation opened the menu: back to the main screen
  ASSERT_EQ(program->m_nPanelLevel, 1);
  // The panel is painted, keys and all, before and between the clicks.
  const QImage before = view->viewport()->grab().toImage();
  ASSERT_FALSE(before.isNull());

  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelLevel, 2);
  for (int i = 0; i < 8; ++i) Click(PanelKey::Down);
  EXPECT_EQ(program->m_nCursorCell, 128);
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_nMenuItem, 9);
  EXPECT_EQ(Screen(), PanelScreen::LanguageList);
  const QImage languages = view->viewport()->grab().toImage();
  EXPECT_NE(languages, before);
  if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    ASSERT_TRUE(languages.save(QDir(QString::fromLocal8Bit(dir)).filePath("ladder-panel-keypad-language.png")));
  }

  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_EQ(program->m_nCursorCell, 128);  // on the language line
  EXPECT_EQ(Screen(), PanelScreen::MainMenu);
}

TEST_F(CMainFramePanelKeypadTest, testEscDropsThePasswordTypedOnTheRunMenusPasswordLine) {
  ASSERT_NO_FATAL_FAILURE(OpenPasswordLine());
  ASSERT_EQ(LcdLine(2).substr(4, 4), "0000");
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  ASSERT_EQ(LcdLine(2).substr(4, 4), "0001");
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nPanelSubState, 0);
  EXPECT_EQ(LcdLine(2).substr(4, 4), "0000");
  Click(PanelKey::Sel);  // a new entry starts from nothing typed
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_nPassword, 0);
  EXPECT_EQ(LcdLine(2).substr(4, 4), "0000");
}

TEST_F(CMainFramePanelKeypadTest, testAPasswordSetOnThePanelIsAskedOverTheRunsHmiPagesOnly) {
  // PASSWORD on the running menu: SEL, Up, OK sets 0001.
  ASSERT_NO_FATAL_FAILURE(OpenPasswordLine());
  Clicks({PanelKey::Sel, PanelKey::Up, PanelKey::Ok});
  ASSERT_EQ(program->m_nPassword, 1);
  Click(PanelKey::Esc);  // the menu list
  Click(PanelKey::Esc);  // the main screen
  ASSERT_EQ(program->m_nPanelLevel, 1);

  // No HMI page on the running main screen: ESC opens the menu.
  Click(PanelKey::Esc);
  EXPECT_EQ(program->m_nPasswordEntry, 0);
  EXPECT_EQ(Screen(), PanelScreen::MainMenu);
  Click(PanelKey::Esc);

  // Over an HMI page ESC asks, and again in a new simulation: a wrong
  // password keeps the prompt, the right one opens the menu.
  RunCommand(LadderCmd::Simulator);
  qm::tests::PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'H', 1));
  const auto asks = [&](const char* digits, int round) {
    EXPECT_EQ(program->m_nPasswordEntry, 1) << round;
    EXPECT_EQ(program->m_nPanelLevel, 1) << round;
    EXPECT_EQ(Screen(), PanelScreen::PasswordPrompt) << round;
    EXPECT_EQ(LcdLine(2).substr(4, 4), digits) << round;
  };
  for (int round = 0; round < 2; ++round) {
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 1);
    if (program->m_nPanelLevel != 1) Click(PanelKey::Esc);
    ASSERT_EQ(program->m_nPanelLevel, 1);
    program->m_elemStates.anI[0] = 1;
    ladder->Controller().OnTimer(FrameTimer::kScan);
    ladder->Controller().OnTimer(FrameTimer::kScan);
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    ASSERT_EQ(program->m_nHmiCount, 1);
    Click(PanelKey::Esc);
    asks("****", round);
    Clicks({PanelKey::Sel, PanelKey::Up, PanelKey::Up});
    asks("0002", round);
    Click(PanelKey::Ok);
    asks("****", round);
    Clicks({PanelKey::Sel, PanelKey::Up, PanelKey::Ok});  // 0001
    EXPECT_EQ(program->m_nPasswordEntry, 0) << round;
    EXPECT_EQ(Screen(), PanelScreen::MainMenu) << round;
    // Then the simulation starts anew; the password stays with the program.
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 0);
  }
}

TEST_F(CMainFramePanelKeypadTest, testARegisterValueEditedWhileSimulatingKeepsItsDigitsThroughThePaints) {
  Click(PanelKey::Esc);
  Click(PanelKey::Esc);
  for (int i = 0; i < 4; ++i) Click(PanelKey::Down);
  Click(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 5);
  ASSERT_EQ(LcdLine(0), "DR01= 00000     ");
  while (program->m_nCursorCell % 16 < 10) Click(PanelKey::Right);
  // SEL opens DR01's value; Up on the units, Left, and every paint between
  // the keys (the cursor blinks) keeps what was typed.
  Click(PanelKey::Sel);
  Click(PanelKey::Up);
  Click(PanelKey::Left);
  (void)view->viewport()->grab();
  EXPECT_EQ(LcdLine(0), "DR01= 00001     ");
  Click(PanelKey::Up);
  (void)view->viewport()->grab();
  EXPECT_EQ(LcdLine(0), "DR01= 00011     ");
  Click(PanelKey::Ok);
  const auto record = program->m_drParams.Record(1);
  EXPECT_EQ(record[1], 0x00);
  EXPECT_EQ(record[2], 0x00);
  EXPECT_EQ(record[3], 0x11);
  // The confirmed value is the running register's too, which no coil loads:
  // a scan and a paint keep it on the list.
  ladder->Controller().OnTimer(FrameTimer::kScan);
  (void)view->viewport()->grab();
  EXPECT_EQ(LcdLine(0), "DR01= 00011     ");
}

TEST_F(CMainFramePanelKeypadTest, testTheFrameRunsAndStopsFromTheRunStopItem) {
  Click(PanelKey::Esc);
  Click(PanelKey::Esc);
  for (int i = 0; i < 3; ++i) Click(PanelKey::Down);
  Click(PanelKey::Ok);
  ASSERT_EQ(Screen(), PanelScreen::RunStopConfirm);
  program->m_nCursorCell = 32;  // yes
  Click(PanelKey::Ok);
  EXPECT_EQ(program->m_bSimulating, 0);  // the frame's Stop
  EXPECT_EQ(program->m_nMenuItem, 0);
}

}  // namespace qm::tests

namespace qm::tests {

TEST_F(CMainFramePanelKeypadTest, testTheFirstKeypadKeyOnlyEndsATimedNotice) {
  Click(PanelKey::Esc);  // the main screen
  Click(PanelKey::Esc);  // the menu
  view->Panel().StartTimedNotice(*program, nullptr);
  QTest::keyClick(view, Qt::Key_1, Qt::KeypadModifier);  // ESC: only ends the notice
  EXPECT_EQ(program->m_nTimedPanelFlag, 0);
  EXPECT_EQ(program->m_nPanelLevel, 2);
  QTest::keyClick(view, Qt::Key_1, Qt::KeypadModifier);
  EXPECT_EQ(program->m_nPanelLevel, 1);
}

}  // namespace qm::tests

namespace qm::tests {
TEST_F(CMainFramePanelKeypadTest, testEveryKeypadDigitHoldsTheKeyThatSitsWhereItSits) {
  Click(PanelKey::Esc);  // the main screen
  struct Case {
    int digit;
    int key;
  };
  const Case cases[] = {
      {7, static_cast<int>(PanelKey::Del)},  {8, static_cast<int>(PanelKey::Up)},
      {9, static_cast<int>(PanelKey::Sel)},  {4, static_cast<int>(PanelKey::Left)},
      {6, static_cast<int>(PanelKey::Right)}, {1, static_cast<int>(PanelKey::Esc)},
      {2, static_cast<int>(PanelKey::Down)}, {3, static_cast<int>(PanelKey::Ok)},
  };
  for (const Case& c : cases) {
    const auto qtKey = static_cast<Qt::Key>(Qt::Key_0 + c.digit);
    view->Panel().m_nPressedKey = -1;
    QTest::keyPress(view, qtKey, Qt::KeypadModifier);
    EXPECT_EQ(view->Panel().m_nPressedKey, c.key) << c.digit;
    EXPECT_EQ(view->Panel().m_bKeyPressed, 1) << c.digit;
    QTest::keyRelease(view, qtKey, Qt::KeypadModifier);
    // Each key back to where it came from, so the next digit starts alike.
    if (program->m_nPanelLevel != 1) Click(PanelKey::Esc);
    if (program->m_nPanelLevel != 1) Click(PanelKey::Esc);
  }
  view->Panel().m_nPressedKey = -1;
  QTest::keyClick(view, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(view->Panel().m_nPressedKey, -1);

  // On the menu list, 8 moves the cursor up a line and 7 leaves it.
  Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  Clicks({PanelKey::Down, PanelKey::Down});
  const int cell = program->m_nCursorCell;
  QTest::keyClick(view, Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(program->m_nCursorCell, cell);
  QTest::keyClick(view, Qt::Key_8, Qt::KeypadModifier);
  EXPECT_EQ(program->m_nCursorCell, cell - 16);
}

}  // namespace qm::tests

namespace qm::tests {
// Ctrl holds the key inputs that the arrow keys click on (Z01..Z04); they go
// when Ctrl goes, also where the panel left the main screen meanwhile, and
// with the visit when the window returns to the ladder with Ctrl still down.
TEST_F(CMainFramePanelKeypadTest, testKeyInputsHeldWithCtrlGoWithCtrlOrWithThePanel) {
  Click(PanelKey::Esc);  // the main screen
  ASSERT_EQ(program->m_nPanelLevel, 1);
  program->m_nZSet = 1;
  const auto held = [this] { return program->m_elemStates.anZ[0]; };
  const auto holdUp = [&] {
    QTest::keyPress(view, Qt::Key_Control);
    Click(PanelKey::Up);
    ScanAndPaint();
  };

  holdUp();
  ASSERT_EQ(held(), 1) << "Ctrl holds Z01 after the click";
  QTest::keyRelease(view, Qt::Key_Control);
  ScanAndPaint();
  EXPECT_EQ(held(), 0);

  holdUp();
  ASSERT_EQ(held(), 1);
  Click(PanelKey::Esc);  // the menu, Ctrl still down
  ASSERT_EQ(program->m_nPanelLevel, 2);
  QTest::keyRelease(view, Qt::Key_Control);
  ScanAndPaint();
  EXPECT_EQ(held(), 0) << "Ctrl let go over the menu";
  Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 1);

  holdUp();
  ASSERT_EQ(held(), 1);
  auto* back = ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(LadderPanelSwitch::kShowLadder));
  ASSERT_NE(back, nullptr);
  back->trigger();  // the frame's button back to the ladder
  ASSERT_EQ(program->m_nPanelMode, 0);
  ScanAndPaint();
  EXPECT_EQ(held(), 0) << "the key input goes with the visit";
  QTest::keyRelease(view, Qt::Key_Control);
  RunCommand(LadderPanelSwitch::kShowPanel);
  if (program->m_nPanelLevel != 1) Click(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 1);
  Click(PanelKey::Up);  // without Ctrl: a press and a release
  EXPECT_EQ(held(), 0) << "no hold is left over for the next visit";
}
}  // namespace qm::tests
