/*
 * Checks how encoded parameter bytes are turned into operand values and how writes through the
 * same bytes reach the run state. The fixture fills a few filters, timers, counters, registers and
 * an analog input with distinct values, so a result shows which slot was read. Three encodings are
 * covered: nibble parameters, comparator operands and BCD parameters. Their codes differ, so a
 * byte has meaning only together with the function that decodes it.
 */
#include "LadSimFixture.h"

#include <core/sim/LadOperandValues.h>

namespace qm::tests {

class LadOperandValuesTest : public ::testing::Test, public LadSimFixture {
protected:
  LadOperandValuesTest() {
    LadRunState& r = prog->m_runState;
    r.aFilters[2].anFields[0] = 77;
    r.aCV[2][0] = -12;
    r.aCounters[2][0] = 555;
    r.aCounters[15][0] = 123456;
    r.aTimers[1][0] = 12;
    r.aTimers[4][0] = 45;
    r.aTimers[15][0] = 1600;
    r.aAS[1][0] = -300;
    // Above 65535 on purpose: the nibble read returns 70000 unchanged, while the BCD read limits
    // it.
    DR(5) = 70000;
    prog->m_afSimAnalog[0] = 2.5f;
    // Analog input 1: gain 10, offset -5.
    SetBytes(prog->m_analogParams, 1, 2, {0x00, 0x10, 0x10, 0x05});
  }
  LadOperandValues& V() { return sim->Values(); }
  static constexpr int kAqRawFirst = 0xD4;
};

// In a constant the first byte's low nibble is the ten-thousands digit and a high nibble of 1
// means minus, so 0x15, 0x12, 0x34 gives -51234. A last byte of 0xFF marks a constant held in the
// first two bytes. For references the second byte is the one-based number: 0x40, 0x02 reads
// aTimers[1].
TEST_F(LadOperandValuesTest, NibbleEncodingReadsConstantsAndReferences) {
  struct Case {
    Param3 bytes;
    int value;
  };
  // clang-format off
  const Case cases[] = {
      {{0xF0, 0x12, 0x34}, 1234},    {{0x05, 0x12, 0x34}, 51234},  {{0x15, 0x12, 0x34}, -51234},
      {{0x12, 0x34, 0xFF}, 1234},    {{0xF1, 0x03, 0x00}, 77},     {{0xF2, 0x03, 0x00}, -12},
      {{0xF5, 0x03, 0x00}, 555},     {{0x40, 0x02, 0x00}, 12},     {{0x80, 0x05, 0x00}, 70000},
      {{0x90, 0x02, 0x00}, -300},    {{0x30, 0x01, 0x00}, 250},    {{0x20, 0x01, 0x00}, 2000},
      {{0xE0, 0x01, 0x00}, 0},       {{0xF0, 0x00, 0x00}, 0},
      // Numbers outside a family read 0.
      {{0x40, 0x63, 0x00}, 0},       {{0x80, 0xF5, 0x00}, 0},      {{0x20, 0x09, 0x00}, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(V().DecodeParam(c.bytes), c.value) << std::hex << int(c.bytes[0]) << ' ' << int(c.bytes[1]);
  }
}

// The codes are not those of the nibble encoding: 0xF2 is a scaled analog input here but a CV
// value there, and 0xF0 is a CV value here but begins a constant there.
TEST_F(LadOperandValuesTest, ComparatorOperandsNameTheirKindByTheSourceBytesLowNibble) {
  struct Case {
    std::uint8_t source;
    std::uint8_t low;
    int value;
  };
  // Scaled V01 = (10 x 2.5 V - 5) x 100; F03 77, CV03 -12, C03 555.
  // clang-format off
  const Case cases[] = {
      {0x12, 0x34, 1234}, {0x00, 0x05, 5}, {0xF2, 0x01, 2000}, {0xF3, 0x01, 250},
      {0xF1, 0x03, 77},   {0xF0, 0x03, -12}, {0xF5, 0x03, 555}, {0xFF, 0x01, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(V().DecodeCompareOperand(c.source, c.low), c.value) << std::hex << int(c.source) << ' ' << int(c.low);
  }
}

// Width is the number of constant bytes used, and it also limits a counter: counter 16 holds
// 123456 and reads 9999 at width 2. Timer and counter numbers 1 to 15 fit the low nibble, as in
// 0xB5 for timer 5; number 16 does not, so 0xE0 and 0xF0 stand for it.
TEST_F(LadOperandValuesTest, BcdEncodingReadsConstantsAndReferencesWithinItsWidth) {
  prog->m_nDrSigned = 0;
  DR(kAqRawFirst) = 4095;
  struct Case {
    Param3 bytes;
    int width;
    int value;
  };
  // clang-format off
  const Case cases[] = {
      {{0x12, 0x34, 0x56}, 2, 1234},  {{0x12, 0x34, 0x56}, 3, 123456},
      {{0xE0, 0x00, 0x00}, 2, 1600},  {{0xF0, 0x00, 0x00}, 3, 123456}, {{0xF0, 0x00, 0x00}, 2, 9999},
      {{0xB5, 0x00, 0x00}, 2, 45},    {{0xC3, 0x00, 0x00}, 3, 555},    {{0xA1, 0x00, 0x00}, 2, 250},
      {{0xD1, 0x00, 0x00}, 3, 2000},  {{0xA0, 0x03, 0x05}, 3, 65535},  {{0xA0, 0x02, 0x01}, 2, 1000},
      {{0xA0, 0x0B, 0x03}, 2, 77},    {{0xA0, 0x04, 0x02}, 2, -300},
      {{0xB0, 0x00, 0x00}, 2, 0},     {{0xA0, 0x0D, 0x01}, 2, 0},      {{0xA0, 0x03, 0xF5}, 2, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(V().DecodeBcdParam(c.bytes, c.width), c.value) << std::hex << int(c.bytes[0]) << ' ' << int(c.bytes[1]);
  }
  prog->m_nDrSigned = 1;
  // The same 70000 in DR05 stops at 32767 once registers are signed, instead of 65535.
  EXPECT_EQ(V().DecodeBcdParam({0xA0, 0x03, 0x05}, 3), 32767);
}

TEST_F(LadOperandValuesTest, WritesKeepEachOperandsLimits) {
  LadRunState& r = prog->m_runState;
  EXPECT_EQ(V().WriteParamTarget({0xF1, 0x03, 0x00}, 12000), 12000);
  // The filter ends at 0 rather than at a limit, while the call still returns the 12000 it was
  // given.
  EXPECT_EQ(r.aFilters[2].anFields[0], 0);
  V().WriteParamTarget({0x40, 0x02, 0x00}, 12000);
  EXPECT_EQ(r.aTimers[1][0], 9999);
  V().WriteParamTarget({0x40, 0x02, 0x00}, -5);
  EXPECT_EQ(r.aTimers[1][0], 0);
  // The BCD write limits a timer only at the top: -5 is kept, where the nibble write above stored
  // 0.
  V().WriteBcdParamTarget({0xB2, 0x00, 0x00}, 2, -5);
  EXPECT_EQ(r.aTimers[1][0], -5);
  V().WriteBcdParamTarget({0xB2, 0x00, 0x00}, 2, 123456);
  EXPECT_EQ(r.aTimers[1][0], 9999);
  V().WriteParamTarget({0x80, 0x05, 0x00}, -1);
  EXPECT_EQ(DR(5), 0);
  // A constant is not written; the nibble write returns it.
  EXPECT_EQ(V().WriteParamTarget({0x00, 0x12, 0x34}, 5), 1234);
  // A BCD write into AQ1 sets its value and its raw register.
  V().WriteBcdParamTarget({0xA0, 0x02, 0x01}, 2, 500);
  // The value and the raw register must change together, because a BCD read of AQ1 takes its value
  // from the raw register: 4095 there reads 1000.
  EXPECT_EQ(r.aAQ[0][0], 500);
  EXPECT_EQ(DR(kAqRawFirst), 2048);
  // Writes through numbers outside a family go nowhere.
  V().WriteParamTarget({0x40, 0x63, 0x00}, 1);
  V().WriteBcdParamTarget({0xA0, 0x03, 0xF5}, 2, 1);
}

// The result tells whether a target that cannot be written is non-zero; it does not tell that a
// write succeeded. The DR05 write stores 9 and still returns 0.
TEST_F(LadOperandValuesTest, BcdWriteReportsNonZeroConstantsAndAnalogInputs) {
  EXPECT_EQ(V().WriteBcdParamTarget({0x00, 0x01, 0x00}, 2, 9), 1);
  EXPECT_EQ(V().WriteBcdParamTarget({0x00, 0x00, 0x00}, 2, 9), 0);
  EXPECT_EQ(V().WriteBcdParamTarget({0xA1, 0x00, 0x00}, 2, 9), 1);
  prog->m_afSimAnalog[0] = 0.0f;
  EXPECT_EQ(V().WriteBcdParamTarget({0xA1, 0x00, 0x00}, 2, 9), 0);
  EXPECT_EQ(V().WriteBcdParamTarget({0xA0, 0x03, 0x05}, 2, 9), 0);
  EXPECT_EQ(DR(5), 9);
}

// An analog output can take its value from another one, so reading follows a chain. A loop has to
// end in 0 instead of running on, even when entered from outside, as AQ4 does.
TEST_F(LadOperandValuesTest, AnalogOutputsNamingEachOtherReadZero) {
  // AQ1 names itself; AQ2 and AQ3 name each other; AQ4 names AQ2.
  SetBytes(prog->m_aqParams, 1, 2, {0x70, 0x01, 0x00});
  SetBytes(prog->m_aqParams, 2, 2, {0x70, 0x03, 0x00});
  SetBytes(prog->m_aqParams, 3, 2, {0x70, 0x02, 0x00});
  SetBytes(prog->m_aqParams, 4, 2, {0x70, 0x02, 0x00});
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(V().DecodeParam({0x70, static_cast<std::uint8_t>(n), 0x00}), 0);
  // A chain that ends reads its end.
  SetBytes(prog->m_aqParams, 3, 2, {0x00, 0x07, 0x00});
  // AQ4 leads to AQ2, then to AQ3, whose constant 0x07, 0x00 is 700.
  EXPECT_EQ(V().DecodeParam({0x70, 0x04, 0x00}), 700);
}

// Numbers here are zero-based, so Q02 is 1. Lower case inverts only a state that exists: links,
// unknown letters and numbers out of range read 0 in either case.
TEST_F(LadOperandValuesTest, OperandStatesInvertLowerCaseAndIgnoreLinksAndStrangers) {
  Q(2) = 1;
  EXPECT_EQ(V().GetOperandState('Q', 1), 1);
  EXPECT_EQ(V().GetOperandState('q', 1), 0);
  EXPECT_EQ(V().GetOperandState('q', 0), 1);
  S().anL[0] = 1;
  EXPECT_EQ(V().GetOperandState('L', 0), 0);
  EXPECT_EQ(V().GetOperandState('l', 0), 0);
  EXPECT_EQ(V().GetOperandState('W', 0), 0);
  EXPECT_EQ(V().GetOperandState('Q', 8), 0);
  EXPECT_EQ(V().GetOperandState('q', -1), 0);
  EXPECT_FALSE(V().SetOperandState('M', 127, 1));
  EXPECT_FALSE(V().SetOperandState('T', 0, 1));
}

// The elapsed time comes in tenths of a second: 52 is 5.2 s in base 2, and 1200 is 2 minutes in
// base 4. There 52 is about 0.087 minutes and comes out as 0.
TEST(LadOperandValuesStaticTest, ElapsedTimeInTheTimeBase) {
  EXPECT_FLOAT_EQ(LadOperandValues::ElapsedInTimeBase(52.0f, 2), 5.2f);
  EXPECT_FLOAT_EQ(LadOperandValues::ElapsedInTimeBase(52.0f, 4), 0.0f);
  EXPECT_FLOAT_EQ(LadOperandValues::ElapsedInTimeBase(1200.0f, 4), 2.0f);
}

}  // namespace qm::tests
