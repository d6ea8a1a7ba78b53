#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"
#include "../ladder/LadderViewProbe.h"

#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderFrameTimers.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/model/CLADProgram.h>
#include <core/panel/PanelScreen.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/ladder/LadderPanelKeypad.h>
#include <gui/device/CIoDisplaySetDlg.h>
#include <gui/ladder/CLADView.h>
#include <gui/platform/QtTimerHost.h>

#include <support/PanelScript.h>

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace qm::tests {
namespace {

using UpDownLines = std::array<std::string, 4>;

/// The main window's ladder station with its panel shown; every key clicked is
/// followed by the paints a user's clicks see.
class CMainFramePanelUpDownTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelUpDownTest() {
    RunCommand(LadderPanelSwitch::kShowPanel);
    program->m_nLcdLanguage = 1;
  }
  /// Clicks keys by name ("ESC Down*3 OK").
  void Keys(std::string_view keys) {
    ForEachPanelKey(keys, [this](int key) { ClickPanelKey(static_cast<PanelKey>(key)); });
  }
  void AltKeys() { ClickPanelKey(PanelKey::Ok, Qt::RightButton); }
  /// The LCD window as the relay shows it, the cursor's own glyph in its cell.
  UpDownLines Lcd() const {
    LcdBuffer shown = view->Panel().m_lcdCells;
    shown.Set(program->m_nCursorCell, view->Panel().m_nCursorGlyph);
    return LcdLines(shown, MapPanelScreen(view->Panel().StateView(*program)).topLine);
  }
  void OpenItem(int item) {
    for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) Keys("ESC");
    Keys("ESC");
    for (int i = 1; i < item; ++i) Keys("Down");
    Keys("OK");
  }
};

}  // namespace

/// The names a key shows in turn on a block screen's name cells (page line 2, columns 12..15).
TEST_F(CMainFramePanelUpDownTest, testFunBlockKeysChooseTheKindTheNumberAndTheNextBlock) {
  program->m_nModelCode |= 0x24;  // a model with the link and PWM blocks
  OpenItem(2);
  ASSERT_EQ(program->m_nMenuItem, 2);
  Keys("SEL");
  std::string kinds;
  for (int i = 0; i < 14; ++i) {
    Keys("Up");
    kinds += Lcd()[2].substr(12) + " ";
  }
  EXPECT_EQ(kinds, "?C01 ?R01 ?G01 ?H01 ?L01 ?P01 ?S01 AS01 MD01 PI01 MX01 AR01 MU01 ?T01 ");
  Keys("Down");
  EXPECT_EQ(Lcd()[2].substr(12), "MU01");
  Keys("Up Right Down");
  EXPECT_EQ(Lcd()[2].substr(12), "?T1F");
  Keys("Up Up OK");
  EXPECT_EQ(Lcd()[2].substr(12), "?T02");
  EXPECT_EQ(program->m_nPanelSubState, 3);
  AltKeys();
  Keys("Up");
  EXPECT_EQ(Lcd()[2].substr(12), "?T03");
  Keys("Down*3");
  EXPECT_EQ(Lcd()[2].substr(12), "?T1F");
  EXPECT_EQ(program->m_nCursorCell, 45);
}

TEST_F(CMainFramePanelUpDownTest, testTheTimeBaseStepRedrawsThePresetFromTheTimersRecord) {
  const std::span<std::uint8_t> timer = program->m_timerParams.Record(1);
  timer[0] = 0x81;
  timer[1] = 0x11;  // mode 1, time base 1
  timer[2] = 0x05;
  timer[3] = 0x00;
  OpenItem(2);
  Keys("Down Down SEL");
  ASSERT_EQ(program->m_nCursorCell, 18);
  ASSERT_EQ(Lcd()[2].substr(4, 8), "05.00Sec");
  std::string shown;
  for (const char* key : {"Up", "Up", "Up", "Up", "Down", "Down", "Down", "Down"}) {
    Keys(key);
    shown += Lcd()[1].substr(2, 1) + ":" + Lcd()[2].substr(4, 8) + " ";
  }
  EXPECT_EQ(shown, "2:050.0Sec 3:0500 Sec 4:0500 Min 1:05.00Sec 4:0500 Min 3:0500 Sec 2:050.0Sec 1:05.00Sec ");
}

