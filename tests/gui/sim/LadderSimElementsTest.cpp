// The timing elements of a simulated ladder program against values worked out
// by hand: an on-delay timer, an up counter, the shift register, a pulse coil,
// edge contacts and the two system markers. Through the main window, the
// ladder frame's own scan and clock timers and its real input status tool,
// the window painted after every tick.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qm::tests {
namespace {

class LadderSimElementsTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// Bytes from byte 2 on of a parameter record (byte 1 is its number).
  static void TypeRecord(std::span<std::uint8_t> record, std::initializer_list<std::uint8_t> fromByte2) {
    ASSERT_GE(record.size(), fromByte2.size() + 1);
    std::copy(fromByte2.begin(), fromByte2.end(), record.begin() + 1);
  }
  /// The four cells of a 3-contact line.
  void PlaceLine(int line, std::initializer_list<LadderCell> cells) {
    int column = 0;
    for (const LadderCell& cell : cells) {
      std::copy(cell.begin(), cell.end(), program->m_grid.begin() + program->LineOffset(line) + 4 * column++);
    }
    program->CollectUsedOperands();
  }
  void StartWithInputTool() {
    // The scan and the clock tick only when the test ticks them.
    auto* timers = ladder->findChild<gui::QtTimerHost*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(timers, nullptr);
    for (const int id : {1, 2, 14, 19}) timers->OverridePeriod(id, kHeld);
    RunCommand(cmd::kSimulator);
    ASSERT_EQ(program->m_bSimulating, 1);
    frame->UpdateCommandUi();
    if (!ladder->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
    tool = &ladder->Tools().InputTool();
    ASSERT_TRUE(tool->isVisible());
  }
  /// A click on input I(n) of the input status tool.
  void ClickInput(int n) { QTest::mouseClick(tool->Button(gui::CInputStatusToolDlg::Row::I, n - 1), Qt::LeftButton); }
  int Q(int n) const { return program->m_elemStates.anQ[static_cast<std::size_t>(n - 1)]; }
  int M(int n) const { return program->m_elemStates.anM[static_cast<std::size_t>(n - 1)]; }

  static constexpr int kHeld = 3600 * 1000;
  gui::CInputStatusToolDlg* tool = nullptr;
  const LadderCell hLine = {'-', ' ', ' ', kConnectorNext};
};

TEST_F(LadderSimElementsTest, testAnOnDelayTimerSwitchesAtTheFirstScanAfterItsPreset) {
  // T01 on-delay (mode 1), time base 0.1 s, preset 50: byte 2 = mode and
  // time base, bytes 3 and 4 the preset's two BCD pairs.
  TypeRecord(program->m_timerParams.Record(1), {0x12, 0x00, 0x50, 0x00, 0x00, 0x00});
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
  PlaceRung(*program, 1, ContactCell('T', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(1);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  // Each clock tick adds 0.4 s: 12 ticks are 4.8 s, the 13th reaches 5.2 s.
  for (int tick = 1; tick <= 12; ++tick) {
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({2, 1}));
    ASSERT_EQ(Q(1), 0) << "tick " << tick;
    EXPECT_EQ(program->m_runState.aTimers[0][0], 4 * tick) << "tick " << tick;
  }
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({2, 1}));
  EXPECT_EQ(program->m_elemStates.anT[0], 1);
  EXPECT_EQ(program->m_runState.aTimers[0][0], 50);
  // Contacts are read before the coil column: Q01 follows one scan later.
  EXPECT_EQ(Q(1), 0);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({2, 1}));
  EXPECT_EQ(Q(1), 1);
  EXPECT_EQ(tool->Lamp(0)->property("state").toInt(), 1) << "the lamp of Q01";
  EXPECT_EQ(program->m_runState.aTimers[0][0], 50) << "the current value stays at the preset";
  ClickInput(1);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({2, 1}));
  EXPECT_EQ(program->m_elemStates.anT[0], 0);
  EXPECT_EQ(program->m_runState.aTimers[0][0], 0);
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimElementsTest, testAnUpCounterSwitchesTheScanAfterItReachesItsPreset) {
  // C01 in mode 1 with preset 3 (bytes 3, 4 and 9, six BCD digits).
  TypeRecord(program->m_counterParams.Record(1), {0x10, 0x00, 0x00, 0, 0, 0, 0, 0x03});
  PlaceRung(*program, 0, ContactCell('I', 2, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'C', 1));
  PlaceRung(*program, 1, ContactCell('C', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 2));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(2);  // ON from the start: the first scan does not count it
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_runState.aCounters[0][0], 0);
  const int* c01 = &program->m_elemStates.anC[0];
  for (int count = 1; count <= 3; ++count) {
    ClickInput(2);  // OFF
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    ClickInput(2);  // ON: one count
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    EXPECT_EQ(program->m_runState.aCounters[0][0], count);
    EXPECT_EQ(*c01, 0) << "decided on the value before the count";
  }
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(*c01, 1) << "ON in the scan after the count reached 3";
  ClickInput(2);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  ClickInput(2);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_runState.aCounters[0][0], 3) << "no count while the output is ON";
  EXPECT_EQ(Q(2), 1);
  EXPECT_EQ(tool->Lamp(1)->property("state").toInt(), 1) << "the lamp of Q02";
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimElementsTest, testTheShiftRegisterWalksItsOutputsOnClockRises) {
  // Four outputs from M10, clocked by I03, enabled by I04.
  TypeRecord(program->m_shiftParams.Record(1), {4, 'M', 0x10, 'I', 3});
  PlaceRung(*program, 0, ContactCell('I', 4, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'S', 1));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(4);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  const auto on = [&] {
    int which = 0;
    for (int j = 0; j < 4; ++j) which = M(0x10 + j) != 0 ? which * 10 + j + 1 : which;
    return which;
  };
  EXPECT_EQ(on(), 1);
  for (const int expected : {2, 3, 4, 1, 2}) {
    ClickInput(3);
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    ClickInput(3);
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
    EXPECT_EQ(on(), expected);
  }
  ClickInput(4);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(on(), 0) << "all outputs OFF when the register goes OFF";
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderSimElementsTest, testEdgeContactsPulseOnceAndPulseCoilsToggle) {
  // Line 0: I05, rising edge, line -> Q03. Line 1: I05, falling edge -> Q04.
  // Line 2: I06 -> pulse coil Q05. Line 3: M32 -> Q06. Line 4: M31 -> Q07.
  // Line 5: a rising edge in column 1 -> Q08 (never).
  PlaceLine(0, {ContactCell('I', 5, false, kConnectorNext), ContactCell('D', 0, false, kConnectorNext), hLine,
                CoilCell(CoilPrefix::Normal, 'Q', 3)});
  PlaceLine(1, {ContactCell('I', 5, false, kConnectorNext), ContactCell('D', 0, true, kConnectorNext), hLine,
                CoilCell(CoilPrefix::Normal, 'Q', 4)});
  PlaceRung(*program, 2, ContactCell('I', 6, false, kConnectorNext), CoilCell(CoilPrefix::Pulse, 'Q', 5));
  PlaceRung(*program, 3, ContactCell('M', 0x32, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 6));
  PlaceRung(*program, 4, ContactCell('M', 0x31, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 7));
  PlaceRung(*program, 5, ContactCell('D', 0, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 8));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(5);
  ClickInput(6);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  // First scan: no edge pulses, the pulse coil with an ON input inverts, M31 ON.
  EXPECT_EQ(Q(3), 0);
  EXPECT_EQ(Q(4), 0);
  EXPECT_EQ(Q(5), 1);
  EXPECT_EQ(Q(7), 1);
  EXPECT_EQ(M(0x31), 0) << "OFF at the end of the first scan";
  const int m32 = Q(6);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(Q(5), 1) << "no change of the input: no inversion";
  EXPECT_EQ(Q(6), 1 - m32) << "M32 alternates";
  EXPECT_EQ(Q(7), 0);
  ClickInput(5);  // I05 OFF: the falling edge passes one pulse
  ClickInput(6);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(Q(4), 1);
  EXPECT_EQ(Q(3), 0);
  EXPECT_EQ(Q(6), m32);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(Q(4), 0);
  ClickInput(5);  // ON again: the rising edge passes one pulse
  ClickInput(6);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(Q(3), 1);
  EXPECT_EQ(Q(5), 0) << "the pulse coil inverts on the rise";
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(Q(3), 0);
  EXPECT_EQ(Q(8), 0);
  RunCommand(cmd::kSimulator);
}


