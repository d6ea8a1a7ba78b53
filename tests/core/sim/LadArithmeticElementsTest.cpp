/*
 * Runs the ladder's arithmetic and data elements through real scans and checks their results,
 * limits and error markers. Each test encodes its operands into the element's parameter record,
 * places the element on a rung behind I01, starts the simulation and scans. Parameters are
 * rewritten between scans without a restart, so every scan works from the current record. Results
 * are read from the run state or the data registers.
 */
#include "LadSimFixture.h"

namespace qm::tests {

namespace {

/// A nibble-encoded constant of up to 99999 (negative with kind 1).
Param3 Const(int value) {
  const int v = value < 0 ? -value : value;
  const auto bcd = [](int n) { return static_cast<std::uint8_t>((n / 10) << 4 | (n % 10)); };
  // The sign goes into the high nibble of the first byte and the five digits fill the rest: 12345
  // becomes 01 23 45, and -70000 becomes 17 00 00.
  return {static_cast<std::uint8_t>((value < 0 ? 0x10 : 0x00) | (v / 10000)), bcd(v / 100 % 100), bcd(v % 100)};
}

}  // namespace

class LadArithmeticElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  template <class Table>
  void SetParams(Table& table, int firstByte, std::initializer_list<int> values) {
    // Each constant takes three bytes, so three values from byte 2 end at byte 10 and leave byte
    // 11 for the error output.
    int at = firstByte;
    for (const int v : values) {
      const Param3 p = Const(v);
      SetBytes(table, 1, at, {p[0], p[1], p[2]});
      at += 3;
    }
  }
  int Value(const auto& records) { return records[0][0]; }
};

TEST_F(LadArithmeticElementsTest, AddSubtractSaturatesAndFlagsItsErrorMarker) {
  SetParams(prog->m_asParams, 2, {30000, 5000, 0});
  SetBytes(prog->m_asParams, 1, 11, {1, 5});  // error output M05
  PairRung(0, "I01", "AS", 1);
  Start();
  I(1) = 1;
  Scan();
  // The element computes a + b - c: 30000 + 5000 - 0 is 35000, which is held at the 16-bit limit.
  EXPECT_EQ(Value(prog->m_runState.aAS), 32767);
  EXPECT_EQ(M(5), 1);
  SetParams(prog->m_asParams, 2, {-30000, -5000, 0});
  Scan();
  EXPECT_EQ(Value(prog->m_runState.aAS), -32768);
  SetParams(prog->m_asParams, 2, {100, 20, 3});
  Scan();
  EXPECT_EQ(Value(prog->m_runState.aAS), 117);
  EXPECT_EQ(M(5), 1) << "the marker waits for the input to go OFF";
  I(1) = 0;
  Scan();
  EXPECT_EQ(M(5), 0);
  EXPECT_EQ(Value(prog->m_runState.aAS), 117);
}

TEST_F(LadArithmeticElementsTest, MultiplyDivideNeverDividesByZeroNorOverflows) {
  SetBytes(prog->m_mdParams, 1, 11, {2, 7});  // error output N07
  PairRung(0, "I01", "MD", 1);
  Start();
  I(1) = 1;
  struct Case {
    int a, b, c, value, error;
  };
  // clang-format off
  const Case cases[] = {
      {100, 7, 0, 0, 1},
      {99999, 99999, 1, 32767, 1},    // the product needs more than 32 bits
      {-99999, 99999, 1, -32768, 1},
      {-7, 3, 2, -10, 0},             // toward zero
      {300, 200, 3, 20000, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SetParams(prog->m_mdParams, 2, {c.a, c.b, c.c});
    // The error marker stays set while the input is ON, so without this reset an earlier case
    // would leak into the next one's expectation.
    N(7) = 0;
    Scan();
    EXPECT_EQ(Value(prog->m_runState.aMD), c.value) << c.a << " x " << c.b << " / " << c.c;
    EXPECT_EQ(N(7), c.error) << c.a << " x " << c.b << " / " << c.c;
  }
  SetParams(prog->m_mdParams, 2, {1, 1, 0});
  Scan();
  EXPECT_EQ(N(7), 1);
  I(1) = 0;
  Scan();
  EXPECT_EQ(N(7), 0);
}

TEST_F(LadArithmeticElementsTest, MultiplexerSelectsByItsTwoInputs) {
  SetParams(prog->m_mxParams, 3, {11, 22, 33, 44});
  // The four values fill bytes 3 to 14; the two selecting inputs, I02 and I03, follow as letter
  // and number pairs.
  SetBytes(prog->m_mxParams, 1, 15, {'I', 2, 'I', 3});
  PairRung(0, "I01", "MX", 1);
  Start();
  struct Case {
    int enable, first, second, value;
  };
  // The first input weighs 2 and the second 1, so 1 and 0 pick the third value, 33. With the
  // element's input OFF the result is 0.
  for (const Case c : {Case{1, 0, 0, 11}, Case{1, 0, 1, 22}, Case{1, 1, 0, 33}, Case{1, 1, 1, 44}, Case{0, 1, 1, 0}}) {
    I(1) = c.enable;
    I(2) = c.first;
    I(3) = c.second;
    Scan();
    EXPECT_EQ(Value(prog->m_runState.aMX), c.value);
  }
}

TEST_F(LadArithmeticElementsTest, ScaleConversionMapsRangesAndPassesBadRangesThrough) {
  SetParams(prog->m_cvParams, 3, {500, 0, 1000, 0, 100});
  PairRung(0, "I01", "CV", 1);
  Start();
  Scan();
  // 500 is halfway through 0 to 1000, so it lands halfway through 0 to 100. I01 is never switched
  // ON here.
  EXPECT_EQ(Value(prog->m_runState.aCV), 50) << "converted whatever the input";
  // Both ends of the source range are 1000, which leaves no span to divide by, so the value comes
  // out unconverted.
  SetParams(prog->m_cvParams, 3, {500, 1000, 1000, 0, 100});
  Scan();
  EXPECT_EQ(Value(prog->m_runState.aCV), 500);
}

TEST_F(LadArithmeticElementsTest, MoveCopiesEveryScanEvenWithItsInputOff) {
  SetParams(prog->m_mvParams, 3, {1234});
  SetBytes(prog->m_mvParams, 1, 6, {0x80, 0x07, 0x00});  // to DR07
  PairRung(0, "I01", "MV", 1);
  Start();
  Scan();
  EXPECT_EQ(DR(7), 1234);
  EXPECT_EQ(sim->MvState(0), 0);
  I(1) = 1;
  Scan();
  EXPECT_EQ(sim->MvState(0), 1);
}

TEST_F(LadArithmeticElementsTest, DataRegisterLoadsWithinItsSignOption) {
  SetBytes(prog->m_drParams, 3, 2, {0x17, 0x00, 0x00});  // -70000
  PairRung(0, "I01", "DR", 3);
  Start();
  Scan();
  EXPECT_EQ(DR(3), 0) << "kept while OFF";
  I(1) = 1;
  prog->m_nDrSigned = 1;
  Scan();
  // -70000 is held at the lower limit of the chosen option: -32768 when signed, 0 when unsigned.
  EXPECT_EQ(DR(3), -32768);
  prog->m_nDrSigned = 0;
  Scan();
  EXPECT_EQ(DR(3), 0);
  EXPECT_EQ(S().anDR[2], 1);
}

}  // namespace qm::tests
