/*
 * Drives the PWM page through its widgets and compares what it shows and stores with exact texts
 * and record bytes. Each test opens the page on P01 in a kit of its own, so no program state
 * carries over between them. The editing tests type into fields, confirm with Ok and then read the
 * 100-byte record back from the program; the display tests only read the current-value and stage
 * fields, stopped and running.
 */
#include <gui/ladder/CLadPwmPage.h>

#include "InstructionPageKit.h"

#include <core/model/ElementTypes.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CLadPwmPageTest, AStageInputAndSourceAreWrittenIntoTheRecord) {
  InstructionPageKit kit;
  CLadPwmPage* page = kit.Open<CLadPwmPage>(ElemType::P, 'P', 1);
  ASSERT_NE(page, nullptr);
  // Taken before the edits, so the final comparison covers all 100 bytes and also catches a change
  // to a stage or input that was not edited.
  std::vector<std::uint8_t> expected = InstructionPageKit::Record(kit.program.m_pwmParams.bytes, 100, 0);

  // Stage 3: T = 250 ms, t from T1F.
  Choose(*page->m_cbxStage, 2);
  TypeOver(*page->m_edtPreset[0], "250");
  Choose(*page->m_rows[1]->m_cbxType, 3);
  EXPECT_FALSE(page->m_edtPreset[1]->isEnabled());
  TypeOver(*page->m_rows[1]->m_edtSource, "1F");
  // The stage input of weight 4 is X0C; X0D lies beyond the inputs.
  Choose(*page->m_cbxInput[2], 2);
  TypeOver(*page->m_edtInput[2], "C");
  EXPECT_EQ(page->m_edtInput[2]->text(), QStringLiteral("0C"));
  TypeOver(*page->m_edtInput[2], "D");
  EXPECT_EQ(page->m_edtInput[2]->text(), QStringLiteral("D"));  // kept as typed: OK names the range
  EXPECT_FALSE(kit.Ok());
  EXPECT_EQ(kit.refusals, std::vector<std::string>{"Out of range: enter a number from 01 to 0C."});
  TypeOver(*page->m_edtInput[2], "C");

  ASSERT_TRUE(kit.Ok());
  // High digit mode 1, low digit stage 3. Each stage takes six bytes from byte 3 on, so stage 3
  // starts at 3 + 2 * 6 = 15: 250 as BCD 00 02 50, then T1F as EF 00 00.
  expected[2] = 0x13;
  for (const auto& [at, value] : {std::pair{15, 0x00}, {16, 0x02}, {17, 0x50}, {18, 0xEF}, {19, 0}, {20, 0},
                                 {55, 'X'}, {56, 0x0C}}) {
    expected[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  }
  EXPECT_EQ(InstructionPageKit::Record(kit.program.m_pwmParams.bytes, 100, 0), expected);
}

TEST(CLadPwmPageTest, APulseTrainShowsFrequencyAndPulsesWithoutInputs) {
  InstructionPageKit kit;
  CLadPwmPage* page = kit.Open<CLadPwmPage>(ElemType::P, 'P', 1);
  ASSERT_NE(page, nullptr);
  Choose(*page->m_cbxMode, 1);  // mode 2
  EXPECT_FALSE(page->m_grpInputs->isVisible());
  EXPECT_EQ(page->m_lblHead[0]->text(), "PF");
  EXPECT_EQ(page->m_edtPreset[0]->text(), "00001");
  TypeOver(*page->m_edtPreset[0], "1001");
  EXPECT_EQ(page->m_edtPreset[0]->text(), "100");  // 1001 Hz is refused at its last key
  TypeOver(*page->m_edtPreset[1], "32767");
  ASSERT_TRUE(kit.Ok());
  const std::vector<std::uint8_t> record = InstructionPageKit::Record(kit.program.m_pwmParams.bytes, 100, 0);
  EXPECT_EQ(record[2], 0x21);
  // The pulse train uses the six bytes from byte 3 on: 100 Hz as 00 01 00, then 32767 pulses as 03
  // 27 67, both BCD.
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 3, record.begin() + 9),
            (std::vector<std::uint8_t>{0x00, 0x01, 0x00, 0x03, 0x27, 0x67}));
}

TEST(CLadPwmPageTest, StoppedBothCurrentFieldsShowTheTimeIntoThePeriodToo) {
  InstructionPageKit kit;
  CLadPwmPage* page = kit.Open<CLadPwmPage>(ElemType::P, 'P', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtCurrent[0]->text(), "00000");
  EXPECT_EQ(page->m_edtCurrent[1]->text(), "00000");
  EXPECT_EQ(page->m_edtStage->text(), "");
  Choose(*page->m_cbxMode, 1);  // a pulse train has no period
  EXPECT_EQ(page->m_edtCurrent[0]->text(), "");
}

TEST(CLadPwmPageTest, WhileTheProgramRunsBothCurrentFieldsShowTheTimeIntoThePeriod) {
  InstructionPageKit kit;
  // The run state is set before the page opens because the fields are read right after that, with
  // no refresh in between.
  kit.program.m_bSimulating = 1;
  kit.program.m_runState.anPwmElapsedMs[0] = 800;
  kit.program.m_runState.aPwm[0][4] = 2;
  kit.program.m_pwmParams.Record(1)[2] = 0x12;  // stage layout, stage 2
  CLadPwmPage* page = kit.Open<CLadPwmPage>(ElemType::P, 'P', 1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_edtCurrent[0]->text(), "00800");
  EXPECT_EQ(page->m_edtCurrent[1]->text(), "00800");
  EXPECT_EQ(page->m_edtStage->text(), "2");
}

}  // namespace
}  // namespace qm::gui::tests
