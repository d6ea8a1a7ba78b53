/*
 * Checks how blocks are created from type codes, which pins a new block gets, and where those pins
 * are drawn. Creation and output kinds are tested through static calls, new pins through the
 * program's pending list, and positions through a table of cases run by one parameterised test.
 * That test sets mode and pin count first, because UpdatePinPositions derives the coordinates from
 * them.
 */
#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CKOutput.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <typeinfo>

namespace qm::tests {
namespace {

class CFBDProgramPinsTest : public ::testing::Test {
protected:
  CFBDProgramPinsTest() {
    g_pFontFile = nullptr;
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
  }
  std::unique_ptr<CFBDProgram> prog;
};

// The typeid comparison demands the exact class, so a base class object with the right code would
// fail. The type code is checked as well because it has to follow the argument even where a
// constructor sets another.
TEST_F(CFBDProgramPinsTest, testCreateBlockByCode) {
  auto as = CFBDProgram::CreateBlock(50);
  ASSERT_TRUE(as);
  EXPECT_EQ(typeid(*as), typeid(CAS));
  EXPECT_EQ(as->m_nType, 50);
  EXPECT_EQ(as->m_nPinCount, 6);
  auto k = CFBDProgram::CreateBlock(61);
  ASSERT_TRUE(k);
  EXPECT_EQ(typeid(*k), typeid(CKOutput));
  EXPECT_EQ(k->m_nType, 61);
  EXPECT_EQ(k->m_nPinCount, 1);
  auto cv = CFBDProgram::CreateBlock(66);
  ASSERT_TRUE(cv);
  EXPECT_EQ(typeid(*cv), typeid(CCV));
  EXPECT_EQ(cv->m_nPinCount, 7);
  auto hmi = CFBDProgram::CreateBlock(10);
  EXPECT_EQ(hmi->m_nType, 10);  // its constructor says 9
  // These codes give null. Being refused here does not make a code unused: type 36 appears in the
  // position cases below, where the test helper adds the block.
  for (const int code : {57, 58, 59, 60, 62, 63, 36, 0, 1, 35, 99}) {
    EXPECT_FALSE(CFBDProgram::CreateBlock(code)) << code;
  }
}

// Walks the table itself, so a new row is covered without a change here. It has to agree with its
// constructor in both type and pin count.
TEST_F(CFBDProgramPinsTest, testEveryTableRowMakesItsOwnType) {
  for (const FbdBlockType& row : FbdBlockTypes::All()) {
    auto block = FbdBlockTypes::CreateForEditor(row.code);
    ASSERT_TRUE(block) << row.code;
    EXPECT_EQ(block->m_nType, row.code);
    EXPECT_EQ(block->m_nPinCount, row.pins) << row.code;
  }
  EXPECT_FALSE(FbdBlockTypes::CreateForEditor(34));
}

// Pin ids continue from the highest id in the program: with 20 present the new ones are 21 to 24.
// Type 11 has four inputs and no output, while the gate has output "0" first and then inputs 1 to
// 3.
TEST_F(CFBDProgramPinsTest, testBuildNewBlockPinsForPwmAndAnd) {
  CPinRecord top;
  top.m_nId = 20;
  prog->m_Pins.Append(top);
  auto pwm = CFBDProgram::CreateBlock(11);
  pwm->m_strName = "P01";
  prog->BuildNewBlockPins(pwm.get());
  ASSERT_EQ(prog->m_NewBlockPins.m_nCount, 4);
  for (int i = 0; i < 4; ++i) {
    const CPinRecord& pin = prog->m_NewBlockPins.m_aPins[static_cast<std::size_t>(i)];
    EXPECT_EQ(pin.m_nId, 21 + i);
    EXPECT_EQ(pin.m_strPinNo, std::to_string(i + 1));
    EXPECT_EQ(pin.m_bOutput, 0);
    EXPECT_EQ(pin.m_strOwner, "P01");
  }
  auto gate = CFBDProgram::CreateBlock(24);
  gate->m_strName = "B001";
  prog->BuildNewBlockPins(gate.get());
  ASSERT_EQ(prog->m_NewBlockPins.m_nCount, 4);
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[0].m_strPinNo, "0");
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[0].m_bOutput, 1);
  // The numbering starts at 21 again because the second call replaces the pending pins, which had
  // not been added to the program.
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[0].m_nId, 21);
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[3].m_strPinNo, "3");
  EXPECT_EQ(prog->m_NewBlockPins.m_aPins[3].m_nId, 24);
}