TEST_F(CMainFramePanelUpDownTest, testTheLcdLadderRingsFollowTheGenerationAndTheModel) {
  program->m_nModelCode |= 0x24;
  OpenItem(1);
  Keys("SEL");
  std::string contacts;
  for (int i = 0; i < 14; ++i) {
    Keys("Down");
    contacts += Lcd()[0].substr(0, 3) + " ";
  }
  EXPECT_EQ(contacts, "G01 R01 C01 T01 D-- K01 J01 N01 M01 Y01 Q01 Z01 X01 I01 ");
  Keys("ESC Down Right*12 SEL");
  ASSERT_EQ(program->m_nCursorCell, 16 + 13);
  std::string coils;
  for (int i = 0; i < 22; ++i) {
    Keys("Down");
    coils += Lcd()[1].substr(12) + " ";
  }
  EXPECT_EQ(coils,
            "LG01 MU01 DR01 AR01 MX01 PI01 MD01 AS01 ?F01 ?S01 ?P01 ?L01 ?H01 ?G01 ?R01 ?C01 ?T01 ?K01 ?N01 ?M01 "
            "?Y01 ?Q01 ");
}

TEST_F(CMainFramePanelUpDownTest, testAnAlternateJumpShowsItsLineForASecond) {
  OpenItem(1);
  Keys("Down*5");
  AltKeys();
  Keys("Down");
  EXPECT_EQ(program->m_nCursorCell, 144);
  EXPECT_EQ(Lcd()[3].substr(0, 12), "STOP LINE010");
  Keys("Down");
  EXPECT_EQ(Lcd()[3].substr(0, 12), "STOP LINE014") << "a second jump ends the first notice";
  ASSERT_TRUE(dynamic_cast<gui::QtTimerHost&>(view->PanelTimers()).TickNow(18));
  (void)view->viewport()->grab();
  EXPECT_EQ(Lcd()[3], std::string(16, ' '));
  EXPECT_EQ(program->m_nCursorCell, 208);
}

TEST_F(CMainFramePanelUpDownTest, testDataRegisterDigitsStayWithinTheRegistersRange) {
  OpenItem(5);
  Keys("Right*3 SEL");
  ASSERT_EQ(program->m_nPanelSubState, 1);
  ASSERT_EQ(program->m_nCursorCell, 8);
  Keys("Left Left Up*6 Right Up*5 Right Up*5 Right Up*3 Right Up*5");
  ASSERT_EQ(Lcd()[0].substr(0, 11), "DR01= 65535");
  Keys("Up");
  EXPECT_EQ(Lcd()[0].substr(0, 11), "DR01= 65530") << "65536 is out of range";
  Keys("Down");
  EXPECT_EQ(Lcd()[0].substr(0, 11), "DR01= 65535") << "0 wraps to the highest digit in range";
  Keys("Left Up");
  EXPECT_EQ(Lcd()[0].substr(0, 11), "DR01= 65505");
}

TEST_F(CMainFramePanelUpDownTest, testTheRampsSecondPageTakesItsOwnRanges) {
  OpenItem(2);
  Keys("SEL Up*10 OK");
  ASSERT_EQ(Lcd()[2].substr(12), "AR01");
  Keys("Up Left*4 Down*3");
  ASSERT_EQ(Lcd()[3].substr(15), "2") << "line 3 of page 1 turns to page 2";
  ASSERT_EQ(program->m_nCursorCell, 5);
  Keys("Down*3 SEL Up");
  ASSERT_EQ(program->m_nCursorCell, 53);
  EXPECT_EQ(Lcd()[3].substr(5, 5), "10000");
  Keys("Up");
  EXPECT_EQ(Lcd()[3].substr(5, 5), "00000") << "20000 is beyond the line's 10000";
}

TEST_F(CMainFramePanelUpDownTest, testAPwmStageStepShowsThatStagesStoredValues) {
  program->m_nModelCode |= 0x24;
  const std::span<std::uint8_t> pwm = program->m_pwmParams.Record(1);
  ASSERT_GE(pwm.size(), 14U);
  // Stage 2: line 3's value in bytes 8..10, line 2's in bytes 11..13, five BCD digits each.
  const std::uint8_t stage2[] = {0x01, 0x23, 0x45, 0x00, 0x67, 0x89};
  std::copy(std::begin(stage2), std::end(stage2), pwm.begin() + 8);
  OpenItem(2);
  Keys("SEL Up*6 OK");
  ASSERT_EQ(Lcd()[2].substr(12), "?P01");
  Keys("Left Up Up Right SEL");
  ASSERT_EQ(program->m_nCursorCell, 11) << "the stage digit";
  Keys("Up");
  EXPECT_EQ(Lcd()[0].substr(11, 1), "2");
  EXPECT_EQ(Lcd()[2].substr(5, 5), "06789");
  EXPECT_EQ(Lcd()[3].substr(5, 5), "12345");
  Keys("Down");
  EXPECT_EQ(Lcd()[0].substr(11, 1), "1");
  EXPECT_EQ(Lcd()[2].substr(5, 5), "00000");
}

