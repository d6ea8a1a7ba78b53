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
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelPictures.h>
#include <core/panel/ladder/PanelTimers.h>
#include <core/platform/TimerHost.h>
#include <core/panel/CharToGlyph.h>
#include <gui/ladder/CLADView.h>
#include <gui/platform/QtTimerHost.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qm::tests {
namespace {

using Glyphs = std::vector<int>;

/// The main window with the panel of its new ladder station shown: the
/// simulator, the frame's ticks and the view's paints drive the panel.
class CMainFramePanelLiveTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelLiveTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  LadderPanel& Panel() { return view->Panel(); }
  Glyphs Cells(int first, int last) {
    Glyphs cells;
    for (int c = first; c <= last; ++c) cells.push_back(Panel().m_lcdCells.Get(c));
    return cells;
  }
  /// A paint of the panel, as the blink timer asks for it.
  QImage Paint() { return view->viewport()->grab().toImage(); }
  void Scan() { ladder->Controller().OnTimer(FrameTimer::kScan); }
  void PlaceRung(int line, char contact, char coil, int number) {
    qm::tests::PlaceRung(*program, line, ContactCell(contact, 1, false, kConnectorNext),
                         CoilCell(CoilPrefix::Normal, coil, number));
  }
  /// HMI page `page` ("PUMP RUNNING") switched on by I01 in a simulation, shown on the main screen.
  void RunShowingTheHmiPage(int page) {
    PlaceRung(0, 'I', 'H', page);
    const std::string top = "PUMP RUNNING";
    std::copy(top.begin(), top.end(), program->m_hmiScreens[static_cast<std::size_t>(page)].begin());
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 1);
    ClickPanelKey(PanelKey::Esc);  // the menu the simulator opened: the main screen
    ASSERT_EQ(program->m_nPanelLevel, 1);
    program->m_elemStates.anI[0] = 1;
    Scan();
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    Paint();
    ASSERT_EQ(LcdLines(Panel().m_lcdCells)[0], "PUMP RUNNING    ");
  }
  /// Record bytes from byte 1 (after the number byte).
  template <class Table>
  void SetParamBytes(Table& table, int number, std::initializer_list<std::uint8_t> bytes) {
    auto record = table.Record(number);
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
  }
  /// OK on FUN.BLOCK, then the keys step to a block.
  void OpenFunBlock(char first, char second, int number) {
    program->m_nPanelLevel = 2;
    program->m_nMenuItem = 2;
    program->m_nPanelSubState = 3;
    Panel().m_bBlockScreenOpen = 1;
    Panel().m_lcdCells.ClearLines(0, 4);
    Panel().RenderBlockParameterScreen(*program, first, second, number);
  }
  /// Saves the panel under docs/ when QM_SCREENSHOT_DIR names a folder.
  void SaveScreenshot(const char* name) {
    const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    if (Panel().m_bBlinkOn != 0) Panel().ToggleBlink();
    ASSERT_TRUE(Paint().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name))));
  }
};

}  // namespace

