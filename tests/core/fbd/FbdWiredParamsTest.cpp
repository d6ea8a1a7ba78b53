/*
 * Feeds values into the wired parameter pins of two block types and checks that each is scaled,
 * limited to its parameter's range and stored in the matching field. A table supplies the block
 * type, pin, arriving value, field getter and expected result; one parameterised test runs every
 * row on freshly built blocks. A separate test covers pins and blocks that have to be refused.
 */
#include <core/fbd/FbdWiredParams.h>
#include <core/model/CAR.h>
#include <core/model/CAnd.h>
#include <core/model/CPID.h>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tests {
namespace {

// The getter returns double so that the float gain and the integer fields can share one
// comparison.
struct WiredCase {
  const char* name;
  int type;  ///< CAR or CPID
  int pin, value;
  std::function<double(const CItemBase&)> field;
  double expected;
};

// The cast is unchecked, so a row's type must agree with its getter: a CPID row that used Ar would
// read the wrong class.
double Ar(const CItemBase& b, double (*get)(const CAR&)) { return get(static_cast<const CAR&>(b)); }
double Pid(const CItemBase& b, double (*get)(const CPID&)) { return get(static_cast<const CPID&>(b)); }

class FbdWiredParamsTest : public ::testing::TestWithParam<WiredCase> {};

// Only the gain is scaled in these rows: 50 / 100 = 0.5, while 5000 / 100 = 50 is held at 10. The
// others are stored as they come, up to their limits, so 30000 on level 1 becomes 20000.
TEST_P(FbdWiredParamsTest, testArrivingValueIsLimited) {
  const WiredCase& c = GetParam();
  CAR ar;
  CPID pid;
  // The cast on one branch gives the conditional a common type; CAR and CPID alone have none. Any
  // type other than CAR::kType selects the CPID.
  CItemBase& block = c.type == CAR::kType ? static_cast<CItemBase&>(ar) : pid;
  ASSERT_TRUE(FbdWiredParams::Apply(block, c.pin, c.value));
  EXPECT_DOUBLE_EQ(c.field(block), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, FbdWiredParamsTest, ::testing::Values(
  WiredCase{"gain 50",     CAR::kType, 9, 50,     [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_fGain); }); }, 0.5f},
  WiredCase{"gain high",   CAR::kType, 9, 5000,   [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_fGain); }); }, 10.0},
  WiredCase{"level1 high", CAR::kType, 4, 30000,  [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nLevel1); }); }, 20000},
  WiredCase{"level2 low",  CAR::kType, 5, -30000, [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nLevel2); }); }, -10000},
  WiredCase{"maxL",        CAR::kType, 6, 123,    [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nMaxL); }); }, 123},
  WiredCase{"StSp low",    CAR::kType, 7, -5,     [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nStSp); }); }, 0},
  WiredCase{"rate high",   CAR::kType, 8, 20000,  [](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nRate); }); }, 10000},
  WiredCase{"offset low",  CAR::kType, 10, -20000,[](const CItemBase& b) { return Ar(b, [](const CAR& a) { return double(a.m_nOffset); }); }, -10000},
  WiredCase{"SV low",      CPID::kType, 2, -40000,[](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nSV); }); }, -32768},
  WiredCase{"PV high",     CPID::kType, 3, 40000, [](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nPV); }); }, 32767},
  WiredCase{"Ts 20000",    CPID::kType, 4, 20000, [](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nTs); }); }, 9999},
  WiredCase{"Kp 0",        CPID::kType, 5, 0,     [](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nKp); }); }, 0},
  WiredCase{"Ti low",      CPID::kType, 6, -1,    [](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nTi); }); }, 0},
  WiredCase{"Td",          CPID::kType, 7, 25,    [](const CItemBase& b) { return Pid(b, [](const CPID& p) { return double(p.m_nTd); }); }, 25}),
  [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in these names and needs them unique,
    // so "gain 50" becomes "gain_50".
    std::string name = info.param.name;
    for (char& ch : name) if (ch == ' ') ch = '_';
    return name;
  });
// clang-format on

TEST(FbdWiredParamsOtherTest, testPinsWithoutAParameter) {
  // The table above uses pins 4 to 10 of CAR and 2 to 7 of CPID, so 11 and 8 are the first pins
  // past the end.
  CAR ar;
  EXPECT_FALSE(FbdWiredParams::Apply(ar, 1, 5));  // En
  EXPECT_FALSE(FbdWiredParams::Apply(ar, 11, 5));
  CPID pid;
  EXPECT_FALSE(FbdWiredParams::Apply(pid, 8, 5));
  CAnd impostor;  // a type code that names a class the block is not of
  impostor.m_nType = CAR::kType;
  // Pin 4 does carry a parameter on a real CAR, so the refusal here can only come from looking at
  // the block's actual class.
  EXPECT_FALSE(FbdWiredParams::Apply(impostor, 4, 5));
  EXPECT_EQ(FbdWiredParams::For(CAR::kType, 9)->divisor, 100);
}

}  // namespace
}  // namespace qm::tests
