/*
 * Builds small diagrams block by block and compares the answers of the program's checks. The
 * completeness check gives 1 or 0 from the blocks and their wires. The feature check gives a sum
 * of bits that also depends on the module version set in the program. The other two give a
 * finding, a message number with a block's name, where 0 means nothing to report. Modes are
 * written straight into the block objects between adding a block and asking.
 */
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CFBDProgramChecksTest : public ::testing::Test {
protected:
  CFBDProgramChecksTest() {
    // A global outlives a test, so it is set before the program is built and a value left by an
    // earlier test has no effect.
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  }
  CItemBase& Add(int type, const std::string& name) { return AddFbdBlock(*prog, type, name, {0, 0}); }
  CPinRecord& P(const std::string& owner, const std::string& no, int output) {
    return FbdPin(*prog, owner, no, output);
  }
  // The closing 1 makes the wire without asking the connection rules.
  void Wire(const std::string& from, const std::string& to, const std::string& no) {
    prog->ConnectPins(P(from, "0", 1), P(to, no, 0), 1);
  }
  std::unique_ptr<CFBDProgram> prog;
};

TEST_F(CFBDProgramChecksTest, testCompleteness) {
  Add(2, "I01");
  Add(5, "Q01");
  Wire("I01", "Q01", "1");
  EXPECT_EQ(prog->CheckCompleteness(), 1);
  // Lone AQ, network AQ and split points never count against it.
  Add(38, "AQ01");
  Add(63, "NQ01");
  Add(36, "1001");
  EXPECT_EQ(prog->CheckCompleteness(), 1);
  // Unlike the exempt blocks above, a lone input is enough to turn the answer to 0.
  Add(2, "I02");
  EXPECT_EQ(prog->CheckCompleteness(), 0);
}

TEST_F(CFBDProgramChecksTest, testALoneDisplayIsIncomplete) {
  Add(10, "H01");
  EXPECT_EQ(prog->CheckCompleteness(), 0);
  Add(2, "I01");
  Wire("I01", "H01", "1");
  EXPECT_EQ(prog->CheckCompleteness(), 1);
}

// Inputs 2 and 3 are wired and input 1 is not. The same wires fail in mode 6 and pass in mode 0,
// so the mode decides.
TEST_F(CFBDProgramChecksTest, testAFastCounterNeedsItsCountingInputWired) {
  auto& counter = static_cast<CCounter&>(Add(21, "B001"));
  counter.m_nMode = 6;
  Add(2, "I02");
  Add(2, "I03");
  Add(5, "Q01");
  Wire("I02", "B001", "2");
  Wire("I03", "B001", "3");
  Wire("B001", "Q01", "1");
  EXPECT_EQ(prog->CheckCompleteness(), 0);
  counter.m_nMode = 0;
  EXPECT_EQ(prog->CheckCompleteness(), 1);
}

// Bit 4 comes from the clock's mode 3, and V01 and Z01 together give 3. At 1.7 the 3 is gone and 4
// stays; at 1.8 nothing is left.
TEST_F(CFBDProgramChecksTest, testFeaturesBelow18) {
  Add(33, "V01");
  Add(32, "Z01");
  static_cast<CRTC&>(Add(22, "B001")).m_nMode = 3;
  // clang-format off
  const std::vector<std::pair<std::string, int>> cases{
    {"1.65", 7}, {"1.7", 4}, {"1.75", 4}, {"1.8", 0}, {"3.10", 0},
  };
  // clang-format on
  for (const auto& [version, bits] : cases) {
    prog->m_strModuleVersion = version;
    EXPECT_EQ(prog->CheckFeaturesBelow18(), bits) << version;
  }
  static_cast<CRTC*>(prog->BlockNamed("B001"))->m_nMode = 0;
  prog->m_strModuleVersion = "1.65";
  EXPECT_EQ(prog->CheckFeaturesBelow18(), 3);
}

TEST_F(CFBDProgramChecksTest, testModesBelow19NameTheFirstBlock) {
  Add(20, "B001");
  EXPECT_EQ(prog->CheckModesBelow19().nMessage, 0);
  static_cast<CAnalogCompare&>(Add(23, "B002")).m_nMode = 5;
  static_cast<CTimer*>(prog->BlockNamed("B001"))->m_nMode = 7;
  // B002's mode was set before B001's, yet the finding names B001, the block added first.
  const CFBDProgram::CheckFinding found = prog->CheckModesBelow19();
  EXPECT_EQ(found.nMessage, 62359);
  EXPECT_EQ(found.strBlock, "B001");
}

TEST_F(CFBDProgramChecksTest, testBlocksBelow30) {
  // One block per case, mostly in pairs on both sides of a limit: B099 passes and B100 does not,
  // H0F passes and H10 does not. An empty `set` leaves the block as it was added.
  struct Case {
    int type;
    std::string name;
    std::function<void(CItemBase&)> set;
    int message;
  };
  // clang-format off
  const std::vector<Case> cases{
    {24, "B099", {}, 0},
    {24, "B100", {}, 62362},
    {37, "AT01", {}, 62363},
    {20, "B001", [](CItemBase& b) { auto& t = static_cast<CTimer&>(b); t.m_nMode = 6; t.m_nTimerNo = 15; }, 62364},
    {20, "B001", [](CItemBase& b) { static_cast<CTimer&>(b).m_nTimerNo = 15; }, 0},
    {21, "B001", [](CItemBase& b) { static_cast<CCounter&>(b).m_nMode = 8; }, 62365},
    {21, "B001", [](CItemBase& b) { static_cast<CCounter&>(b).m_nCounterNo = 16; }, 62366},
    {22, "B001", [](CItemBase& b) { static_cast<CRTC&>(b).m_nRtcNo = 16; }, 62367},
    {23, "B001", [](CItemBase& b) { static_cast<CAnalogCompare&>(b).m_nCompareNo = 16; }, 62368},
    {23, "B001", [](CItemBase& b) { static_cast<CAnalogCompare&>(b).m_nMode = 7; }, 62413},
    {10, "H10", {}, 62369},
    {10, "H0F", {}, 0},
    {11, "P01", {}, 0},
    {11, "P02", {}, 62370},
    {11, "P01", [](CItemBase& b) { static_cast<CPWM&>(b).m_nMode = 2; }, 62371},
    {11, "P01", [](CItemBase& b) { static_cast<CPWM&>(b).m_anPeriodType[3] = 1; }, 62414},
    {8, "M10", {}, 62372},
    {9, "N10", {}, 62373},
    {12, "S01", [](CItemBase& b) { static_cast<CShift&>(b).m_nCoilKind = 2; }, 62415},
    {12, "S01", [](CItemBase& b) { static_cast<CShift&>(b).m_nCoilKind = 1; }, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new program for each case, since many reuse the name B001 and earlier blocks would
    // otherwise answer too.
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    Add(2, "I01");
    CItemBase& block = Add(c.type, c.name);
    // Calling an empty std::function would throw.
    if (c.set) c.set(block);
    const CFBDProgram::CheckFinding found = prog->CheckBlocksBelow30();
    EXPECT_EQ(found.nMessage, c.message) << c.type << " " << c.name;
    EXPECT_EQ(found.strBlock, c.message != 0 ? c.name : "") << c.type << " " << c.name;
  }
}

}  // namespace
}  // namespace qm::tests