TEST_F(CMainFramePanelLiveTest, testEachPaintShowsTheRunningTimerAndKeepsTheCursor) {
  PlaceRung(0, 'I', 'T', 5);
  SetParamBytes(program->m_timerParams, 5, {0x11, 0x10, 0x00});  // mode 1, 0.01 s, 10.00
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  OpenFunBlock(' ', 'T', 5);
  program->m_nCursorCell = 37;  // where the keys left it
  Panel().m_nCursorGlyph = Panel().m_lcdCells.Get(37);
  program->m_elemStates.anI[0] = 1;
  std::string shown;
  for (int round = 0; round < 3; ++round) {
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    Paint();
    const int elapsed = program->m_runState.aTimers[4][0];
    const std::string text = DecimalText(elapsed, 4);
    EXPECT_EQ(LcdLines(Panel().m_lcdCells)[1].substr(4, 5), text.substr(0, 2) + "." + text.substr(2)) << round;
    EXPECT_NE(LcdLines(Panel().m_lcdCells)[1], shown) << round;
    shown = LcdLines(Panel().m_lcdCells)[1];
    EXPECT_EQ(program->m_nCursorCell, 37);
    EXPECT_EQ(Panel().m_nCursorGlyph, CharToGlyph('0'));
    EXPECT_EQ(Cells(44, 47), (Glyphs{277, CharToGlyph('T'), CharToGlyph('0'), CharToGlyph('5')}));
  }
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testTheLcdLadderShowsThePowerFlowWhileSimulating) {
  PlaceRung(0, 'I', 'Q', 1);
  PlaceRung(1, 'X', 'M', 2);
  program->m_linkArea[16 + 2] = 3;  // X01 in parallel with I01
  RunCommand(LadderCmd::Simulator);
  program->m_nPanelLevel = 2;
  program->m_nMenuItem = 1;
  view->ReopenLcdLadder();  // as OK on LADDER opens it
  EXPECT_TRUE(view->PanelTimers().IsTimerRunning(PanelTimer::kLineNotice));
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[3].substr(0, 11), "RUN LINE001");
  EXPECT_EQ(Cells(4, 7), Glyphs(4, 942));

  program->m_elemStates.anI[0] = 1;
  Scan();  // the scan updates the LCD ladder through the frame
  EXPECT_EQ(Cells(0, 2), (Glyphs{CharToGlyph('I'), CharToGlyph('0'), CharToGlyph('1')}));
  EXPECT_EQ(Cells(3, 11), (Glyphs{944, 292, 292, 292, 292, 292, 292, 292, 292}));
  EXPECT_EQ(Panel().m_lcdCells.Get(12), 771);
  EXPECT_EQ(Cells(16, 19), (Glyphs{CharToGlyph('X'), CharToGlyph('0'), CharToGlyph('1'), 945}));
  SaveScreenshot("ladder-panel-lcd-ladder.png");
  program->m_elemStates.anI[0] = 0;
  Scan();
  EXPECT_EQ(Cells(3, 11), (Glyphs{773, 942, 942, 942, 942, 942, 942, 942, 942}));

  // A block screen over the ladder (a clock's "MO-FR") keeps its dashes when
  // the monitor's poll, like the scan, updates the ladder's wires.
  program->m_nPanelSubState = 3;
  Panel().m_lcdCells.Set(5, 292);
  view->UpdateLcdLadder();
  EXPECT_EQ(Panel().m_lcdCells.Get(5), 292);
  program->m_nPanelSubState = 0;

  // Stopped, the LADDER item shows thin wires whatever the inputs.
  program->m_elemStates.anI[0] = 1;
  Scan();
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  program->m_nMenuItem = 1;
  view->ReopenLcdLadder();
  view->UpdateLcdLadder();
  EXPECT_EQ(Cells(3, 11), (Glyphs{773, 942, 942, 942, 942, 942, 942, 942, 942}));
}

TEST_F(CMainFramePanelLiveTest, testPanelKeysGoBeforeShortcutsAndEndATimedNotice) {
  // The panel takes the keys it maps (keypad 8 is Up); Ctrl+S stays the application's.
  QKeyEvent up(QEvent::ShortcutOverride, Qt::Key_8, Qt::KeypadModifier);
  up.ignore();
  QCoreApplication::sendEvent(view, &up);
  EXPECT_TRUE(up.isAccepted());
  QKeyEvent save(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
  save.ignore();
  QCoreApplication::sendEvent(view, &save);
  EXPECT_FALSE(save.isAccepted());

  program->m_nPanelLevel = 2;
  Panel().StartTimedNotice(*program, nullptr);
  EXPECT_TRUE(view->PanelTimers().IsTimerRunning(PanelTimer::kTimedNotice));
  QTest::keyClick(view, Qt::Key_A);
  EXPECT_EQ(program->m_nTimedPanelFlag, 0);
  EXPECT_FALSE(view->PanelTimers().IsTimerRunning(PanelTimer::kTimedNotice));

  // Back in the ladder editor, Ctrl+S is the application's again.
  ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
  QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
  again.ignore();
  QCoreApplication::sendEvent(view, &again);
  EXPECT_FALSE(again.isAccepted());
}

TEST_F(CMainFramePanelLiveTest, testPidBlockScreen) {
  SetParamBytes(program->m_pidParams, 1, {0x11, 0x00, 0x02, 0x00, 0x80, 0x01, 0x00, 0x00, 0x01, 0x50});
  OpenFunBlock('P', 'I', 1);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells),
            (std::array<std::string, 4>{"  1?       ?    ", "   ? 00200 ?Nop ", "   ? DR01  ?PI01", "   ? 001.50?   1"}))
      << "the display format of byte 1 in the setting cell";
  EXPECT_EQ(program->m_nCursorCell, 53);
  EXPECT_EQ(program->m_bTwoPageBlock, 1);
  SaveScreenshot("ladder-panel-pid-block.png");
}

