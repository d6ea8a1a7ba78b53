// The simulator reads a clock element's record as the element page and the
// panel write it: Sunday stored as 7 is the clock's Sunday, and the weekly
// pulse's second is byte 8. Through the main window linked to a relay whose
// clock reads Sunday, the ladder frame's simulator and its real input status
// tool.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimToolSet.h>

#include <support/SimulatedRelay.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace qm::tests {
namespace {

class LadderClockElementTest : public ::testing::Test, public LadderStationWindow {
protected:
  /// Bytes 2 to 8 of a clock element's record, as the element page writes them.
  using ClockBytes = std::array<std::uint8_t, 7>;

  void SetClockElement(int number, const ClockBytes& bytes) {
    const std::span<std::uint8_t> record = program->m_rtcParams.Record(number);
    ASSERT_GE(record.size(), bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
  }
};

TEST_F(LadderClockElementTest, testSundayWindowsAndTheWeeklyPulseFollowTheStoredRecord) {
  SimulatedRelay relay(PeerKind::kPty);
  const ModuleClock sunday{26, 7, 19, 0, 10, 0, 0};  // Sunday 19 July 2026, 10:00:00
  relay.Update([&](RelayState& s) { s.clock = sunday; });
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g_ModuleClock == sunday; }, 5000));

  // Weekdays 1 (Monday) to 7 (Sunday); times and the second as BCD.
  struct Case {
    ClockBytes bytes;
    int on;  ///< the element's state on Sunday at 10:00
  };
  const Case cases[] = {
      {{0x10, 6, 7, 0x08, 0x00, 0x17, 0x00}, 1},  // daily 08:00-17:00, Saturday to Sunday
      {{0x10, 1, 7, 0x08, 0x00, 0x17, 0x00}, 1},  // daily 08:00-17:00, Monday to Sunday
      {{0x20, 6, 7, 0x20, 0x00, 0x12, 0x00}, 1},  // from Saturday 20:00 to Sunday 12:00
      {{0x40, 0, 7, 0x10, 0x00, 0x00, 0x00}, 1},  // a pulse on Sunday at 10:00:00
      // The pulse's second is byte 8; byte 7 keeps the hour Off of a daily mode before.
      {{0x40, 7, 7, 0x10, 0x00, 0x17, 0x00}, 1},  // Sunday at 10:00:00
      {{0x40, 7, 7, 0x10, 0x00, 0x00, 0x30}, 0},  // Sunday at 10:00:30
      {{0x10, 1, 5, 0x08, 0x00, 0x17, 0x00}, 0},  // daily, Monday to Friday
  };
  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    PlaceRung(*program, 2 * k, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'R', k + 1));
    PlaceRung(*program, 2 * k + 1, ContactCell('R', k + 1, false, kConnectorNext),
              CoilCell(CoilPrefix::Normal, 'Q', k + 1));
    ASSERT_NO_FATAL_FAILURE(SetClockElement(k + 1, cases[k].bytes));
  }

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1) << prompts.messages.join(QLatin1Char('|')).toStdString();
  frame->UpdateCommandUi();
  if (!ladder->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
  gui::CInputStatusToolDlg& tool = ladder->Tools().InputTool();
  ASSERT_TRUE(tool.isVisible());
  QTest::mouseClick(tool.Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1, 2}));
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint({1, 2}));

  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    EXPECT_EQ(program->m_elemStates.anR[static_cast<std::size_t>(k)], cases[k].on) << "R0" << k + 1;
    EXPECT_EQ(tool.Lamp(k)->property("state").toInt(), cases[k].on) << "the lamp of Q0" << k + 1;
  }
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
