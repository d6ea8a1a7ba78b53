/*
 * Checks the ladder's comparator element G01 in its different modes, and that an LG coil keeps a
 * state apart from it. The fixture wires I01 to G01, starts the simulation and switches I01 ON, so
 * a test only has to write the parameters and scan.
 */
#include "LadSimFixture.h"

namespace qm::tests {

class LadCompareElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  LadCompareElementsTest() {
    Rung(0, "I01", "G01");
    Start();
    I(1) = 1;
  }
  /// G01: mode, x and y as four-digit constants, d as a BCD constant.
  void SetComparator(int mode, int x, int y, int d) {
    // Four digits split into two BCD bytes: 1234 gives 12 from hi and 34 from lo.
    const auto hi = [](int v) { return static_cast<std::uint8_t>((v / 1000) << 4 | (v / 100 % 10)); };
    const auto lo = [](int v) { return static_cast<std::uint8_t>((v / 10 % 10) << 4 | (v % 10)); };
    // The low bytes of x and y come before their high bytes, unlike those of d. The call fills
    // bytes 2 to 9, so any special bytes must be written after it.
    SetBytes(prog->m_compareParams, 1, 2,
             {static_cast<std::uint8_t>(mode << 4), hi(d), lo(d), lo(x), lo(y), hi(x), hi(y), 0});
  }
  // Every call runs a whole scan, so calling it twice also advances the program twice.
  int G() {
    Scan();
    return S().anG[0];
  }
};

TEST_F(LadCompareElementsTest, ModesCompareTheirValues) {
  struct Case {
    int mode, x, y, d, on;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, 2, 3, 1},
      {1, 89, 100, 10, 0}, {1, 90, 100, 10, 1}, {1, 110, 100, 10, 1}, {1, 111, 100, 10, 0},
      {2, 100, 100, 0, 1}, {2, 101, 100, 0, 0},
      {3, 100, 100, 0, 1}, {3, 99, 100, 0, 0},
      {4, 50, 0, 50, 1},   {4, 51, 0, 50, 0},
      {5, 50, 0, 50, 1},   {5, 49, 0, 50, 0},
      {6, 1234, 0, 1234, 1}, {6, 1233, 0, 1234, 0},
      {7, 1233, 0, 1234, 1}, {7, 1234, 0, 1234, 0},
      {9, 1, 1, 1, 0},     {15, 1, 1, 1, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Mode 1 includes both ends of y - d to y + d: with 100 and 10, x is ON at 90 and 110 but OFF
    // at 89 and 111. Modes 4 to 7 compare x with d, and the unlisted modes 9 and 15 stay OFF.
    SetComparator(c.mode, c.x, c.y, c.d);
    EXPECT_EQ(G(), c.on) << "mode " << c.mode << " x " << c.x;
  }
  I(1) = 0;
  SetComparator(0, 1, 1, 1);
  EXPECT_EQ(G(), 0);
}

TEST_F(LadCompareElementsTest, ModeEightWritesItsValueIntoTheTarget) {
  // x = 1234 into DR05.
  SetComparator(8, 1234, 0, 0);
  // The target replaces d in bytes 3 and 4 and puts its register number in byte 9.
  SetBytes(prog->m_compareParams, 1, 3, {0xA0, 0x03});
  SetBytes(prog->m_compareParams, 1, 9, {0x05});
  EXPECT_EQ(G(), 0);
  EXPECT_EQ(DR(5), 1234);
}

TEST_F(LadCompareElementsTest, LgCoilDrivesItsOwnStateNotTheComparators) {
  // LG01 loads 4321 (bytes 3 to 5, as its page stores it) on a rise; G01 has
  // an input of its own that stays OFF.
  SetComparator(0, 0, 0, 0);
  SetBytes(prog->m_lgParams, 1, 2, {0x01, 0x00, 0x43, 0x21});
  // This takes over rung 0 from the fixture. G01 is in mode 0, where it simply follows its input,
  // so it would turn ON if I01 or the LG coil still drove it.
  PairRung(0, "I02", "LG", 1);
  Rung(1, "I03", "G01");
  I(2) = 1;
  Scan();
  EXPECT_EQ(sim->LgState(0), 1);
  EXPECT_EQ(S().anG[0], 0);
  EXPECT_EQ(prog->m_dataRegisterValues[CLADProgram::kDrValueRecords][0], 4321);
  EXPECT_EQ(prog->m_cellState[0][3], 1) << "the LG coil shows its own state";
  Scan();
  EXPECT_EQ(sim->LgState(0), 0) << "ON for the scan of the rise only";
  I(3) = 1;
  Scan();
  EXPECT_EQ(S().anG[0], 1);
  EXPECT_EQ(sim->LgState(0), 0);
}

}  // namespace qm::tests
