#include "LadSimFixture.h"

namespace qm::tests {

class LadLinkElementsTest : public ::testing::Test, public LadSimFixture {
protected:
  LadLinkElementsTest() {
    Rung(0, "I01", "L01");
    Start();
  }
  int W(int n) { return prog->m_pSimIoTable->m_anFirst[static_cast<std::size_t>(n - 1)]; }
  int& Wr(int n) { return prog->m_pSimIoTable->m_anFirst[static_cast<std::size_t>(n - 1)]; }
  /// The first point's number is a plain number, as the editor stores it.
  void SetLink(std::uint8_t setting, char letter, std::uint8_t first, std::uint8_t source = 0x01) {
    SetBytes(prog->m_linkParams, 1, 2,
             {setting, static_cast<std::uint8_t>(letter), first, source});
  }
};

TEST_F(LadLinkElementsTest, SendPublishesOperandsIntoTheStationsBits) {
  prog->m_nStationNo = 3;
  SetLink(0x41, 'Q', 1);
  Q(1) = 1;
  Q(3) = 1;
  I(1) = 1;
  Scan();
  EXPECT_EQ(S().anL[0], 1);
  EXPECT_EQ((std::vector<int>{W(25), W(26), W(27), W(28), W(29)}), (std::vector<int>{1, 0, 1, 0, 0}));
  // Station 9 uses the bits of station 1.
  prog->m_nStationNo = 9;
  Scan();
  EXPECT_EQ(W(9), 1);
  EXPECT_EQ(W(11), 1);
}

TEST_F(LadLinkElementsTest, ReceiveCopiesBitsIntoOperandsOnlyWhileOn) {
  SetLink(0x32, 'M', 0x0A, 0x17);
  Wr(17) = 1;
  Wr(19) = 1;
  I(1) = 1;
  Scan();
  EXPECT_EQ((std::vector<int>{M(10), M(11), M(12)}), (std::vector<int>{1, 0, 1}));
  I(1) = 0;
  Wr(17) = 0;
  Scan();
  EXPECT_EQ(S().anL[0], 0);
  EXPECT_EQ(M(10), 1) << "the operands keep the last transfer";
  // Markers past M0F: M41 is number 0x41, not the digit "A".
  SetLink(0x22, 'M', 0x41, 0x18);
  Wr(18) = 1;
  Wr(19) = 0;
  I(1) = 1;
  Scan();
  EXPECT_EQ((std::vector<int>{M(0x41), M(0x42)}), (std::vector<int>{1, 0}));
}

TEST_F(LadLinkElementsTest, RunsAreCutAtTheBitsAndTheFamily) {
  // Eight inputs from I0F run past I0C; eight bits from W60 past W64.
  SetLink(0x82, 'I', 0x0F, 0x60);
  for (int n = 60; n <= 64; ++n) Wr(n) = 1;
  I(1) = 1;
  Scan();
  EXPECT_EQ(I(12), 0);
  SetLink(0x82, 'Q', 5, 0x60);
  Scan();
  EXPECT_EQ((std::vector<int>{Q(4), Q(5), Q(8)}), (std::vector<int>{0, 1, 1}));
  // An empty run and an unknown letter move nothing.
  SetLink(0x02, 'Q', 1, 0x60);
  Scan();
  SetLink(0x82, 'T', 1, 0x60);
  Scan();
  EXPECT_EQ(Q(1), 0);
}

}  // namespace qm::tests
