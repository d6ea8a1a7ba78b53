#include "LadSimFixture.h"

namespace qm::tests {

class LadShiftRegisterTest : public ::testing::Test, public LadSimFixture {
protected:
  /// Which of Q01..Q05 are ON, as a digit string.
  std::string Outputs() {
    std::string s;
    for (int n = 1; n <= 5; ++n) s += Q(n) != 0 ? '1' : '0';
    return s;
  }
};

TEST_F(LadShiftRegisterTest, StepsThroughItsOutputsOnClockRises) {
  // Four outputs from Q01, clocked by I02, enabled by I01.
  SetBytes(prog->m_shiftParams, 1, 2, {4, 'Q', 1, 'I', 2});
  Rung(0, "I01", "S01");
  Start();
  I(1) = 1;
  Scan();
  EXPECT_EQ(Outputs(), "10000");
  const char* expected[] = {"01000", "00100", "00010", "10000", "01000"};
  for (const char* outputs : expected) {
    Pulse(I(2));
    EXPECT_EQ(Outputs(), outputs);
  }
  // Disabled: every output OFF, and the next run starts at the first output.
  I(1) = 0;
  Scan();
  EXPECT_EQ(Outputs(), "00000");
  I(1) = 1;
  Scan();
  EXPECT_EQ(Outputs(), "10000");
}

TEST_F(LadShiftRegisterTest, OutputsBeyondTheirFamilyAreNotWritten) {
  // Eight outputs from Q05 would run past Q08.
  SetBytes(prog->m_shiftParams, 1, 2, {8, 'Q', 5, 'I', 2});
  Rung(0, "I01", "S01");
  Start();
  I(1) = 1;
  Scan();
  for (int k = 0; k < 4; ++k) Pulse(I(2));
  EXPECT_EQ(Q(8), 0);
  EXPECT_EQ(Q(5), 0);
  Pulse(I(2));
  EXPECT_EQ(sim->Image().shift.position, 6);
  EXPECT_EQ(Outputs(), "00000");
}

}  // namespace qm::tests
