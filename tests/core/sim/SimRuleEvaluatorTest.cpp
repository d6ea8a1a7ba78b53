#include "SimToolFixture.h"
#include <support/TestPaths.h>

#include <core/model/LadProgramBody.h>
#include <core/model/ProgramBodyIo.h>
#include <core/platform/Archive.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

constexpr int kQ01 = 0, kQ02 = 1, kY01 = 8;
constexpr int kI02 = 1, kI07 = 6, kI09 = 8, kX05 = 16;
constexpr int kOn = 0, kOff = 1;

SimRule Rule(int output1, int status1, int input, int status, int delayMs) {
  SimRule rule;
  rule.output1 = output1;
  rule.status1 = status1;
  rule.input = input;
  rule.status = status;
  rule.delayMs = delayMs;
  return rule;
}

class SimRuleEvaluatorTest : public ::testing::Test, public SimToolFixture {
protected:
  SimRuleEvaluatorTest() {
    Rung(0, "M01", "Q01");
    Rung(1, "M02", "Q02");
    Rung(2, "M03", "Y01");
    Start();
  }
  int Armed(int rule) const {
    const auto it = ruleTimers.find(SimRuleEvaluator::kFirstTimer + rule);
    return it != ruleTimers.end() ? it->second : -1;
  }
};

TEST_F(SimRuleEvaluatorTest, testARuleFiresOnTheEdgeOnlyAndSetsItsInputWhenItsTimerFires) {
  prog->m_simRules = {Rule(kQ01, kOn, kI02, kOn, 2000)};
  M(1) = 1;
  ScanWithRules();  // Q01 switches ON: the rule fires
  EXPECT_EQ(Armed(0), 2000);
  EXPECT_EQ(I(2), 0);  // only when the delay has passed
  ruleTimers.clear();
  ScanWithRules(3);  // Q01 stays ON: no new firing
  EXPECT_EQ(Armed(0), -1);

  ruleTimers[SimRuleEvaluator::kFirstTimer] = 2000;
  sim->Stop();  // a pending action still writes after the simulator stopped
  FireRuleTimers();
  EXPECT_EQ(I(2), 1);
  EXPECT_TRUE(ruleTimers.empty());  // a rule timer fires once per start
  EXPECT_GT(frame.changes, 0);
}

TEST_F(SimRuleEvaluatorTest, testAPendingDelayStartsOverAndADelayOfZeroStillArms) {
  prog->m_simRules = {Rule(kQ01, kOn, kI02, kOn, 500), Rule(kY01, kOff, kX05, kOn, 0)};
  M(1) = 1;
  M(3) = 1;
  ScanWithRules();
  ruleTimers[SimRuleEvaluator::kFirstTimer] = 1;  // as if partly run down
  M(1) = 0;
  M(3) = 0;  // Y01 OFF: the second rule fires
  ScanWithRules();
  EXPECT_EQ(Armed(1), 1);  // at the next timer opportunity
  M(1) = 1;
  ScanWithRules();
  EXPECT_EQ(Armed(0), 500);  // ON again within the delay: the full delay again
  FireRuleTimers();
  EXPECT_EQ(I(2), 1);
  EXPECT_EQ(S().anX[4], 1);
}

TEST_F(SimRuleEvaluatorTest, testAndRulesNeedBothStatesAndOneChange) {
  SimRule both = Rule(kQ01, kOn, kI02, kOn, 100);
  both.andFlag = 1;
  both.output2 = kQ02;
  both.status2 = kOff;
  SimRule contradiction = both;
  contradiction.output2 = kQ01;  // the same output ON and OFF: never
  prog->m_simRules = {both, contradiction};

  M(2) = 1;
  ScanWithRules();  // Q02 ON: the second condition does not hold
  M(1) = 1;
  ScanWithRules();  // Q01 ON, Q02 still ON
  EXPECT_TRUE(ruleTimers.empty());
  M(2) = 0;
  ScanWithRules();  // Q02 OFF with Q01 ON already: fires
  EXPECT_EQ(Armed(0), 100);
  EXPECT_EQ(Armed(1), -1);

  ruleTimers.clear();
  M(1) = 0;
  ScanWithRules();
  M(1) = 1;
  M(2) = 0;
  ScanWithRules();  // both in their states, one changed: fires once
  EXPECT_EQ(Armed(0), 100);
  EXPECT_EQ(ruleTimers.size(), 1u);
}

