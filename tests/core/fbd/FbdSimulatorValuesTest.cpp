// The FBD simulator's value services, parameter refresh, shift and link, and
// the block kinds without time.

#include "FbdSimFixture.h"

#include <core/model/CAQ.h>
#include <core/model/CAS.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CBL.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CInput.h>
#include <core/model/CLink.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/model/CTimer.h>

namespace qm::tests {
namespace {

// Builds small diagrams, sets source values by hand and checks what the simulator reads, bounds,
// calculates and writes back. Some tests start a run, while others call the value services
// directly; those first call RebuildIndexes, because blocks and wires were added after the
// simulator's last view of the diagram. RefreshBlockParameters takes a block's position in the
// order of adding, so the parameter blocks come first in these diagrams. The parameterised suites
// run one small diagram per table row and evaluate the block on demand, without a scan.
class FbdSimValuesTest : public FbdSimFixture {};

TEST_F(FbdSimValuesTest, testResolution) {
  // A2 at 4.99 V into a timer's preset input.
  Add<CTimer>("B001");
  AddType(3, "Ai02");
  // Analog inputs are named from 1 and stored from 0, so Ai02 is entry 1. The pin service gives
  // volts in hundredths: 4.99 V reads as 499.
  program.m_afSimAnalog[1] = 4.99f;
  Wire("Ai02", "B001", 2);
  // A counter of 12345 and one of -5.
  Add<CCounter>("B002").m_nCurValue = 12345;
  Add<CCounter>("B003").m_nCurValue = -5;
  Add<CTimer>("B004");
  Add<CTimer>("B005");
  Wire("B002", "B004", 2);
  Wire("B003", "B005", 2);
  // A timer source in time base 1 at 12.3 through its output pin 1.
  CTimer& src = Add<CTimer>("B006");
  src.m_nTimeBase = 1;
  src.m_fCurValue = 12.3f;
  Add<CTimer>("B007");
  // The source is read through its output pin 1, and in time base 1 the value is passed on in
  // tenths: 12.3 arrives as 123.
  Wire("B006", "B007", 2, "1");
  // An AND gate as a source has no value.
  AddType(24, "B008");
  Add<CTimer>("B009");
  Wire("B008", "B009", 2);
  // PWM P01 in mode 1 with group 2 and a constant for pin 5.
  CPWM& pwm = Add<CPWM>("P01");
  pwm.m_nMode = 1;
  // The entry number picks the group that pin 5 reads, so the constant has to be in m_anWidth[2]
  // for 777 to come back.
  pwm.m_nEntry = 2;
  pwm.m_anWidthType[2] = CPWM::kNumber;
  pwm.m_anWidth[2] = 777;
  // Registers count from 1 in GetDrValue and from 0 in the array, so this is the one read below as
  // 205.
  program.m_elemStates.anDR[204] = 4321;
  FbdSimulator& s = Sim();
  s.RebuildIndexes();

  int v = 0;
  EXPECT_TRUE(s.GetPinSignal("B001", 2, 4, &v));
  EXPECT_EQ(v, 499);
  EXPECT_TRUE(s.GetPinSignal("B004", 2, 4, &v));
  // The third argument limits the digits: with 4 the count 12345 is held at 9999, with 6 it comes
  // through whole.
  EXPECT_EQ(v, 9999);
  EXPECT_EQ(s.GetPinValue("B004", 2, 6), 12345);
  EXPECT_TRUE(s.GetPinSignal("B005", 2, 4, &v));
  EXPECT_EQ(v, -5);
  EXPECT_EQ(s.GetPinValue("B007", 2, 4), 123);
  v = 42;
  // True only says that the pin has a source. The gate offers no number, so the caller's variable
  // keeps its 42, and GetPinValue reports -1 just as it does for an unwired pin.
  EXPECT_TRUE(s.GetPinSignal("B009", 2, 4, &v));
  EXPECT_EQ(v, 42);  // left as it was
  EXPECT_EQ(s.GetPinValue("B009", 2, 4), -1);
  EXPECT_EQ(s.GetPinValue("P01", 5, 6), 777);
  EXPECT_EQ(s.GetDrValue(205), 4321);
  EXPECT_EQ(s.GetDrValue(5), 0);
  // An unwired input, and a pin the block does not have.
  v = 7;
  EXPECT_FALSE(s.GetPinSignal("B006", 1, 4, &v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(s.GetPinValue("B006", 1, 4), -1);
  EXPECT_FALSE(s.IsInputPinWired("B006", 1));
  // A missing input has no source: nothing of the caller's changes.
  EXPECT_FALSE(s.GetPinSignal("B006", 9, 4, &v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(s.GetPinValue("B006", 9, 4), -1);
  EXPECT_FALSE(s.IsInputPinWired("B006", 9));
  // Writing to a missing pin still returns true, so the result does not tell whether a value was
  // stored.
  EXPECT_TRUE(s.SetPinSourceValue("B006", 9, 4, 1));
  // Writing back through an input reaches the source.
  EXPECT_TRUE(s.SetPinSourceValue("B004", 2, 4, 12345));
  // The digit limit holds for writing too: 12345 with four digits is stored in the counter as
  // 9999.
  EXPECT_EQ(dynamic_cast<CCounter*>(program.BlockNamed("B002"))->m_nCurValue, 9999);
  // Unknown names resolve to nothing and evaluate to 0.
  EXPECT_FALSE(s.IsInputPinWired("B999", 1));
  EXPECT_EQ(s.SimAnalogValue("B999"), 0.0f);
}

// One analog output fed by a counter: wired is the count, output the value stored after bounding,
// dac the value derived from it. The dac figures agree with output * 4095 / 1000 cut to a whole
// number: 500 gives 2047 and 800 gives 3276. Modes 1 and 3 bound 800 to 500, modes 0 and 2 let it
// pass, and a negative count becomes 0.
struct RefreshCase {
  const char* name;
  int aqMode;
  int wired;
  int output;
  int dac;
};

class FbdSimAqTest : public FbdSimFixture, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(FbdSimAqTest, testAnalogOutputIsBoundedByItsMode) {
  const RefreshCase& c = GetParam();
  Add<CAQ>("AQ01");
  Add<CCounter>("B001").m_nCurValue = c.wired;
  Wire("B001", "AQ01", 1);
  // The mode as the AQ dialog stores it (DRD0), taken when the run starts.
  program.m_anSysDrValues[CFBDProgram::kAqModeEntry] = c.aqMode;
  Run();
  EXPECT_EQ(Sim().m_AQMode[1], c.aqMode);
  Sim().RefreshBlockParameters(0);
  // AQ01 is entry 0 in the program's values but entry 1 in the simulator's mode and dac arrays.
  EXPECT_EQ(program.m_anAqValue[0], c.output);
  EXPECT_EQ(Sim().m_AQDac[1], c.dac);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, FbdSimAqTest, ::testing::Values(
  RefreshCase{"mode1",    1, 800,  500, 2047},
  RefreshCase{"mode3",    3, 800,  500, 2047},
  RefreshCase{"mode0",    0, 800,  800, 3276},
  RefreshCase{"mode2",    2, 800,  800, 3276},
  RefreshCase{"negative", 0, -20,  0,   0}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FbdSimValuesTest, testRefreshBoundsWiredParameters) {
  CTimer& t = Add<CTimer>("B001");
  t.m_nTimeBase = 1;
  CCounter& low = Add<CCounter>("B002");
  CCounter& high = Add<CCounter>("B003");
  CAnalogCompare& cmp = Add<CAnalogCompare>("B004");
  // The comparator needs a mode that has a reference input, since mode 0 has none and the wire to
  // pin 3 would find no pin.
  cmp.m_nMode = 3;
  Add<CCounter>("B010").m_nCurValue = 12345;
  Add<CCounter>("B011").m_nCurValue = -5;
  CDR& big = Add<CDR>("B012");
  big.m_nCurrent = 2000000;
  Add<CCounter>("B013").m_nCurValue = 15000;
  Wire("B010", "B001", 2);
  Wire("B011", "B002", 4);
  Wire("B012", "B003", 4);
  Wire("B013", "B004", 3);
  Sim().RebuildIndexes();
  // Positions 0 to 3 are B001 to B004, the blocks with a wired parameter; the sources were added
  // after them and are not refreshed.
  for (int i = 0; i < 4; ++i) Sim().RefreshBlockParameters(i);
  // 12345 is first held at 9999, which is 999.9 in the tenths of time base 1. The comparator's
  // 15000 is held at 9999 as well and becomes 99.99 in hundredths.
  EXPECT_FLOAT_EQ(t.m_fPreset, 999.9f);
  EXPECT_FLOAT_EQ(t.m_fRunPreset, 999.9f);
  // A preset may not go below 0 or above 999999, so -5 ends as 0 and 2000000 as 999999.
  EXPECT_EQ(low.m_nPreset, 0);
  EXPECT_EQ(high.m_nPreset, 999999);
  EXPECT_FLOAT_EQ(cmp.m_fRunRef, 99.99f);
}

TEST_F(FbdSimValuesTest, testCvSettingsComeFromTheirPins) {
  CCV& cv = Add<CCV>("B001");
  for (int pin = 2; pin <= 6; ++pin) {  // source, Min1, Max1, Min2, Max2
    const std::string source = "B01" + std::to_string(pin);
    // Each source holds 98 plus its pin number, so pins 2 to 6 bring 100 to 104 and a swapped pin
    // shows up as a wrong number.
    Add<CCounter>(source).m_nCurValue = 98 + pin;
    Wire(source, "B001", pin);
  }
  Sim().RebuildIndexes();
  Sim().RefreshBlockParameters(0);
  EXPECT_EQ((std::array{cv.m_nSource, cv.m_nMin1, cv.m_nMax1, cv.m_nMin2, cv.m_nMax2}),
            (std::array{100, 101, 102, 103, 104}));
}

TEST_F(FbdSimValuesTest, testParameterWithoutAnInputKeepsItsValue) {
  CTimer& t = Add<CTimer>("B001");  // mode 0: trigger input only
  t.m_fPreset = 2.5f;
  CAnalogCompare& cmp = Add<CAnalogCompare>("B002");  // mode 0: no reference input
  cmp.m_fRefValue = 1.5f;
  Sim().RebuildIndexes();
  Sim().RefreshBlockParameters(0);
  Sim().RefreshBlockParameters(1);
  // With no pin to read, the refresh fills the run values from the configured 2.5 and 1.5 instead
  // of clearing them.
  EXPECT_FLOAT_EQ(t.m_fRunPreset, 2.5f);
  EXPECT_FLOAT_EQ(cmp.m_fRunRef, 1.5f);
}

TEST_F(FbdSimValuesTest, testConfiguredPresetComesBackAtStop) {
  CTimer& t = Add<CTimer>("B001");
  t.m_fPreset = 3.0f;
  AddType(8, "M01");
  // The marker is a root of the evaluation, and through this wire the scan reaches the timer.
  Wire("B001", "M01", 1);
  Add<CCounter>("B002").m_nCurValue = 500;
  Wire("B002", "B001", 2);
  Run();
  Scan();
  // The wired 500 replaces the configured 3.0 during the run, read as hundredths in the timer's
  // default time base. The stop has to undo this, or the user's setting would be lost.
  EXPECT_FLOAT_EQ(t.m_fPreset, 5.0f);
  Sim().Stop();
  EXPECT_FLOAT_EQ(t.m_fPreset, 3.0f);
  EXPECT_FALSE(host.Armed(FbdSimTimer::kScan));
}

TEST_F(FbdSimValuesTest, testShiftAndLink) {
  for (int q = 3; q <= 7; ++q) AddType(5, "Q0" + std::to_string(q));
  CShift& shift = Add<CShift>("B001");
  shift.m_nCoilKind = 0;
  shift.m_nFirstCoil = 3;
  // First coil 3 with four bits covers Q3 to Q6, which are entries 2 to 5 of the output array.
  shift.m_nBits = 4;
  shift.m_nState = 1;
  program.m_elemStates.anQ[6] = 1;
  FbdSimulator& s = Sim();
  s.RebuildIndexes();
  // Positions count from 1 within the range, so 2 turns on Q4 and turns off the others. Position
  // 0, used further down, leaves the whole range off.
  s.m_nShiftSimPos = 2;
  s.SimulateShiftBlock();
  EXPECT_EQ(program.m_elemStates.anQ[2], 0);
  EXPECT_EQ(program.m_elemStates.anQ[3], 1);
  EXPECT_EQ(program.m_elemStates.anQ[5], 0);
  EXPECT_EQ(program.m_elemStates.anQ[6], 1);  // Q7 is not in the range
  // The coil's block follows the output array and is marked as held, so both places have to be
  // updated together.
  EXPECT_EQ(State("Q04"), 1);
  EXPECT_EQ(program.BlockNamed("Q04")->m_bHeld, 1);
  s.m_nShiftSimPos = 0;
  s.SimulateShiftBlock();
  EXPECT_EQ(program.m_elemStates.anQ[3], 0);

  CLink& link = Add<CLink>("B002");
  link.m_nDirection = 1;
  link.m_nCoilKind = 4;
  link.m_nStartCoil = 10;
  link.m_nTableStart = 1;
  // Three points from link bit 1 go to markers 10 to 12, entries 9 to 11 of the array. The block
  // M0B is marker 11, as its name is hexadecimal.
  link.m_nPoints = 3;
  AddType(8, "M0B");
  s.RebuildIndexes();
  auto& bits = program.m_pIntPairTable->m_anFirst;  // the link bits W01..W64
  bits[0] = bits[1] = bits[2] = 1;
  s.SimulateLinkBlocks();
  EXPECT_EQ(program.m_elemStates.anM[10], 0);  // the link is off
  link.m_nState = 1;
  // The copy needs both conditions: the link block on and the simulator not in monitor mode. With
  // the link now on, the monitor flag alone holds it back.
  s.m_bMonitor = 1;
  s.SimulateLinkBlocks();
  EXPECT_EQ(program.m_elemStates.anM[10], 0);
  s.m_bMonitor = 0;
  s.SimulateLinkBlocks();
  EXPECT_EQ(program.m_elemStates.anM[9], 1);
  EXPECT_EQ(program.m_elemStates.anM[10], 1);
  EXPECT_EQ(program.m_elemStates.anM[11], 1);
  EXPECT_EQ(State("M0B"), 1);
  // A range past the 64 link bits stops at the last one.
  s.ReadOperandsToLinkBits(63, 4, 1, 10);
  s.WriteLinkBitsToOperands(60, 4, 100, 200);
  EXPECT_EQ(program.m_elemStates.anM[126], bits[62]);
}

// An open input takes the value that does not disturb its gate: AND with both inputs open gives 1
// and OR gives 0. An open NOT gives 0, so its input counts as on.
struct GateCase {
  const char* name;
  int type;
  int in1, in2;  ///< -1: not connected
  int expected;
};

class FbdSimGateTest : public FbdSimFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FbdSimGateTest, testGateValue) {
  const GateCase& c = GetParam();
  AddType(c.type, "B001");
  AddType(14, "HI1");
  AddType(15, "LO1");
  const int ins[] = {c.in1, c.in2};
  for (int k = 0; k < 2; ++k) {
    // Pins count from 1. A case value of -1 adds no wire at all, which is different from wiring
    // the constant 0.
    if (ins[k] >= 0) Wire(ins[k] != 0 ? "HI1" : "LO1", "B001", k + 1);
  }
  Run();
  EXPECT_EQ(static_cast<int>(Sim().SimAnalogValue("B001")), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Unconnected, FbdSimGateTest, ::testing::Values(
  GateCase{"And",      24, -1, -1, 1},
  GateCase{"AndEdge",  25, -1, -1, 0},
  GateCase{"Nand",     26, -1, -1, 0},
  GateCase{"NandEdge", 27, -1, -1, 0},
  GateCase{"Or",       28, -1, -1, 0},
  GateCase{"Nor",      29, -1, -1, 1},
  GateCase{"Xor",      30, -1, -1, 0},
  GateCase{"Not",      31, -1, -1, 0},
  GateCase{"AndOn",    24, 1, 1, 1},
  GateCase{"AndOff",   24, 1, 0, 0},
  GateCase{"OrOne",    28, 0, 1, 1},
  GateCase{"XorOne",   30, 0, 1, 1}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FbdSimValuesTest, testXorComparesValuesAndTruthTableRow) {
  CAS& a = Add<CAS>("B001");
  CAS& b = Add<CAS>("B002");
  AddType(30, "B003");
  Wire("B001", "B003", 1);
  Wire("B002", "B003", 2);
  Run();
  // AS values are their output bits: 1 when the result was bounded.
  a.m_nState = b.m_nState = 0;
  EXPECT_EQ(Sim().SimAnalogValue("B003"), 0.0f);

  CBL& bl = Add<CBL>("B004");
  // The inputs form the row number with pin 1 as the lowest bit: pins 1 and 3 on give 1 + 4 = 5,
  // so bit 5 of the table is the result.
  bl.m_nTruthTable = 1 << 5;
  AddType(14, "HI1");
  Wire("HI1", "B004", 1);
  Wire("HI1", "B004", 3);
  Sim().RebuildIndexes();
  EXPECT_EQ(Sim().SimAnalogValue("B004"), 1.0f);
  bl.m_nTruthTable = 1 << 4;
  // The block was already evaluated above. Clearing the mark makes the next read use the new
  // table, where row 5 is 0, and not the earlier result.
  bl.m_bEvaluated = 0;
  EXPECT_EQ(Sim().SimAnalogValue("B004"), 0.0f);
}

TEST_F(FbdSimValuesTest, testAnalogTruncatedByAGate) {
  AddType(3, "Ai01");
  AddType(31, "B001");
  Wire("Ai01", "B001", 1);
  program.m_afSimAnalog[0] = 0.6f;
  Run();
  Sim().RefreshBlockParameters(0);
  // The gate works on whole numbers. If it tested 0.6 for being non-zero, the NOT would give 0
  // here.
  EXPECT_EQ(Sim().SimAnalogValue("B001"), 1.0f);  // 0.6 reads as 0
}

// The operands mean different things per block: V1 to V3 for AS and MD, the preset and the signed
// setting for DR, and the source with Min2 and Max2 for CV. MX ignores them.
struct ArithCase {
  const char* name;
  int type;
  int v1, v2, v3;
  // Put into the result field before the run. It matters in the division by zero, which leaves the
  // 77 in place and sets the bit.
  int prior;
  int result;
  int bit;
};

class FbdSimArithTest : public FbdSimFixture, public ::testing::WithParamInterface<ArithCase> {};

TEST_P(FbdSimArithTest, testResultAndBit) {
  const ArithCase& c = GetParam();
  AddType(14, "HI1");
  CItemBase& b = AddType(c.type, "B001");
  Wire("HI1", "B001", 1);
  int* result = nullptr;
  // AS gives V1 + V2 - V3, so 5, 7, 2 make 10 with the bit off. 30000 + 10000 is over the limit,
  // ends at 32767 and sets the bit.
  if (CAS* as = dynamic_cast<CAS*>(&b)) { as->m_nV1 = c.v1; as->m_nV2 = c.v2; as->m_nV3 = c.v3; result = &as->m_nCurValue; }
  // MD gives V1 * V2 / V3 cut toward zero, so -7 * 1 / 2 is -3. The product of 100000 and 100000
  // does not fit in 32 bits, so it needs a wider type to reach 10000 after the division.
  if (CMD* md = dynamic_cast<CMD*>(&b)) { md->m_nV1 = c.v1; md->m_nV2 = c.v2; md->m_nV3 = c.v3; result = &md->m_nCurValue; }
  // The signed setting moves the upper bound: unsigned registers stop at 0 and 65535, while 40000
  // in a signed one ends at 32767.
  if (CDR* dr = dynamic_cast<CDR*>(&b)) { dr->m_nPreset = c.v1; program.m_nDrSigned = c.v2; result = &dr->m_nCurrent; }
  if (CMX* mx = dynamic_cast<CMX*>(&b)) {
    mx->m_nV0 = 10; mx->m_nV1 = 11; mx->m_nV2 = 12; mx->m_nV3 = 13;
    // Pin 2 on with pin 3 open selects V2, hence the 12.
    Wire("HI1", "B001", 2);
    result = &mx->m_nCurValue;
  }
  if (CCV* cv = dynamic_cast<CCV*>(&b)) {
    // The source range is fixed at 0 to 1000, so 500 mapped to 4 to 20 is 4 + 500 * 16 / 1000 =
    // 12, and 999 is cut down to 19. With Min2 above Max2 the source passes unchanged.
    cv->m_nSource = c.v1; cv->m_nMin1 = 0; cv->m_nMax1 = 1000; cv->m_nMin2 = c.v2; cv->m_nMax2 = c.v3;
    result = &cv->m_nCurValue;
  }
  ASSERT_NE(result, nullptr);
  *result = c.prior;
  Run();
  Sim().RebuildIndexes();
  // This read is what performs the calculation, so it has to come before the check of the result
  // field.
  EXPECT_EQ(static_cast<int>(Sim().SimAnalogValue("B001")), c.bit);
  EXPECT_EQ(*result, c.result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, FbdSimArithTest, ::testing::Values(
  ArithCase{"AsHigh",      50, 30000, 10000, 0,    0,  32767, 1},
  ArithCase{"AsPlain",     50, 5, 7, 2,            0,  10,    0},
  ArithCase{"MdHigh",      51, 300, 300, 2,        0,  32767, 1},
  ArithCase{"MdZero",      51, 5, 5, 0,            77, 77,    1},
  ArithCase{"MdNegative",  51, -7, 1, 2,           0,  -3,    0},
  ArithCase{"MdWide",      51, 100000, 100000, 1000000, 0, 10000, 0},
  ArithCase{"MxS1",        53, 0, 0, 0,            0,  12,    1},
  ArithCase{"Cv500",       66, 500, 4, 20,         0,  12,    1},
  ArithCase{"Cv999",       66, 999, 4, 20,         0,  19,    1},
  ArithCase{"CvReversed",  66, 999, 20, 4,         0,  999,   1},
  ArithCase{"DrNegative",  39, -5, 0, 0,           0,  0,     1},
  ArithCase{"DrHigh",      39, 70000, 0, 0,        0,  65535, 1},
  ArithCase{"DrSigned",    39, 40000, 1, 0,        0,  32767, 1}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct CompareCase {
  const char* name;
  int mode;
  // Mode 0 asks whether ax lies within ref of ay: 5.00 against 3.00 with 2.00 is just inside, 5.01
  // is out. Mode 5 tests ax between -ref and ref and ignores ay, so the 9.0 has no effect. Modes 3
  // and 4 are at most and at least ref, with equality included.
  float ax, ay, ref;
  int expected;
};

class FbdSimCompareTest : public FbdSimFixture, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(FbdSimCompareTest, testComparator) {
  const CompareCase& c = GetParam();
  AddType(14, "HI1");
  CAnalogCompare& cmp = Add<CAnalogCompare>("B001");
  Wire("HI1", "B001", 1);
  cmp.m_nMode = c.mode;
  cmp.m_fPresetAx = c.ax;
  cmp.m_fPresetAy = c.ay;
  cmp.m_fRefValue = c.ref;
  Run();
  EXPECT_EQ(static_cast<int>(Sim().SimAnalogValue("B001")), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, FbdSimCompareTest, ::testing::Values(
  CompareCase{"BandEdge",  0, 5.00f, 3.00f, 2.00f, 1},
  CompareCase{"BandOut",   0, 5.01f, 3.00f, 2.00f, 0},
  CompareCase{"Equal",     6, 2.50f, 0, 2.50f, 1},
  CompareCase{"NotEqual",  6, 2.51f, 0, 2.50f, 0},
  CompareCase{"Differs",   7, 2.51f, 0, 2.50f, 1},
  CompareCase{"Same",      7, 2.50f, 0, 2.50f, 0},
  CompareCase{"Symmetric", 5, -1.50f, 9.0f, 2.00f, 1},
  CompareCase{"AtMost",    3, 2.00f, 0, 2.00f, 1},
  CompareCase{"AtLeast",   4, 1.99f, 0, 2.00f, 0}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(FbdSimValuesTest, testFilterModes) {
  AddType(14, "HI1");
  CFilterBlock& f = Add<CFilterBlock>("B001");
  Wire("HI1", "B001", 1);
  f.m_nMode = 2;
  f.m_nTimeBase = 2;
  f.m_nSampleTime = 20;  // 2 s: five samples
  Run();
  // Adds up the scans with the output on: five samples make one result, so it is on for one scan
  // only.
  int outputs = 0;
  const int samples[] = {10, 20, 30, 40, 1000};
  for (int i = 0; i < 5; ++i) {
    f.m_nPreset = samples[i];
    Scan();
    outputs += State("B001");
  }
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(f.m_nCurValue, 30);  // 1000 and 10 left out

  // Two differing samples average to their mean.
  f.m_nSampleTime = 8;  // 800 ms
  f.m_nPreset = 10;
  Scan();
  f.m_nPreset = 30;
  Scan();
  EXPECT_EQ(f.m_nCurValue, 20);

  // The maximum starts over at the first sample after the enable rose.
  f.m_nMode = 3;
  f.m_nPreset = 50;
  Scan();
  f.m_nPreset = 5;
  Scan();
  EXPECT_EQ(f.m_nCurValue, 50);
  // Changing the type turns the wired constant from on to off without touching the wire.
  program.BlockNamed("HI1")->m_nType = 15;  // the enable falls
  Scan();
  program.BlockNamed("HI1")->m_nType = 14;
  Scan();
  // The 50 from before the enable fell is gone after a single scan, although the window of two
  // samples is not yet full.
  EXPECT_EQ(f.m_nCurValue, 5);
}

}  // namespace
}  // namespace qm::tests