// Kinds 0 to 10 are positions in a list that does not follow the type codes: kind 5 gives 13 and
// kind 6 gives 11. Values outside that range come back unchanged, so 24 stays 24 and -1 stays -1.
TEST_F(CFBDProgramPinsTest, testOutputKindToType) {
  const std::array<int, 11> expected{5, 7, 8, 9, 10, 13, 11, 12, 64, 61, 65};
  for (int kind = 0; kind < 11; ++kind) {
    EXPECT_EQ(CFBDProgram::OutputKindToType(kind), expected[static_cast<std::size_t>(kind)]);
  }
  EXPECT_EQ(CFBDProgram::OutputKindToType(24), 24);
  EXPECT_EQ(CFBDProgram::OutputKindToType(-1), -1);
}

struct PositionCase {
  int type;
  int mode;       ///< -1: the block's default
  int pinCount;   ///< -1: the editor's count
  const char* pinNo;
  int output;
  Point expected;  ///< with the block at (100, 200)
};

// WithParamInterface adds only the parameter. The test base already comes from the other fixture
// and must not be inherited twice.
class CFBDProgramPinPositionTest : public CFBDProgramPinsTest,
                                   public ::testing::WithParamInterface<PositionCase> {};

TEST_P(CFBDProgramPinPositionTest, testPinPositionByTypeAndMode) {
  const PositionCase& c = GetParam();
  CItemBase& block = AddFbdBlock(*prog, c.type, "B001", {100, 200});
  if (c.mode >= 0) {
    // The block was added in its default mode, so the mode is changed here, before the positions
    // are computed.
    if (auto* timer = dynamic_cast<CTimer*>(&block)) timer->m_nMode = c.mode;
    if (auto* counter = dynamic_cast<CCounter*>(&block)) counter->m_nMode = c.mode;
  }
  if (c.pinCount >= 0) block.m_nPinCount = c.pinCount;
  // A mode or count set by the case can need a pin the default layout lacks, so it is added by
  // hand.
  if (prog->m_Pins.FindPin("B001", c.pinNo, c.output) < 0) AddFbdPin(*prog, "B001", c.pinNo, c.output);
  // An input keeps the block's x, and its y is the block's y plus the row spacing times the pin
  // number. For the gate 60 / 4 = 15, so pin 2 is at 200 + 30 = 230. The ramp's 130 / 11 is cut to
  // 11, so pin 10 is at 200 + 110 = 310.
  prog->UpdatePinPositions(&block);
  EXPECT_EQ(FbdPin(*prog, "B001", c.pinNo, c.output).m_ptPos, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CFBDProgramPinPositionTest, ::testing::Values(
  PositionCase{24, -1, -1, "0", 1, {160, 230}},   // AND output
  PositionCase{24, -1, -1, "2", 0, {100, 230}},   // 60 / 4 x 2
  PositionCase{11, -1, -1, "3", 0, {100, 236}},   // PWM: n = 5
  PositionCase{13, -1, -1, "1", 0, {100, 230}},   // link: a sink counts n + 1
  PositionCase{20,  0, -1, "1", 1, {160, 240}},   // timer value output
  PositionCase{20,  6, -1, "2", 1, {160, 245}},
  PositionCase{20,  0, -1, "1", 0, {100, 220}},
  PositionCase{20,  8, -1, "1", 0, {100, 212}},
  PositionCase{20,  2, -1, "1", 0, {100, 215}},
  PositionCase{21,  7, -1, "1", 0, {100, 203}},   // counter mode 7: 3.75 truncated
  PositionCase{21,  7, -1, "3", 0, {100, 227}},
  PositionCase{21,  7, -1, "5", 0, {100, 252}},
  PositionCase{21,  7, -1, "6", 0, {100,   0}},   // no row: y stays
  PositionCase{21,  0, -1, "3", 0, {100, 236}},
  PositionCase{66, -1, -1, "2", 0, {100, 234}},   // CV: y + 17d
  PositionCase{66, -1, -1, "0", 1, {160, 245}},
  PositionCase{66, -1, -1, "1", 1, {160, 275}},
  PositionCase{54, -1, -1, "10", 0, {100, 310}},  // ramp: 130 / 11
  PositionCase{52, -1,  1, "2", 0, {100, 230}},   // count 1 keeps the default spacing 120 / 8
  PositionCase{54, -1,  1, "2", 0, {100, 222}},   // 130 / 11
  PositionCase{24, -1,  0, "2", 0, {100, 230}},   // count 0: 60 / 4
  PositionCase{36, -1, -1, "0", 1, {148, 212}}));
// clang-format on

}  // namespace
}  // namespace qm::tests