TEST_F(CMainFramePanelLiveTest, testAKeyPressedWhileTheLadderShowsItsLineNoticeEndsTheNoticeAndActs) {
  // The window's lines without the cursor's column, which the blink paints over.
  const auto shown = [this] {
    std::string text;
    for (const std::string& line : LcdLines(Panel().m_lcdCells, Panel().m_nMenuTopLine)) text += line.substr(1) + '|';
    return text;
  };
  // The notice's second lasts a tenth of one here: each wait below outlasts
  // it as the user's would the second (its timer ticks only within a wait).
  auto* panelTimers = dynamic_cast<gui::QtTimerHost*>(&view->PanelTimers());
  ASSERT_NE(panelTimers, nullptr);
  panelTimers->OverridePeriod(PanelTimer::kLineNotice, 100);
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  ClickPanelKey(PanelKey::Ok);  // LADDER, with its line notice for a second
  ASSERT_EQ(program->m_nMenuItem, 1);
  ASSERT_NE(shown().find("TOP LINE001"), std::string::npos) << shown();
  // ESC within that second: the menu, which the notice's end leaves alone.
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nMenuItem, 0);
  const std::string menu = shown();
  QTest::qWait(300);
  EXPECT_FALSE(view->PanelTimers().IsTimerRunning(PanelTimer::kLineNotice));  // the notice has ended
  EXPECT_EQ(shown(), menu);
  EXPECT_EQ(program->m_nMenuItem, 0);

  // Down within the second moves the cursor, which stays; the notice is gone.
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 1);
  ClickPanelKey(PanelKey::Down);
  EXPECT_EQ(program->m_nCursorCell, 16);
  QTest::qWait(300);
  EXPECT_FALSE(view->PanelTimers().IsTimerRunning(PanelTimer::kLineNotice));  // the notice has ended
  EXPECT_EQ(program->m_nCursorCell, 16);
  EXPECT_EQ(shown().find("LINE"), std::string::npos) << shown();

  // The simulator started within the second opens the menu, which stays.
  ClickPanelKey(PanelKey::Esc);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 1);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_nMenuItem, 0);
  const std::string runMenu = shown();
  QTest::qWait(300);
  EXPECT_FALSE(view->PanelTimers().IsTimerRunning(PanelTimer::kLineNotice));  // the notice has ended
  EXPECT_EQ(shown(), runMenu);
  RunCommand(LadderCmd::Simulator);
}

