/*
 * Checks how the analog input tool turns a channel's voltage into an ON/OFF state with hysteresis
 * and mirrors both into the program. With a view active, a change reaches the voltage array, the
 * channel's relay (channel 0 is I09, channel 3 is I12) and a count register; without one it stays
 * inside the tool.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class AnalogInputToolModelTest : public ::testing::Test, public SimToolFixture {
protected:
  AnalogInputToolModel& tool = tools.Analog();
};

TEST_F(AnalogInputToolModelTest, testHysteresisSwitchesAtNinePointEightAndBelowFive) {
  struct Step {
    float volts;
    int state;
  };
  // clang-format off
  const Step steps[] = {{9.79f, 0}, {9.80f, 1}, {5.00f, 1}, {4.99f, 0}, {9.79f, 0}, {9.99f, 1}};
  // clang-format on
  for (const Step& step : steps) {
    // The order of the steps matters: from 5 V up to just below 9.8 V the previous state is kept,
    // so 5.00 V stays ON after 9.80 V, while 9.79 V stays OFF after 4.99 V.
    tool.SetChannelValue(0, step.volts);
    EXPECT_EQ(tool.State(0), step.state) << step.volts;
    EXPECT_EQ(I(9), step.state) << step.volts;
    EXPECT_FLOAT_EQ(prog->m_afSimAnalog[0], step.volts);
  }
}

TEST_F(AnalogInputToolModelTest, testButtonsAndPageStepsWriteVoltsCountAndState) {
  tool.SetChannelValue(3, 7.0f);
  tool.PressOn(3);
  EXPECT_FLOAT_EQ(tool.Volts(3), 9.8f);
  EXPECT_EQ(I(12), 1);
  // The count is volts times 409.6, rounded: 9.8 V gives 4014.08, stored as 4014.
  EXPECT_EQ(DR(0xEB), 4014);
  tool.PressOff(3);
  EXPECT_EQ(I(12), 0);
  EXPECT_EQ(DR(0xEB), 2044);  // rounded: 2043.9

  tool.SetChannelValue(1, 9.5f);
  tool.StepChannel(1, +1);
  EXPECT_FLOAT_EQ(tool.Volts(1), 9.99f);
  tool.SetChannelValue(1, 0.5f);
  tool.StepChannel(1, -1);
  EXPECT_FLOAT_EQ(tool.Volts(1), 0.0f);
  tool.SetChannelValue(4, 9.9f);  // no such channel
  EXPECT_FLOAT_EQ(tool.Volts(4), 0.0f);
}

TEST_F(AnalogInputToolModelTest, testLoadsFromTheProgramAndWithoutAViewWritesNothing) {
  prog->m_afSimAnalog[2] = 6.5f;
  I(11) = 1;
  tool.LoadFromProgram();
  // 6.5 V lies inside the hysteresis band, so the state of 1 has to come from I11, not from the
  // voltage.
  EXPECT_FLOAT_EQ(tool.Volts(2), 6.5f);
  EXPECT_EQ(tool.State(2), 1);

  active = nullptr;
  tool.PressOff(2);
  EXPECT_EQ(tool.State(2), 0);  // the tool itself still works
  EXPECT_EQ(I(11), 1);
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[2], 6.5f);
  EXPECT_EQ(AnalogInputToolModel::VisibleChannels(0x30), 4);
  EXPECT_EQ(AnalogInputToolModel::VisibleChannels(0x20), 2);
}

}  // namespace
}  // namespace qm::tests