TEST_F(SimRuleEvaluatorTest, testOutOfRangeRulesNeverFireOrSetNothing) {
  prog->m_simRules = {Rule(25, kOn, kI02, kOn, 10), Rule(kQ01, kOn, 30, kOn, 10),
                      Rule(kQ01, kOn, kI07, kOn, 10)};
  prog->m_nModelCode = 0x00;  // I07 does not exist
  M(1) = 1;
  ScanWithRules();
  EXPECT_EQ(Armed(0), -1);
  EXPECT_EQ(Armed(1), 10);
  const ElementStates before = S();
  FireRuleTimers();
  EXPECT_EQ(S().anI, before.anI);
  EXPECT_EQ(S().anX, before.anX);
  EXPECT_FALSE(tools.Rules().ApplySimRuleAction(999));  // not a rule timer
  EXPECT_TRUE(tools.Rules().ApplySimRuleAction(SimRuleEvaluator::kFirstTimer + 7));  // no such rule
}

TEST_F(SimRuleEvaluatorTest, testAnAnalogInputRuleSetsTheVoltageAndTheOpenAnalogTool) {
  prog->m_nModelCode = 0x30;
  prog->m_simRules = {Rule(kQ01, kOn, kI09, kOn, 10), Rule(kQ01, kOff, kI09, kOff, 10)};
  tools.SetAnalogToolWindowExists(true);
  M(1) = 1;
  ScanWithRules();
  FireRuleTimers();
  EXPECT_EQ(I(9), 1);
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[0], 9.8f);
  EXPECT_EQ(tools.Analog().State(0), 1);
  EXPECT_EQ(DR(0xE8), 4014);  // the tool wrote its raw count

  tools.SetAnalogToolWindowExists(false);
  M(1) = 0;
  ScanWithRules();
  FireRuleTimers();
  EXPECT_EQ(I(9), 0);
  EXPECT_FLOAT_EQ(prog->m_afSimAnalog[0], 4.99f);
  EXPECT_EQ(tools.Analog().State(0), 1);  // a tool without a window is not told
}

TEST_F(SimRuleEvaluatorTest, testWithoutAnActiveViewNothingHappens) {
  prog->m_simRules = {Rule(kQ01, kOn, kI02, kOn, 10)};
  M(1) = 1;
  active = nullptr;
  ScanWithRules();
  EXPECT_TRUE(ruleTimers.empty());
  active = prog.get();
  ruleTimers[SimRuleEvaluator::kFirstTimer] = 10;
  active = nullptr;
  EXPECT_TRUE(tools.Rules().ApplySimRuleAction(SimRuleEvaluator::kFirstTimer));
  EXPECT_EQ(I(2), 0);
  EXPECT_TRUE(ruleTimers.empty());  // stopped all the same
}

// --- the stored list ------------------------------------------------------------

std::vector<std::uint8_t> WriteBody(CLADProgram& p) {
  Archive::Writer w;
  LadProgramBody::Write(p, w);
  return w.release();
}

LadBodyResult ReadBody(const std::vector<std::uint8_t>& bytes, CLADProgram& into) {
  Archive::Reader ar(bytes);
  return LadProgramBody::Read(into, ar, {});
}

TEST_F(SimRuleEvaluatorTest, testRulesRoundTripThroughTheProgramFileBoundedByItsBytes) {
  SimRule rule = Rule(kY01, kOff, kX05, kOff, SimRule::kMaxDelayMs);
  rule.andFlag = 1;
  rule.output2 = kQ02;
  rule.text1 = "Y01";
  rule.text3 = std::string(300, 'x');  // the long string form
  prog->m_simRules = {rule, SimRule{}};
  const auto bytes = WriteBody(*prog);
  CLADProgram loaded(::qm::tests::ShippedCatalogueDir());
  ASSERT_TRUE(ReadBody(bytes, loaded).ok());
  EXPECT_EQ(loaded.m_simRules, prog->m_simRules);
  EXPECT_EQ(loaded.m_simRules[1].text2, "1");

  // A file may hold more rules than the editor adds: every one comes back.
  prog->m_simRules.assign(SimRule::kMaxRules + 44, rule);
  CLADProgram full(::qm::tests::ShippedCatalogueDir());
  ASSERT_TRUE(ReadBody(WriteBody(*prog), full).ok());
  EXPECT_EQ(full.m_simRules, prog->m_simRules);

  // A damaged count that the bytes left cannot hold is refused before anything is made of it.
  Archive::Writer w;
  w.writeInt32(0x7FFFFFFF);
  for (int i = 0; i < 40; ++i) w.writeInt32(0);
  const std::vector<std::uint8_t> damaged = w.release();
  Archive::Reader ar(damaged);
  body::ReadIo io(ar);
  CLADProgram over(::qm::tests::ShippedCatalogueDir());
  body::SimRules(io, over);
  EXPECT_FALSE(ar.ok());
  EXPECT_NE(ar.error().find("beyond the bytes left"), std::string::npos) << ar.error();
  EXPECT_TRUE(over.m_simRules.empty());
}

}  // namespace
}  // namespace qm::tests
