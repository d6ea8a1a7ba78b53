/*
 * Checks what a diagram demands of a device: the memory its blocks cost and the catalogue models
 * that can hold it. The fixture loads the shipped catalogue and puts blocks straight into the
 * program's block list. A table-driven suite measures one block at a time, while the other tests
 * build a small diagram and read the outcome of CheckModelLimits. That call gives two answers, a
 * returned flag and a list of model indexes, and the tests show that they follow different rules.
 * The list belongs to the program and is only appended to, so a test that wants a fresh answer
 * goes through Fitting.
 */
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CLink.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>
#include <core/model/FbdBlockCost.h>
#include <core/model/FbdBlockTypes.h>
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

class CFBDProgramLimitsTest : public ::testing::Test {
protected:
  CFBDProgramLimitsTest() {
    g_pFontFile = nullptr;
    // The catalogue has to be loaded before a test runs, because the tests index m_pModelTypes
    // directly.
    prog = std::make_unique<CFBDProgram>(ShippedCatalogueDir());
    prog->LoadModelCatalogue();
  }
  // The block list takes ownership, so the returned reference must not be used once a test has
  // cleared m_aItems.
  CItemBase& Add(int type, const std::string& name) {
    auto block = FbdBlockTypes::CreateForEditor(type);
    block->m_strName = name;
    return prog->m_Blocks.Add(std::move(block));
  }
  template <class B>
  B& Add(const std::string& name) {
    // A reference cast throws std::bad_cast when the factory's block for kType is not a B, so a
    // wrong type number fails the test instead of writing through the wrong class.
    return dynamic_cast<B&>(Add(B::kType, name));
  }
  /// The models that fit, and the result.
  std::deque<int> Fitting(bool* result = nullptr) {
    // Without this, a second call in one test would still hold the models found by the first.
    prog->m_aFittingModels.clear();
    const bool fits = prog->CheckModelLimits();
    if (result) *result = fits;
    return prog->m_aFittingModels;
  }
  // Indexes run upwards from 0 because deque equality also compares order, and the list from
  // CheckModelLimits comes in catalogue order.
  std::deque<int> AllModels() const {
    std::deque<int> all;
    for (int i = 0; i < static_cast<int>(prog->m_pModelTypes.size()); ++i) all.push_back(i);
    return all;
  }

  std::unique_ptr<CFBDProgram> prog;
};

// One row of the cost table. The same type can appear several times, since the cost may depend on
// the mode: type 20 costs 5 bytes in mode 7 but 12 in mode 6.
struct CostCase {
  int type;
  int mode;  ///< -1: the block's own
  int bytes;
};

