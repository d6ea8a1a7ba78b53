/*
 * Runs small ladder programs through whole scans and checks the coils, markers and registers they
 * leave behind. Programs are laid out before Start, and inputs change between scans. The expected
 * values pin the order inside a scan: M32 turns, the power flow reads the contacts, and then the
 * coil column writes its operands from top to bottom. Moving one of these steps shifts results by
 * a scan.
 */
#include "LadSimFixture.h"

#include <core/sim/LadScan.h>

#include <vector>

namespace qm::tests {

class LadScanTest : public ::testing::Test, public LadSimFixture {};

// The link joins the rows right of their first contact, so either input powers both coils. Using
// the last line checks that the pass reaches the end of the program.
TEST_F(LadScanTest, LinkedRowsOrTheirContacts) {
  // The lower of two linked rows is the last program line.
  const int last = prog->m_lineCount - 1;
  Rung(last - 1, "I01", "Q01");
  Rung(last, "I02", "Q02");
  Link(last, 0);
  Start();
  struct Case {
    int i1, i2, q;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 1}, Case{0, 0, 0}}) {
    I(1) = c.i1;
    I(2) = c.i2;
    Scan();
    EXPECT_EQ(Q(1), c.q) << c.i1 << c.i2;
    EXPECT_EQ(Q(2), c.q) << c.i1 << c.i2;
  }
}

// D conducts for one scan when the path to its left turns on, d when that path turns off. Both
// compare with the scan before, so in the step {1, 0, 1, 1} one input rises while the other falls
// and both coils pulse together.
TEST_F(LadScanTest, EdgeContactsPassOneScan) {
  Contacts(0, {"I01", "D00", "-"});
  Coil(0, "Q01");
  Contacts(1, {"I02", "d00", "-"});
  Coil(1, "Q02");
  Contacts(2, {"D00", "-", "-"});
  Coil(2, "Q03");
  Contacts(3, {"d00", "-", "-"});
  Coil(3, "Q04");
  Start();
  // I01 and I02 are ON from the first scan: no pulse there, whichever edge.
  I(1) = 1;
  I(2) = 1;
  struct Step {
    int i1, i2, q1, q2;
  };
  // clang-format off
  const Step steps[] = {
      {1, 1, 0, 0}, {1, 1, 0, 0},
      {0, 0, 0, 1}, {0, 0, 0, 0},   // I02 falls: one pulse
      {1, 1, 1, 0}, {1, 1, 0, 0},   // I01 rises: one pulse
      {0, 1, 0, 0}, {1, 0, 1, 1}, {1, 0, 0, 0},
  };
  // clang-format on
  for (const Step& s : steps) {
    I(1) = s.i1;
    I(2) = s.i2;
    Scan();
    EXPECT_EQ(Q(1), s.q1);
    EXPECT_EQ(Q(2), s.q2);
    EXPECT_EQ(Q(3), 0) << "edge contacts in column 1 never conduct";
    EXPECT_EQ(Q(4), 0);
  }
}

TEST_F(LadScanTest, FallingEdgeGivesNoPulseInTheFirstScanFromAnOffPath) {
  Contacts(0, {"I01", "d00", "-"});
  Coil(0, "Q01");
  Start();
  Scan();
  EXPECT_EQ(Q(1), 0);
  // Missing power is stored as -1, not 0, so code that reads m_cellPower must not test it for
  // non-zero.
  EXPECT_EQ(prog->m_cellPower[0][1][0], -1);
}

// Both coils of an operand are written in the same scan, so the lower row wins: Q01 is set and
// then reset, Q02 reset and then set.
TEST_F(LadScanTest, TheLaterRowDecidesBetweenSetAndReset) {
  Rung(0, "I01", "Q01", CoilPrefix::Set);
  Rung(1, "I02", "Q01", CoilPrefix::Reset);
  Rung(2, "I03", "Q02", CoilPrefix::Reset);
  Rung(3, "I04", "Q02", CoilPrefix::Set);
  Start();
  for (int n = 1; n <= 4; ++n) I(n) = 1;
  Scan();
  EXPECT_EQ(Q(1), 0);
  EXPECT_EQ(Q(2), 1);
  // Set and reset hold their operand when their input goes OFF.
  for (int n = 1; n <= 4; ++n) I(n) = 0;
  // One scan of I01 alone sets Q01, and with all inputs off again both operands keep their state.
  I(1) = 1;
  Scan();
  I(1) = 0;
  Scan();
  EXPECT_EQ(Q(1), 1);
  EXPECT_EQ(Q(2), 1);
}