// The PARAMETER item left on a PID block by the simulator's start: the
// FUN.BLOCK timer opened next follows the run at every paint.
TEST_F(CMainFramePanelLiveTest, testABlockOpenedAfterTheSimulatorLeftAPidParameterScreenFollowsTheRun) {
  PlaceRung(0, 'I', 'T', 1);
  SetParamBytes(program->m_timerParams, 1, {0x11, 0x10, 0x00});  // mode 1, 0.01 s, 10.00
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 2);
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 3);
  ClickPanelKey(PanelKey::Sel);  // the kind choice
  for (int i = 0; i < 10 && LcdLines(Panel().m_lcdCells)[0].substr(12) != "PI01"; ++i) ClickPanelKey(PanelKey::Sel);
  ASSERT_EQ(LcdLines(Panel().m_lcdCells)[0].substr(12), "PI01");
  ClickPanelKey(PanelKey::Ok);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ASSERT_EQ(program->m_nMenuItem, 0);
  ClickPanelKey(PanelKey::Down);
  ClickPanelKey(PanelKey::Ok);
  ASSERT_EQ(program->m_nMenuItem, 2);
  ASSERT_EQ(LcdLines(Panel().m_lcdCells)[2].substr(13), "T01");
  program->m_elemStates.anI[0] = 1;
  for (int round = 0; round < 3; ++round) {
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    Paint();
    const std::string elapsed = DecimalText(program->m_runState.aTimers[0][0], 4);
    if (round == 2) {
      ASSERT_NE(elapsed, "0000");
    }
    EXPECT_EQ(LcdLines(Panel().m_lcdCells)[1].substr(4, 5), elapsed.substr(0, 2) + "." + elapsed.substr(2)) << round;
  }
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testAStatusPageSteppedToFromAnHmiPageFollowsTheSimulation) {
  qm::tests::PlaceRung(*program, 1, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  ASSERT_NO_FATAL_FAILURE(RunShowingTheHmiPage(3));

  // Up from the only HMI page: status page 0, the I/O and the clock.
  ClickPanelKey(PanelKey::Up);
  ASSERT_EQ(program->m_nHmiPage, 45);
  Paint();
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[0], "I.#23456789ABC  ");
  // An output the program switches shows at the next paint, and the time's colon blinks.
  program->m_elemStates.anI[1] = 1;  // as the input tool sets it
  Scan();
  std::string colons;
  for (int blink = 0; blink < 2; ++blink) {
    Panel().ToggleBlink();
    Paint();
    const auto lines = LcdLines(Panel().m_lcdCells);
    EXPECT_EQ(lines[0], "I.##3456789ABC  ") << blink;
    EXPECT_EQ(lines[2], "Q.#2345678      ") << blink;
    colons += lines[3][12];
  }
  EXPECT_EQ(colons.find(':') != std::string::npos && colons.find(' ') != std::string::npos, true) << colons;
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testAnHmiCoilShowsItsPageWithTheRunningTimer) {
  PlaceRung(0, 'I', 'T', 1);
  PlaceRung(1, 'I', 'H', 3);
  SetParamBytes(program->m_timerParams, 1, {0x12, 0x99, 0x99});  // mode 1, 0.1 s
  auto& page = program->m_hmiScreens[3];
  const std::string top = "PUMP RUNNING";
  std::copy(top.begin(), top.end(), page.begin());
  const std::uint8_t row[] = {241, 'T', '0', '1', ' ', '1'};
  std::copy(std::begin(row), std::end(row), page.begin() + 16);
  const std::uint8_t field[] = {'T', '=', 242, 'T', '0', '1', '#', 's'};
  std::copy(std::begin(field), std::end(field), page.begin() + 32);
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_nPanelLevel = 1;  // ESC from the menu: the main screen
  view->RenderLcdMainScreen();
  Scan();
  EXPECT_EQ(program->m_nHmiCount, 0);
  program->m_elemStates.anI[0] = 1;
  Scan();  // the coil comes on; the next scan's look at the coils finds it
  std::string shown;
  for (int round = 0; round < 3; ++round) {
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    Paint();  // the paint shows the values the tick left
    EXPECT_EQ(program->m_nHmiCount, 1) << round;
    EXPECT_EQ(program->m_nHmiPage, 3) << round;
    EXPECT_EQ(Panel().m_hmiActive[3], 1) << round;
    const auto lines = LcdLines(Panel().m_lcdCells);
    const std::string value = DecimalText(program->m_runState.aTimers[0][0], 4);
    const std::string tenths = value.substr(0, 3) + "." + value.substr(3);
    EXPECT_EQ(lines[0], "PUMP RUNNING    ") << round;
    EXPECT_EQ(lines[1], " T01=" + tenths + "Sec   ") << round;
    EXPECT_EQ(lines[2], "T=" + tenths + "s        ") << round;
    EXPECT_NE(lines[1], shown) << "the timer runs: " << round;
    shown = lines[1];
  }
  SaveScreenshot("ladder-panel-hmi-page.png");
  // The coil goes off: the main screen again.
  program->m_elemStates.anI[0] = 0;
  Scan();
  Scan();
  EXPECT_EQ(program->m_nHmiCount, 0);
  EXPECT_EQ(program->m_nHmiPage, 32);
  EXPECT_NE(LcdLines(Panel().m_lcdCells)[0], "PUMP RUNNING    ");
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testAnHmiPageTheKeysChoseStaysWhileAsManyCoilsStayOn) {
  // I01, I02 and I03 switch the pages 2, 5 and 7.
  for (const auto& [input, page] : {std::pair{1, 2}, std::pair{2, 5}, std::pair{3, 7}}) {
    qm::tests::PlaceRung(*program, input - 1, ContactCell('I', input, false, kConnectorNext),
                         CoilCell(CoilPrefix::Normal, 'H', page));
    const std::string top = "PAGE " + std::to_string(page);
    std::copy(top.begin(), top.end(), program->m_hmiScreens[static_cast<std::size_t>(page)].begin());
  }
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  ClickPanelKey(PanelKey::Esc);  // the menu the simulator opened: the main screen
  ASSERT_EQ(program->m_nPanelLevel, 1);
  const auto top = [&] {
    Paint();
    return LcdLines(Panel().m_lcdCells)[0];
  };
  const auto scans = [&] {
    Scan();
    Scan();  // the next scan's look at the coils finds them
  };
  program->m_elemStates.anI[0] = 1;
  program->m_elemStates.anI[1] = 1;
  scans();
  ASSERT_EQ(program->m_nHmiPage, 5);
  ClickPanelKey(PanelKey::Up);
  ASSERT_EQ(program->m_nHmiPage, 2);
  ASSERT_EQ(top(), "PAGE 2          ");
  // H05 goes off as H07 comes on: as many coils are on as before, the page chosen stays.
  program->m_elemStates.anI[1] = 0;
  program->m_elemStates.anI[2] = 1;
  scans();
  EXPECT_EQ(program->m_nHmiPage, 2);
  EXPECT_EQ(top(), "PAGE 2          ");
  // A third coil: the count changed, the highest page is shown.
  program->m_elemStates.anI[1] = 1;
  scans();
  EXPECT_EQ(program->m_nHmiPage, 7);
  EXPECT_EQ(top(), "PAGE 7          ");
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testASimulatedModeTwoRampShowsItsTaOnBothSecondPages) {
  qm::tests::PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("AR", 1));
  // Mode 2; V1..V5 zero; V6, Ta, the constant 125: 12.5 s.
  SetParamBytes(program->m_arParams, 1, {0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 0x25});
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_elemStates.anI[0] = 1;
  Scan();

  // FUN.BLOCK: the page turns as the keys turn it; each paint keeps it.
  OpenFunBlock('A', 'R', 1);
  Panel().RenderLcdLiveBlockValues(*program, ElemType::AR);
  ASSERT_EQ(Panel().m_lcdCells.Get(63), 297);
  Paint();
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[3].substr(5, 6), "0012.5");
  Scan();
  Paint();
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[3].substr(5, 6), "0012.5");

  // PARAMETER: page 2 of the ramp.
  program->m_nMenuItem = 3;
  Panel().m_bBlockScreenOpen = 0;
  Panel().m_lcdCells.Set(63, 296);
  Panel().RenderRunParameterScreen(*program, 'A', 'R', 1);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[3], " Ta= 0012.5    2");
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testTheAnalogBoxDigitsAreAsHighAsTheirSquares) {
  program->m_nModelCode = 0x34;  // a relay with four analog boxes
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_afSimAnalog[0] = 8.88f;
  const QImage image = Paint();
  const Rect& square = Panel().m_geometry.analogDigitRects[0][0];
  ASSERT_EQ(square.height(), 10);
  // Rows of the first digit's square that carry the LCD's ink: an 8 fills
  // nearly all ten of them, as on the relay; squeezed, it kept six.
  const QRgb ink = QColor::fromRgb(static_cast<QRgb>(PanelPicture::kLcdInk)).rgb();
  int inkedRows = 0;
  for (int y = square.top; y < square.bottom; ++y) {
    bool inked = false;
    for (int x = square.left; x < square.right; ++x) inked = inked || image.pixel(x, y) == ink;
    inkedRows += inked ? 1 : 0;
  }
  EXPECT_GE(inkedRows, 8);
  RunCommand(LadderCmd::Simulator);
}