class CFBDProgramMemoryCost : public CFBDProgramLimitsTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CFBDProgramMemoryCost, testOneBlockCosts) {
  const CostCase& c = GetParam();
  CItemBase& block = Add(c.type, "B001");
  // A pointer cast gives null for a block of another class, so the mode reaches the block through
  // its matching class. Rows with -1 skip this and measure the mode the factory set.
  if (c.mode >= 0) {
    if (auto* timer = dynamic_cast<CTimer*>(&block)) timer->m_nMode = c.mode;
    if (auto* counter = dynamic_cast<CCounter*>(&block)) counter->m_nMode = c.mode;
    if (auto* rtc = dynamic_cast<CRTC*>(&block)) rtc->m_nMode = c.mode;
    if (auto* compare = dynamic_cast<CAnalogCompare*>(&block)) compare->m_nMode = c.mode;
    if (auto* filter = dynamic_cast<CFilterBlock*>(&block)) filter->m_nMode = c.mode;
  }
  EXPECT_EQ(prog->GetMemoryUse(), c.bytes);
  // What placing adds to the cached use is the same figure.
  EXPECT_EQ(FbdBlockCost::Of(block).bytes, c.bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CFBDProgramMemoryCost, ::testing::Values(
    CostCase{20, 6, 12}, CostCase{20, 7, 5},  CostCase{20, 0, 10}, CostCase{20, 8, 12},
    CostCase{20, 1, 10}, CostCase{21, 8, 5},  CostCase{21, 7, 16}, CostCase{21, 9, 12},
    CostCase{21, 6, 14}, CostCase{21, 0, 14}, CostCase{22, 4, 5},  CostCase{22, 1, 11},
    CostCase{22, 5, 11}, CostCase{23, 5, 5},  CostCase{23, 2, 12}, CostCase{23, 4, 12},
    CostCase{59, 1, 10}, CostCase{59, 2, 12},
    CostCase{16, -1, 4}, CostCase{31, -1, 4}, CostCase{17, -1, 6}, CostCase{30, -1, 6},
    CostCase{39, -1, 6}, CostCase{24, -1, 8}, CostCase{29, -1, 8}, CostCase{50, -1, 11},
    CostCase{51, -1, 11}, CostCase{65, -1, 11}, CostCase{57, -1, 12}, CostCase{58, -1, 12},
    CostCase{52, -1, 17}, CostCase{53, -1, 17}, CostCase{66, -1, 17}, CostCase{54, -1, 23},
    CostCase{64, -1, 0},  CostCase{18, -1, 0},  CostCase{19, -1, 0},  CostCase{36, -1, 0}));
// clang-format on

TEST_F(CFBDProgramLimitsTest, testOperandBlocksCostNothing) {
  Add(2, "I01");
  Add(5, "Q01");
  Add(8, "M01");
  Add(3, "Ai01");
  Add(38, "AQ01");
  // The figure is a total over the five blocks, so one of them gaining a cost would show here.
  EXPECT_EQ(prog->GetMemoryUse(), 0);
}

TEST_F(CFBDProgramLimitsTest, testEmptyProgramFitsEveryModel) {
  // Guards against an empty catalogue, with which the comparison below would hold without testing
  // anything.
  ASSERT_GT(prog->m_pModelTypes.size(), 2u);
  bool result = false;
  EXPECT_EQ(Fitting(&result), AllModels());
  EXPECT_TRUE(result);
}

TEST_F(CFBDProgramLimitsTest, testInputs9And10FitAnEightInputModel) {
  // The check on front() means something only if model 0 is the eight-input one.
  ASSERT_EQ(prog->m_pModelTypes[0].m_nInputs, 8);
  // Numbers in operand names are hexadecimal, so I0A is input 10. It is beyond the eight inputs
  // listed for model 0 and still accepted, as is J09.
  Add(2, "I0A");
  Add(60, "J09");
  EXPECT_EQ(Fitting().front(), 0);
  Add(2, "I0B");  // input 11 needs a larger model
  const std::deque<int> fitting = Fitting();
  // The loop below would pass on an empty list, so the list is first shown to hold a model.
  ASSERT_FALSE(fitting.empty());
  for (int model : fitting) EXPECT_GE(prog->m_pModelTypes[static_cast<std::size_t>(model)].m_nInputs, 11);
}

TEST_F(CFBDProgramLimitsTest, testModelsAreComparedByCountAndHighestNumber) {
  Add(5, "Q05");  // outputs up to 5: no four-output model
  Add(3, "Ai03");
  const std::deque<int> fitting = Fitting();
  ASSERT_FALSE(fitting.empty());
  for (int i : AllModels()) {
    const CModelType& m = prog->m_pModelTypes[static_cast<std::size_t>(i)];
    // One output block is placed, but its number 5 asks for five outputs, and Ai03 likewise asks
    // for three analog inputs. Each model is checked both ways: listed if it holds them, absent if
    // not.
    const bool holds = m.m_nOutputs >= 5 && m.m_nAnalogInputs >= 3;
    EXPECT_EQ(std::find(fitting.begin(), fitting.end(), i) != fitting.end(), holds) << m.m_strName;
  }
}

TEST_F(CFBDProgramLimitsTest, testHighSpeedCountersLeaveOutModelsWithoutThem) {
  // A set bit 8 in the device code marks a model without the fast counter, so the models with that
  // bit clear are the expected answer.
  std::deque<int> withCounter;
  for (int i : AllModels())
    if ((prog->DeviceCodeOfModel(i) & 8) == 0) withCounter.push_back(i);
  ASSERT_LT(withCounter.size(), AllModels().size()) << "the catalogue has a model without a fast counter";
  // The fast modes and the A/B-phase modes need the high-speed inputs.
  for (int mode : {6, 7, 9, 10}) {
    // Each mode is judged alone; a fast counter left from the previous round would keep the same
    // models out.
    prog->m_Blocks.m_aItems.clear();
    Add<CCounter>("B001").m_nMode = mode;
    EXPECT_EQ(Fitting(), withCounter) << mode;
  }
  prog->m_Blocks.m_aItems.clear();
  Add<CCounter>("B001").m_nMode = 0;
  EXPECT_EQ(Fitting(), AllModels());
}

TEST_F(CFBDProgramLimitsTest, testWhatOnlyTheLargerModelsTake) {
  // Several entries lie one step beyond a value the next test accepts: timer number 16 against 15,
  // marker M10 (16) against M0F (15), PWM number 2 against 1, and a link of 8 points starting at 8
  // against 7. The assertion reads the returned flag, not which models stay in the list.
  const std::function<void()> larger[] = {
      [this] { for (int i = 0; i < 100; ++i) Add(24, "B" + std::to_string(i)); },
      [this] { Add(37, "AT01"); },
      [this] { Add(38, "AQ01"); },
      [this] { Add<CTimer>("B001").m_nTimerNo = 16; },
      [this] { Add<CTimer>("B001").m_nTimerNo2 = 16; },
      [this] { Add<CCounter>("B001").m_nCounterNo = 16; },
      [this] { Add<CRTC>("B001").m_nRtcNo = 16; },
      [this] { Add(8, "M10"); },
      [this] { Add(10, "H10"); },
      [this] { Add<CPWM>("P01").m_nPwmNo = 2; },
      [this] { Add<CPWM>("P01").m_nMode = 2; },
      [this] { Add<CPWM>("P01").m_anWidthType[3] = 1; },
      [this] { Add<CPWM>("P01").m_anPeriodType[0] = 2; },
      [this] { Add<CShift>("S01").m_nCoilKind = 2; },
      [this] { Add<CShift>("S01").m_nFirstCoil = 2; },
      [this] { auto& link = Add<CLink>("L01"); link.m_nStartCoil = 8; link.m_nPoints = 8; },
      [this] { Add<CAnalogCompare>("B001").m_fPresetAx = 1.5f; },
      [this] { Add<CAnalogCompare>("B001").m_nMode = 6; },
      [this] { Add(58, "B001"); },
      [this] { Add(39, "B001"); },
      [this] { Add(54, "B001"); }};
  for (std::size_t i = 0; i < std::size(larger); ++i) {
    prog->m_Blocks.m_aItems.clear();
    larger[i]();
    bool result = true;
    Fitting(&result);
    // The lambdas have no names, so the index in the message is what identifies a failing entry.
    EXPECT_FALSE(result) << "case " << i;
  }
}

TEST_F(CFBDProgramLimitsTest, testWhatTheSmallModelsTake) {
  for (int i = 0; i < 96; ++i) Add(24, "B" + std::to_string(i));  // 99 with the timer and comparators
  Add<CTimer>("B100").m_nTimerNo = 15;
  Add(8, "M0F");
  // Values of a PWM are no obstacle, only their sources.
  auto& pwm = Add<CPWM>("P01");
  pwm.m_nPwmNo = 1;
  pwm.m_anWidth = {100, 200, 300, 400, 500, 600, 700, 800};
  auto& link = Add<CLink>("L01");
  link.m_nStartCoil = 7;
  link.m_nPoints = 8;
  // The last comparator's mode is the one checked.
  Add<CAnalogCompare>("B101").m_nMode = 6;
  Add<CAnalogCompare>("B102").m_nMode = 2;
  bool result = false;
  Fitting(&result);
  EXPECT_TRUE(result);
}

TEST_F(CFBDProgramLimitsTest, testModelCheckChangesNothingElse) {
  // More timers than any model holds; their numbers are not compared.
  for (int i = 0; i < 32; ++i) Add<CTimer>("B" + std::to_string(i)).m_nTimerNo = 40;
  // 99 is a marker value put in to show what the call does to old entries. With 32 timers no model
  // is added, so it stays the sole entry.
  prog->m_aFittingModels = {99};
  prog->CheckModelLimits();
  EXPECT_EQ(prog->m_aFittingModels, std::deque<int>{99});  // appended to, never emptied
  EXPECT_EQ(prog->m_Blocks.GetCount(), 32);
  prog->m_Blocks.m_aItems.resize(31);
  // One timer fewer and the whole catalogue fits, although the timers carry number 40. In the test
  // of the larger models number 16 already turns the flag false, so a change to the rule for the
  // flag must not be carried over to the list.
  EXPECT_EQ(Fitting(), AllModels());
}

}  // namespace
}  // namespace qm::tests
