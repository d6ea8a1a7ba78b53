/*
 * Follows a temperature from the tool's text, slider or step into the active program. An accepted
 * value is stored in three forms: degrees, tenths of a degree Celsius, and tenths Fahrenheit in a
 * data register. Channels 0 to 3 use registers 0xCA to 0xCD.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class TemperatureToolModelTest : public ::testing::Test, public SimToolFixture {
protected:
  TemperatureToolModel& tool = tools.Temperature();
};

TEST_F(TemperatureToolModelTest, testAcceptedValuesReachTheProgramAndOthersAreRefused) {
  EXPECT_TRUE(tool.ChangeText(0, "600.0"));
  EXPECT_FLOAT_EQ(prog->m_afAtValues[0], 600.0f);
  EXPECT_EQ(prog->m_runState.aAT[0][0], 6000);
  EXPECT_EQ(DR(0xCA), 11120);
  EXPECT_FALSE(tool.ChangeText(0, "600.1"));
  EXPECT_FALSE(tool.ChangeText(0, "-100.1"));
  EXPECT_FLOAT_EQ(tool.Value(0), 600.0f);  // the old value stays
  EXPECT_EQ(prog->m_runState.aAT[0][0], 6000);
  EXPECT_TRUE(tool.ChangeText(0, ""));     // no number is 0.0
  EXPECT_EQ(DR(0xCA), 320);
}

TEST_F(TemperatureToolModelTest, testUnsignedRegistersStopAtZeroAndSignedOnesKeepTheSign) {
  EXPECT_TRUE(tool.SetChannelValue(1, -100.0f));
  // -100.0 °C is -1480 in tenths Fahrenheit, which an unsigned register cannot hold.
  EXPECT_EQ(DR(0xCB), 0);
  prog->m_nDrSigned = 1;
  EXPECT_TRUE(tool.SetChannelValue(1, -100.0f));
  EXPECT_EQ(DR(0xCB), -1480);
  EXPECT_TRUE(tool.SetChannelValue(3, 37.5f));
  EXPECT_EQ(DR(0xCD), 995);
}

TEST_F(TemperatureToolModelTest, testSliderAndSpinPositionsAndPageSteps) {
  tool.SetPosition(2, 0);
  EXPECT_FLOAT_EQ(tool.Value(2), -100.0f);
  tool.SetPosition(2, 7000);
  EXPECT_FLOAT_EQ(tool.Value(2), 600.0f);
  // Position 1005 is 5 tenths above the 0.0 mark at 1000.
  tool.SetPosition(2, 1005);
  EXPECT_EQ(prog->m_runState.aAT[2][0], 5);
  tool.SetChannelValue(2, 599.5f);
  // A step is one whole degree; 600.5 would pass the upper limit, so the value stops at 600.0.
  tool.StepChannel(2, +1);
  EXPECT_FLOAT_EQ(tool.Value(2), 600.0f);
  tool.StepChannel(2, +1);
  EXPECT_FLOAT_EQ(tool.Value(2), 600.0f);
  active = nullptr;  // no view: the tool keeps its value, the program its own
  tool.StepChannel(2, -1);
  EXPECT_FLOAT_EQ(tool.Value(2), 599.0f);
  EXPECT_FLOAT_EQ(prog->m_afAtValues[2], 600.0f);
}

}  // namespace
}  // namespace qm::tests