TEST_F(CMainFramePanelLiveTest, testThePasswordPromptLeavesNoTypedDigitsBehindHoweverItCloses) {
  // I01 drives H01: while the program runs, its page shows and ESC asks for
  // the password before the menu opens.
  PlaceRung(0, 'I', 'H', 1);
  const auto click = [this](PanelKey key, int times = 1) {
    for (int i = 0; i < times; ++i) ClickPanelKey(key);
  };
  const auto screen = [this] { return MapPanelScreen(Panel().StateView(*program)).screen; };
  // The four digits as the LCD shows them, the cursor's cell with its glyph.
  const auto digits = [this] {
    LcdBuffer shown = Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, Panel().m_nCursorGlyph);
    return LcdLines(shown)[2].substr(4, 4);
  };
  // The stopped menu's password item, its edit opened.
  const auto openPasswordEdit = [&] {
    click(PanelKey::Down, 11);
    click(PanelKey::Ok);
    ASSERT_EQ(program->m_nMenuItem, 12);
    click(PanelKey::Sel);
    ASSERT_EQ(program->m_nPanelSubState, 10);
  };
  // Stopped, the menu: SEL on its list opens nothing; the password item's
  // edit starts from nothing typed, and OK keeps the password.
  const auto expectNothingTypedWhenStopped = [&] {
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 0);
    ASSERT_EQ(screen(), PanelScreen::MainMenu);
    const auto menu = LcdLines(Panel().m_lcdCells);
    click(PanelKey::Sel);
    EXPECT_EQ(LcdLines(Panel().m_lcdCells), menu);
    ASSERT_NO_FATAL_FAILURE(openPasswordEdit());
    EXPECT_EQ(digits(), "0000");
    click(PanelKey::Ok);
    EXPECT_EQ(program->m_nPassword, 0x000F);
    click(PanelKey::Esc, 2);
    ASSERT_EQ(program->m_nPanelLevel, 1);
  };

  // The password is set there with a letter digit: F in the last place.
  click(PanelKey::Esc);
  ASSERT_EQ(screen(), PanelScreen::MainMenu);
  ASSERT_NO_FATAL_FAILURE(openPasswordEdit());
  click(PanelKey::Down);
  click(PanelKey::Ok);
  ASSERT_EQ(program->m_nPassword, 0x000F);
  click(PanelKey::Esc, 2);
  ASSERT_EQ(program->m_nPanelLevel, 1);

  struct Case {
    const char* name;
    std::function<void()> close;  ///< from the prompt's edit with nothing typed
  };
  const Case cases[] = {
      {"OK with the right password",
       [&] {
         click(PanelKey::Down);  // 0 down to F
         EXPECT_EQ(digits(), "000F");
         click(PanelKey::Ok);
         EXPECT_EQ(screen(), PanelScreen::MainMenu);
       }},
      {"ESC after a wrong one",
       [&] {
         click(PanelKey::Up);
         click(PanelKey::Ok);
         EXPECT_EQ(screen(), PanelScreen::PasswordPrompt);
         EXPECT_EQ(digits(), "****");
         click(PanelKey::Esc);
         EXPECT_EQ(program->m_nPasswordEntry, 0);
       }},
      {"ESC out of the typing, then ESC",
       [&] {
         click(PanelKey::Up);
         click(PanelKey::Esc);
         EXPECT_EQ(screen(), PanelScreen::PasswordPrompt);
         EXPECT_EQ(digits(), "****");
         click(PanelKey::Esc);
         EXPECT_EQ(program->m_nPasswordEntry, 0);
       }},
      {"the run-mode switch", [&] { click(PanelKey::Up); }},
      {"leaving the panel",
       [&] {
         click(PanelKey::Up);
         ASSERT_TRUE(ladder->ExecuteCommand(LadderPanelSwitch::kShowLadder));
         RunCommand(LadderPanelSwitch::kShowPanel);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunCommand(LadderCmd::Simulator);
    ASSERT_EQ(program->m_bSimulating, 1);
    click(PanelKey::Esc);  // the run opened the menu: back to the main screen
    program->m_elemStates.anI[0] = 1;
    Scan();
    Scan();
    ladder->Controller().OnTimer(FrameTimer::kSimTick);
    ASSERT_EQ(program->m_nHmiCount, 1);
    click(PanelKey::Esc);
    ASSERT_EQ(screen(), PanelScreen::PasswordPrompt);
    click(PanelKey::Sel);
    ASSERT_EQ(program->m_nPanelSubState, 10);
    ASSERT_EQ(digits(), "0000");
    c.close();
    ASSERT_NO_FATAL_FAILURE(expectNothingTypedWhenStopped());
  }

  // The running menu's password line, typed into when the run stops, leaves nothing either.
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(screen(), PanelScreen::MainMenu);
  click(PanelKey::Down, 7);
  click(PanelKey::Ok);
  ASSERT_EQ(screen(), PanelScreen::PasswordScreen);
  click(PanelKey::Sel);
  click(PanelKey::Up);
  ASSERT_EQ(digits(), "0001");
  ASSERT_NO_FATAL_FAILURE(expectNothingTypedWhenStopped());
}

TEST_F(CMainFramePanelLiveTest, testAfterARunThatShowedAnHmiPageTheStoppedRelaysPasswordScreenGuardsItsMenu) {
  ASSERT_NO_FATAL_FAILURE(RunShowingTheHmiPage(1));

  // Stopped, no coil is on: ESC on the main screen shows the password
  // screen of a relay whose password is A000 or more, as before the run.
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 0);
  ClickPanelKey(PanelKey::Esc);
  ASSERT_EQ(program->m_nPanelLevel, 1);
  program->m_nPassword = 0xA123;
  ClickPanelKey(PanelKey::Esc);
  EXPECT_EQ(program->m_nMenuItem, 12);
  EXPECT_EQ(LcdLines(Panel().m_lcdCells)[2], "    ****        ");
}

}  // namespace qm::tests
