/*
 * Checks the external analog tool, which takes each channel as a voltage or, in current mode, as a
 * current. Either entry ends as a voltage in the program, at the channel number plus 4, along with
 * a count and a current register. The mode itself is stored in the program, and Open reads it to
 * choose between loading the stored voltages and zeroing them.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class ExtAnalogToolModelTest : public ::testing::Test, public SimToolFixture {
protected:
  ExtAnalogToolModel& tool = tools.ExtAnalog();
};

TEST_F(ExtAnalogToolModelTest, testVoltsWriteCountAndCurrentAndKeepTheLastCurrentText) {
  tool.Open();
  tool.ChangeVolts(0, "5.00");
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[4], 5.0f);
  EXPECT_EQ(DR(0xEC), 2048);
  // One volt stands for 4 mA and the register holds hundredths: 5.00 V is 20.00 mA, hence 2000.
  EXPECT_EQ(DR(0xE4), 2000);
  tool.ChangeVolts(0, "2.50");
  EXPECT_EQ(tool.CurrentText(0), "10.00");
  tool.ChangeVolts(0, "0.00");
  EXPECT_EQ(tool.CurrentText(0), "10.00");  // a zero current leaves the text
  EXPECT_EQ(DR(0xEC), 0);
  tool.ChangeVolts(3, "1.00");
  EXPECT_EQ(tool.CurrentText(3), "04.00");
  tool.ChangeCurrent(3, "20.00");  // not in current mode
  EXPECT_FLOAT_EQ(tool.Volts(3), 1.0f);
}

TEST_F(ExtAnalogToolModelTest, testCurrentModeIsKeptInTheProgramAndSetsVolts) {
  prog->m_afSimAnalog[5] = 3.0f;
  tool.ToggleCurrent();
  EXPECT_EQ(prog->m_nExtAnalogToolValue, 1);
  tool.Open();  // current mode opens at 0 mA on every channel
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[5], 0.0f);
  tool.ChangeCurrent(1, "10.00");
  EXPECT_FLOAT_EQ(tool.Volts(1), 2.5f);
  EXPECT_EQ(DR(0xED), 1024);
  EXPECT_EQ(DR(0xE5), 1000);
  tool.ChangeCurrent(1, "45.00");
  // 45 mA would need 11.25 V; the voltage stops at 9.99 V and the text follows it, 9.99 x 4 =
  // 39.96.
  EXPECT_EQ(tool.CurrentText(1), "39.96");
  EXPECT_FLOAT_EQ(tool.Volts(1), 9.99f);
  tool.ToggleCurrent();
  EXPECT_FALSE(tool.CurrentMode());
  prog->m_afSimAnalog[6] = 1.23f;
  tool.Open();
  EXPECT_FLOAT_EQ(tool.Volts(2), 1.23f);
  EXPECT_EQ(DR(0xEE), 504);  // 503.8 rounded
  EXPECT_EQ(DR(0xE6), 492);
  prog->m_bMonitoring = 1;
  EXPECT_FALSE(tool.InputsEnabled());
}

}  // namespace
}  // namespace qm::tests