// Unlike an edge contact, a pulse coil takes an input that is on in the first scan as a rise. M05
// therefore turns on at once, and it stays on because a steady input does not invert it again.
TEST_F(LadScanTest, PulseCoilInvertsOnRisesAndOnAnOnInputInTheFirstScan) {
  Rung(0, "I01", "M05", CoilPrefix::Pulse);
  Start();
  I(1) = 1;
  const int expected[] = {1, 1, 1};
  for (const int m : expected) {
    Scan();
    EXPECT_EQ(M(5), m);
  }
  I(1) = 0;
  Scan();
  EXPECT_EQ(M(5), 1);
  Pulse(I(1));
  EXPECT_EQ(M(5), 0);
  Pulse(I(1));
  EXPECT_EQ(M(5), 1);
}

TEST_F(LadScanTest, FirstScanMarkerAndAlternatingMarker) {
  Rung(0, "M31", "Q01");
  Rung(1, "M32", "Q02");
  Start();
  const int m32[] = {1, 0, 1, 0};
  for (std::size_t k = 0; k < std::size(m32); ++k) {
    Scan();
    EXPECT_EQ(Q(1), k == 0 ? 1 : 0) << k;
    // Q01 was on in the first scan although M31 already reads 0 after it, so the marker is cleared
    // after the power flow has used it.
    EXPECT_EQ(M(0x31), 0);
    EXPECT_EQ(M(0x32), m32[k]);
    // Q02 matches M32 in the same scan, so the marker has to turn before the contacts are read.
    EXPECT_EQ(Q(2), m32[k]);
  }
}

TEST_F(LadScanTest, ContactsSeeTheStatesOfTheLastScan) {
  // The power flow runs before the coil column: above or below, a contact
  // sees its coil's result one scan later.
  Rung(0, "M02", "Q01");
  Rung(1, "I01", "M02");
  Rung(2, "M02", "Q02");
  Start();
  I(1) = 1;
  Scan();
  EXPECT_EQ(M(2), 1);
  EXPECT_EQ(Q(1), 0);
  EXPECT_EQ(Q(2), 0);
  Scan();
  EXPECT_EQ(Q(1), 1);
  EXPECT_EQ(Q(2), 1);
}

TEST_F(LadScanTest, EmptyProgramStillTurnsTheMarkerAndCopiesTheClock) {
  Start();
  clock.now = {2025, 12, 31, 23, 59, 58, 3};
  Scan();
  EXPECT_EQ(M(0x32), 1);
  const int fields[] = {2025, 12, 31, 23, 59, 58, 3};
  // Seven registers in a row from DR 0xD9 take the clock's fields in the order year, month, day,
  // hour, minute, second, weekday.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(DR(0xD9 + k), fields[k]);
  EXPECT_GE(host.repaints, 1);
}

TEST_F(LadScanTest, CellStatesShowContactsAndCoilsForTheView) {
  Contacts(0, {"I01", "i02", "-"});
  Coil(0, "Q01");
  Start();
  I(1) = 1;
  Scan();
  const auto& cells = prog->m_cellState[0];
  EXPECT_EQ(cells[0], 1);
  // The lower-case contact conducts while I02 is off, so its cell shows 1 although the input is 0.
  EXPECT_EQ(cells[1], 1);
  EXPECT_EQ(cells[2], 1);
  EXPECT_EQ(cells[3], 1) << "the coil's slot shows Q01";
  EXPECT_EQ(prog->m_cellPower[0][3][0], 1);
  EXPECT_EQ(prog->m_stateTexts[CLADProgram::MapQ][2], '*');
  EXPECT_EQ(prog->m_stateTexts[CLADProgram::MapI][2], '*');
}

TEST_F(LadScanTest, NumbersOutsideAFamilyAreIgnored) {
  // Q0F, M with number FF, a timer T40 and digits that are not hex.
  Rung(0, "I01", "Q0F");
  Rung(1, "MFF", "Q01");
  Rung(2, "I01", "T40");
  Contacts(3, {"I01", "-", "-"});
  // A row has 16 cells and its coil takes the last four: prefix, letter and two digits. Writing
  // them directly allows digits that are not hex.
  prog->m_grid[static_cast<std::size_t>(3 * 16 + 12)] = CoilPrefix::Normal;
  prog->m_grid[static_cast<std::size_t>(3 * 16 + 13)] = 'C';
  prog->m_grid[static_cast<std::size_t>(3 * 16 + 14)] = 'x';
  prog->m_grid[static_cast<std::size_t>(3 * 16 + 15)] = 0;
  PairRung(4, "I01", "LG", 0x20);
  Start();
  I(1) = 1;
  Scan(2);
  EXPECT_EQ(Q(1), 0);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(Q(n), 0);
}

}  // namespace qm::tests
