/*
 * Checks the conversions behind the analog and temperature tools against tables of values. Each
 * parameterised test takes one row: the first field is the input, the others are the results
 * expected from separate functions, so a row ties slider position, register value and text
 * together. Many rows sit at range ends or on awkward fractions, where capping, rounding and
 * truncation show.
 */
#include <core/sim/SimToolScale.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {
namespace {

// --- volts: slider position, 12-bit count, ladder current, field texts -----

struct VoltsRow {
  float volts;
  int position;     ///< analog tool slider (hundredths)
  // 10 V corresponds to 4096 counts, rounded to the nearest: 1.00 V is 409.6 and gives 410.
  int rawCount;     ///< 12-bit converter count
  int current;      ///< ladder current, hundredths of a mA (at most 20 mA)
  const char* text; ///< "%4.2f"
  // Not capped, unlike the ladder current: 9.80 V reads "39.20" while the current stays at 2000.
  // Short values get a leading zero, as in "04.00".
  const char* currentText;
};

class SimToolVoltsTest : public ::testing::TestWithParam<VoltsRow> {};

TEST_P(SimToolVoltsTest, testVoltsScales) {
  const VoltsRow& row = GetParam();
  EXPECT_EQ(SimToolScale::VoltsPosition(row.volts), row.position);
  EXPECT_EQ(SimToolScale::ExtVoltsPosition(row.volts), row.position);
  EXPECT_EQ(SimToolScale::RawCount(row.volts), row.rawCount);
  // At 4 mA per volt, 1.23 V gives 492; 9.80 V would give 3920 and is held to 2000.
  EXPECT_EQ(SimToolScale::LadderCurrent(row.volts), row.current);
  EXPECT_EQ(SimToolScale::Fixed(row.volts, 4, 2), row.text);
  EXPECT_EQ(SimToolScale::CurrentText(row.volts), row.currentText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SimToolVoltsTest, ::testing::Values(
    VoltsRow{0.00f,   0,    0,    0, "0.00", "00.00"},
    VoltsRow{1.00f, 100,  410,  400, "1.00", "04.00"},
    VoltsRow{1.23f, 123,  504,  492, "1.23", "04.92"},
    VoltsRow{2.50f, 250, 1024, 1000, "2.50", "10.00"},
    VoltsRow{4.99f, 499, 2044, 1996, "4.99", "19.96"},
    VoltsRow{5.00f, 500, 2048, 2000, "5.00", "20.00"},
    VoltsRow{9.80f, 980, 4014, 2000, "9.80", "39.20"},
    VoltsRow{9.99f, 999, 4092, 2000, "9.99", "39.96"}));
// clang-format on

// --- currents typed in milliamperes ----------------------------------------

struct CurrentRow {
  float milliamperes;
  float volts;
};

class SimToolCurrentTest : public ::testing::TestWithParam<CurrentRow> {};

TEST_P(SimToolCurrentTest, testCurrentGivesVolts) {
  // The inverse of 4 mA per volt, with the input capped first: 45.00 mA counts as 39.96 and gives
  // 9.99 V.
  EXPECT_FLOAT_EQ(SimToolScale::VoltsFromCurrent(GetParam().milliamperes), GetParam().volts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SimToolCurrentTest, ::testing::Values(
    CurrentRow{ 0.00f, 0.00f},
    CurrentRow{ 4.00f, 1.00f},
    CurrentRow{10.00f, 2.50f},
    CurrentRow{39.96f, 9.99f},
    CurrentRow{45.00f, 9.99f}));  // held to 39.96 mA
// clang-format on

// --- temperatures: position, tenths, Fahrenheit ------------------------------

struct CelsiusRow {
  float celsius;
  // Tenths of a degree above -100.0, so 0.0 is 1000 and 600.0 is 7000. It is not held to the
  // range: -100.1 gives -1.
  int position;
  int tenths;
  int fahrenheit;  ///< tenths of a degree F as the ladder program keeps them
  bool inRange;
};

class SimToolCelsiusTest : public ::testing::TestWithParam<CelsiusRow> {};

TEST_P(SimToolCelsiusTest, testCelsiusScales) {
  const CelsiusRow& row = GetParam();
  EXPECT_EQ(SimToolScale::CelsiusPosition(row.celsius), row.position);
  EXPECT_EQ(SimToolScale::CelsiusTenths(row.celsius), row.tenths);
  // Works on tenths, times 9/5 plus 320, and drops the fraction towards zero: 127 gives 548.6,
  // kept as 548, and -1001 gives -1481.8, kept as -1481.
  EXPECT_EQ(SimToolScale::LadderFahrenheit(row.tenths), row.fahrenheit);
  // Both limits belong to the range: -100.0 and 600.0 pass, a tenth beyond either fails.
  EXPECT_EQ(SimToolScale::CelsiusInRange(row.celsius), row.inRange);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SimToolCelsiusTest, ::testing::Values(
    CelsiusRow{-100.1f,  -1, -1001, -1481, false},
    CelsiusRow{-100.0f,   0, -1000, -1480, true},
    CelsiusRow{ -17.8f, 822,  -178,     0, true},
    CelsiusRow{   0.0f, 1000,    0,   320, true},
    CelsiusRow{   0.5f, 1005,    5,   329, true},
    CelsiusRow{  12.7f, 1127,  127,   548, true},
    CelsiusRow{  37.5f, 1375,  375,   995, true},
    CelsiusRow{ 600.0f, 7000, 6000, 11120, true},
    CelsiusRow{ 600.1f, 7001, 6001, 11121, false}));
// clang-format on

// --- texts read back ----------------------------------------------------------

struct ParseRow {
  const char* text;
  float value;
};

class SimToolParseTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(SimToolParseTest, testLongestNumberAtTheStart) {
  // Leading spaces are skipped and trailing characters ignored; a text without a number gives 0.0,
  // not an error.
  EXPECT_FLOAT_EQ(SimToolScale::ParseDecimal(GetParam().text), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SimToolParseTest, ::testing::Values(
    ParseRow{"",       0.0f},
    ParseRow{"abc",    0.0f},
    ParseRow{" 0.5",   0.5f},
    ParseRow{"12.7x",  12.7f},
    ParseRow{"-17.8",  -17.8f},
    ParseRow{"600.1",  600.1f},
    ParseRow{"04.00",  4.0f}));
// clang-format on

TEST(SimToolScaleTest, testFixedTextsPadToTheirWidth) {
  EXPECT_EQ(SimToolScale::Fixed(0.5f, 4, 1), " 0.5");
  // The width is a minimum: six characters stay whole although four were asked for.
  EXPECT_EQ(SimToolScale::Fixed(-100.0f, 4, 1), "-100.0");
  EXPECT_EQ(SimToolScale::Fixed(9.8f, 0, 2), "9.80");
}

}  // namespace
}  // namespace qm::tests
