/*
 * Checks what a click on a button of the input status tool does to a relay in each mode of the
 * program. While simulating, the click inverts the relay in the program and the next scan sees it;
 * while monitoring, a force request goes to the frame first and the program follows only if it is
 * accepted. With neither mode on, just the markers react. The model code decides which inputs
 * exist and which of them carry a voltage, and those also update the analog tool.
 */
#include "SimToolFixture.h"

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using Row = InputStatusToolModel::Row;
using Click = InputStatusToolModel::ClickResult;

class InputStatusToolModelTest : public ::testing::Test, public SimToolFixture {
protected:
  // Code 0x30 enables all twelve inputs, so a test that needs missing inputs has to change the
  // code itself.
  InputStatusToolModelTest() { prog->m_nModelCode = 0x30; }
  InputStatusToolModel& tool = tools.Inputs();
};

TEST_F(InputStatusToolModelTest, testSimulatingClicksInvertAndTheProgramReacts) {
  Rung(0, "I03", "Q01");
  Start();
  prog->m_bSimulating = 1;
  // Buttons count from 0 and inputs from 1, so button 2 is I03, the contact of the rung above.
  EXPECT_EQ(tool.Click(Row::I, 2), Click::Changed);
  EXPECT_EQ(I(3), 1);
  Scan();
  EXPECT_EQ(Q(1), 1);
  EXPECT_EQ(tool.Click(Row::I, 2), Click::Changed);
  EXPECT_EQ(I(3), 0);
  EXPECT_EQ(tool.Click(Row::X, 11), Click::Changed);
  // The X and Z states are checked in their arrays, which count from 0 like the buttons, so no
  // shift by one applies here.
  EXPECT_EQ(S().anX[11], 1);
  EXPECT_EQ(tool.Click(Row::Z, 3), Click::Changed);
  EXPECT_EQ(S().anZ[3], 1);
  EXPECT_EQ(frame.changes, 4);
  EXPECT_TRUE(frame.forces.empty());
}

TEST_F(InputStatusToolModelTest, testNeitherSimulatingNorMonitoringOnlyMarkersChange) {
  EXPECT_EQ(tool.Click(Row::I, 0), Click::Ignored);
  EXPECT_EQ(tool.Click(Row::X, 0), Click::Ignored);
  EXPECT_EQ(I(1), 0);
  tool.SetGroup(Row::M, 1);
  EXPECT_EQ(tool.Click(Row::M, 0), Click::Changed);  // the "0" button of M1x is M10
  EXPECT_EQ(M(0x10), 1);
  EXPECT_EQ(tool.Click(Row::M, 15), Click::Changed);
  EXPECT_EQ(M(0x1F), 1);
  EXPECT_EQ(tool.Click(Row::N, 0), Click::Ignored);  // N00 does not exist
  tool.SetGroup(Row::N, 7);
  EXPECT_EQ(tool.Click(Row::N, 15), Click::Changed);  // N7F, the last marker
  EXPECT_EQ(N(0x7F), 1);
}

TEST_F(InputStatusToolModelTest, testMonitoringForcesTheRelayAndReportsARefusal) {
  prog->m_bMonitoring = 1;
  EXPECT_EQ(tool.Click(Row::I, 0), Click::Changed);
  EXPECT_EQ(I(1), 1);
  tool.SetGroup(Row::M, 1);
  EXPECT_EQ(tool.Click(Row::M, 10), Click::Changed);
  // A force request is the relay's name, with its number in hexadecimal, followed by the new
  // state: I01 to 1 is I011, and button 10 of group 1, M1A, to 1 is M1A1.
  EXPECT_EQ(frame.forces, (std::vector<std::string>{"I011", "M1A1"}));

  frame.acceptForces = false;
  EXPECT_EQ(tool.Click(Row::X, 9), Click::ForceFailed);
  EXPECT_EQ(frame.forces.back(), "X0A1");
  EXPECT_EQ(S().anX[9], 0);  // the relay kept its state, so does the program
}

TEST_F(InputStatusToolModelTest, testAnalogCapableInputsSwitchTheVoltageAndTheOpenAnalogTool) {
  prog->m_bSimulating = 1;
  tools.SetAnalogToolWindowExists(true);
  EXPECT_EQ(tool.Click(Row::I, 8), Click::Changed);
  EXPECT_EQ(I(9), 1);
  // The click writes a voltage just past the switching threshold, 9.8 V for ON and 4.99 V for OFF,
  // so the analog tool's hysteresis arrives at the same state as the relay.
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[0], 9.8f);
  EXPECT_EQ(tools.Analog().State(0), 1);
  EXPECT_FLOAT_EQ(tools.Analog().Volts(0), 9.8f);
  EXPECT_EQ(tool.Click(Row::I, 8), Click::Changed);
  EXPECT_FLOAT_EQ(tools.Analog().Volts(0), 4.99f);
  EXPECT_EQ(tools.Analog().State(0), 0);

  prog->m_nModelCode = 0x00;  // I11 and I12 do not exist
  EXPECT_EQ(tool.Click(Row::I, 10), Click::Ignored);
  prog->m_nModelCode = 0x18;  // twelve digital inputs
  EXPECT_EQ(tool.Click(Row::I, 10), Click::Changed);
  // On this model I11 is purely digital: the click changes the relay, but channel 2 keeps its 0 V.
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[2], 0.0f);
}

TEST_F(InputStatusToolModelTest, testEnabledInputsAndPlainInputsFollowTheModelCode) {
  struct Case {
    int code;
    std::array<bool, 12> enabled;
    int plain;
  };
  // clang-format off
  const Case cases[] = {
      {0x30, {1,1,1,1,1,1,1,1,1,1,1,1},  8},
      {0x00, {1,1,1,1,1,1,0,0,1,1,0,0},  6},
      {0x08, {1,1,1,1,1,1,0,0,0,0,0,0},  6},
      {0x48, {1,1,1,1,1,1,0,0,1,1,0,0}, 10},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(InputStatusToolModel::InputEnabled(c.code, i), c.enabled[static_cast<std::size_t>(i)]) << c.code << " " << i;
    EXPECT_EQ(InputStatusToolModel::PlainInputs(c.code), c.plain) << c.code;
  }
  prog->m_nGeneration = 1;
  EXPECT_EQ(InputStatusToolModel::GroupCount(*prog), 4);
}

TEST_F(InputStatusToolModelTest, testWithoutAnActiveViewAClickDoesNothing) {
  prog->m_bSimulating = 1;
  active = nullptr;
  EXPECT_EQ(tool.Click(Row::I, 0), Click::Ignored);
  // Markers normally change even with neither mode on, so this click shows that a detached tool
  // ignores them too.
  tools.Attach(nullptr);
  EXPECT_EQ(tool.Click(Row::M, 1), Click::Ignored);
  EXPECT_EQ(I(1), 0);
  EXPECT_EQ(M(1), 0);
}

}  // namespace
}  // namespace qm::tests
