// An analog comparator of a simulated ladder program reads its Ax and Ay
// operands in the comparator's own form, as its page and the panel write
// them: source byte 0xF2 is the scaled analog input V. Through the main
// window, the ladder frame's simulator, its real analog input tool and its
// input status tool, painted between the steps.

#include "../app/LadderStationWindow.h"
#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/sim/CAnalogInputSimDlg.h>
#include <gui/sim/CInputStatusToolDlg.h>
#include <gui/sim/CSimChannelBox.h>
#include <gui/sim/CSimToolSet.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace qm::tests {
namespace {

class LadderComparatorSimTest : public ::testing::Test, public LadderStationWindow {
};

TEST_F(LadderComparatorSimTest, testAComparatorOnTheScaledAnalogInputFollowsTheVoltage) {
  program->m_nModelCode = 0x30;  // four analog inputs
  // Bytes 2 to 9 of a comparator's record as its page writes them: mode (high
  // nibble), the limit as four BCD digits (bytes 3, 4), Ax's low byte, Ay's
  // low byte, Ax's source byte, Ay's source byte, the limit's third byte.
  using CompareBytes = std::array<std::uint8_t, 8>;
  struct Case {
    CompareBytes bytes;
    int on;  ///< the comparator's state at 2.00 V on A1 (V1 = 2000 with gain 10)
  };
  const Case cases[] = {
      {{0x50, 0x15, 0x00, 0x01, 0x00, 0xF2, 0x00, 0x00}, 1},  // V01 >= 1500
      {{0x40, 0x15, 0x00, 0x01, 0x00, 0xF2, 0x00, 0x00}, 0},  // V01 <= 1500
      {{0x50, 0x01, 0x50, 0x01, 0x00, 0xF3, 0x00, 0x00}, 1},  // A01 (hundredths of a volt) >= 150
      {{0x30, 0x00, 0x00, 0x99, 0x01, 0x19, 0xF2, 0x00}, 0},  // Ay = V01 <= Ax = 19.99
      {{0x20, 0x00, 0x00, 0x99, 0x01, 0x19, 0xF2, 0x00}, 1},  // Ax = 19.99 <= Ay = V01
  };
  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    PlaceRung(*program, 2 * k, ContactCell('M', 0x7F, true, kConnectorNext), CoilCell(CoilPrefix::Normal, 'G', k + 1));
    PlaceRung(*program, 2 * k + 1, ContactCell('G', k + 1, false, kConnectorNext),
              CoilCell(CoilPrefix::Normal, 'Q', k + 1));
    const std::span<std::uint8_t> record = program->m_compareParams.Record(k + 1);
    ASSERT_GE(record.size(), cases[k].bytes.size() + 1);
    std::copy(cases[k].bytes.begin(), cases[k].bytes.end(), record.begin() + 1);
  }

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  for (const int id : {cmd::kAnalogTool, cmd::kInputStatusTool}) {
    frame->UpdateCommandUi();
    if (!ladder->Tools().IsToolWindowVisible(id)) RunCommand(id);
  }
  gui::CAnalogInputSimDlg& analog = ladder->Tools().AnalogTool();
  gui::CInputStatusToolDlg& inputs = ladder->Tools().InputTool();
  ASSERT_TRUE(analog.isVisible());
  QLineEdit* a1 = analog.Channel(0)->Field();
  a1->setFocus();
  a1->selectAll();
  QTest::keyClicks(a1, "200");
  ASSERT_EQ(a1->text(), QStringLiteral("2.00"));
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());

  for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
    EXPECT_EQ(program->m_elemStates.anG[static_cast<std::size_t>(k)], cases[k].on) << "G0" << k + 1;
    EXPECT_EQ(inputs.Lamp(k)->property("state").toInt(), cases[k].on) << "the lamp of Q0" << k + 1;
  }
  RunCommand(cmd::kSimulator);
}

TEST_F(LadderComparatorSimTest, testALogicBlockTakesTheValueItsPageStores) {
  // LG01 on I01; its value, a five-digit operand at bytes 3 to 5, 12345; byte 2
  // as a new program leaves it.
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), TwoLetterCoilCell("LG", 1));
  const std::span<std::uint8_t> record = program->m_lgParams.Record(1);
  ASSERT_GE(record.size(), 6u);
  const std::uint8_t bytes[] = {0x01, 0x01, 0x23, 0x45};
  std::copy(std::begin(bytes), std::end(bytes), record.begin() + 1);
  const std::size_t lg01 = CLADProgram::kDrValueRecords;  // where LG01's value lives

  RunCommand(cmd::kSimulator);
  ASSERT_EQ(program->m_bSimulating, 1);
  frame->UpdateCommandUi();
  if (!ladder->Tools().IsToolWindowVisible(cmd::kInputStatusTool)) RunCommand(cmd::kInputStatusTool);
  gui::CInputStatusToolDlg& inputs = ladder->Tools().InputTool();
  ASSERT_TRUE(inputs.isVisible());
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());
  EXPECT_EQ(program->m_dataRegisterValues[lg01][0], 0);
  QTest::mouseClick(inputs.Button(gui::CInputStatusToolDlg::Row::I, 0), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ScanAndPaint());
  EXPECT_EQ(program->m_dataRegisterValues[lg01][0], 12345);
  RunCommand(cmd::kSimulator);
}

}  // namespace
}  // namespace qm::tests