TEST_F(LadderSimElementsTest, testAnAsymmetricFlasherPairAndAPwmWhoseWidthReachesItsPeriod) {
  // T01 and T02 paired (mode 7, as the timer page pairs them: the reset
  // input names the partner), 1.2 s ON and 0.8 s OFF in time base 0.1 s.
  TypeRecord(program->m_timerParams.Record(1), {0x72, 0x00, 0x12, 'T', 2, 0x00});
  TypeRecord(program->m_timerParams.Record(2), {0x72, 0x00, 0x08, 'T', 2, 0x00});
  PlaceRung(*program, 0, ContactCell('I', 5, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
  // P02 in mode 1, setting 1: period 500 ms, width 800 ms (bytes 3..8).
  TypeRecord(program->m_pwmParams.Record(2), {0x11, 0x00, 0x05, 0x00, 0x00, 0x08, 0x00});
  PlaceRung(*program, 1, ContactCell('I', 6, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'P', 2));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(5);
  ClickInput(6);
  std::vector<int> flasher;
  std::vector<int> pwm;
  for (int scan = 0; scan < 12; ++scan) {
    ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1, 2, 19}));
    flasher.push_back(program->m_elemStates.anT[0]);
    pwm.push_back(Q(2));
  }
  // ON for the first timer's 1.2 s (three scans of 0.4 s), OFF for the
  // partner's 0.8 s (two), and again.
  EXPECT_EQ(flasher, (std::vector<int>{1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(pwm, std::vector<int>(12, 1)) << "a width at or past the period keeps the output ON";
  RunCommand(cmd::kSimulator);
}


TEST_F(LadderSimElementsTest, testAddAndDivideSaturateOrRefuseAndRaiseTheirErrorMarkers) {
  // AS01 = 30000 + 5000 - 0 with its error on M10; MD01 = 5 x 6 / 0 with its
  // error on M11 (operands at bytes 2-4, 5-7, 8-10; error kind and number at 11, 12).
  TypeRecord(program->m_asParams.Record(1), {0x03, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00, 1, 0x10});
  TypeRecord(program->m_mdParams.Record(1), {0x00, 0x00, 0x05, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 1, 0x11});
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("AS", 1));
  PlaceRung(*program, 1, ContactCell('I', 2, false, kConnectorNext), TwoLetterCoilCell("MD", 1));
  ASSERT_NO_FATAL_FAILURE(StartWithInputTool());
  ClickInput(1);
  ClickInput(2);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(program->m_runState.aAS[0][0], 32767);
  EXPECT_EQ(M(0x10), 1);
  EXPECT_EQ(program->m_runState.aMD[0][0], 0);
  EXPECT_EQ(M(0x11), 1);
  ClickInput(2);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1}));
  EXPECT_EQ(M(0x11), 0) << "the error marker goes OFF with the input";
  EXPECT_EQ(M(0x10), 1);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