/// The I/O Display Set's boxes name groups; on a current-generation station the
/// main screen's pages are numbered past the M40..M7F and N40..N7F maps, so a
/// box hides the page that shows its group, not the page of its number.
TEST_F(CMainFramePanelUpDownTest, testIoDisplaySetHidesThePagesOfItsGroups) {
  ASSERT_TRUE(program->IsQM3Family());
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& io = dynamic_cast<gui::CIoDisplaySetDlg&>(dialog);
    io.m_boxes[3]->setChecked(false);   // N1(N01~N1F)
    io.m_boxes[5]->setChecked(false);   // T(T01~T1F)
    io.m_boxes[12]->setChecked(false);  // AQ(AQ01~AQ04)
    return true;
  });
  RunCommand(cmd::kIoDisplaySet);
  ASSERT_EQ(program->m_nStatusPageHideMask, (1 << 4) | (1 << 6) | (1 << 13));
  for (int i = 0; i < 8 && program->m_nPanelLevel != 1; ++i) Keys("ESC");
  ASSERT_EQ(program->m_nStatusPage, 0);
  // Page number and the head of its first line, each Up after the paints.
  std::string pages;
  for (int i = 0; i < 15; ++i) {
    Keys("Up");
    pages += std::to_string(program->m_nStatusPage) + ":" + Lcd()[0].substr(1, 3) + " ";
  }
  // N01..N1F (6), the timers (10) and AQ (17) are left out; M40..M7F, N40..N7F
  // and the comparators (13) stay.
  EXPECT_EQ(pages, "1:.12 2:0.  3:2.0 4:4.0 5:6.0 7:2.0 8:4.0 9:6.0 11:0.  12:0.  13:0.  14:A01 15:A05 16:AT0 0:.12 ");
  Keys("Down");
  EXPECT_EQ(program->m_nStatusPage, 16);
  EXPECT_EQ(Lcd()[0].substr(1, 3), "AT0");
}

// A value opened for editing while the simulation runs stays as the keys left
// it while every timer of the run (scan, simulated clock, blink) ticks and
// the panel paints; OK then stores what was shown.
TEST_F(CMainFramePanelUpDownTest, testEditsOpenWhileSimulatingOutlastTheRunsTimers) {
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
  const std::span<std::uint8_t> t1 = program->m_timerParams.Record(1);
  t1[1] = 0x11;  // mode 1, hundredths, 10.00
  t1[2] = 0x10;
  RunCommand(LadderCmd::Simulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  program->m_elemStates.anI[0] = 1;  // T01 runs
  ScanAndPaint({FrameTimer::kScan, FrameTimer::kSimTick});
  struct Edit {
    int item;
    const char* keys;
  };
  // PARAMETER's preset, a data register's digit, the clock's year, the password, the language list.
  for (const Edit& edit : {Edit{3, "Down SEL Up"}, Edit{5, "Right*3 SEL Up Right Up"}, Edit{7, "SEL Up"}, Edit{8, "SEL Up"},
                           Edit{9, "Down Down"}}) {
    SCOPED_TRACE(std::string("item ") + std::to_string(edit.item) + ": " + edit.keys);
    OpenItem(edit.item);
    Keys(edit.keys);
    const UpDownLines shown = Lcd();
    const int cursor = program->m_nCursorCell;
    const int subState = program->m_nPanelSubState;
    for (int round = 0; round < 2; ++round) {
      ScanAndPaint({FrameTimer::kScan, FrameTimer::kSimTick, FrameTimer::kBlink});
      PaintAfterKey(view->viewport(), view->Panel().m_bBlinkOn);
      EXPECT_EQ(Lcd(), shown) << round;
      EXPECT_EQ(program->m_nCursorCell, cursor) << round;
      EXPECT_EQ(program->m_nPanelSubState, subState) << round;
    }
    if (edit.item == 3) {
      Keys("OK");
      EXPECT_EQ(t1[2], 0x20) << "the preset shown, 20.00";
    } else if (edit.item == 5) {
      Keys("OK");
      const std::span<const std::uint8_t> dr1 = program->m_drParams.Record(1);
      EXPECT_EQ(dr1[1], 0x00) << "00110: no sign, lead digit 0";
      EXPECT_EQ(dr1[2], 0x01);
      EXPECT_EQ(dr1[3], 0x10);
    }
  }
  RunCommand(LadderCmd::Simulator);
}

}  // namespace qm::tests
