/*
 * Checks the conversion of block values and analog inputs into panel glyph codes. The fixture
 * holds a program whose simulation and monitoring flags decide whether current values show; its
 * helpers format into a small array and read the glyphs back as text, so expectations are plain
 * strings. Named states and hex digits are checked on the raw numbers instead.
 */
#include "HmiGlyphText.h"

#include <core/hmi/HmiValueGlyphs.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CMarker.h>
#include <support/FbdTestDiagram.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <limits>

namespace qm::tests {
namespace {

class HmiValueGlyphsTest : public ::testing::Test {
protected:
  // Simulation is on from the start because current values come out as placeholders while neither
  // simulation nor monitoring runs.
  HmiValueGlyphsTest() : program(ShippedCatalogueDir()) { program.m_bSimulating = 1; }

  std::string Block(int type, int sub, int current, double value) {
    std::array<int, 6> out;
    // Glyph 279 reads back as a space, so cells the formatter leaves alone show as trailing
    // blanks.
    out.fill(279);
    FormatBlockValueGlyphs(program, type, sub, current, out, value);
    return GlyphText(out);
  }
  std::string Analog(double volts) {
    program.m_afSimAnalog[0] = static_cast<float>(volts);
    // The zeros would read back as '?', so a cell left unwritten shows up in the comparison.
    std::array<int, 4> out{};
    EXPECT_TRUE(FormatAnalogGlyphs(program, "A", 1, out));
    return GlyphText(out);
  }

  CFBDProgram program;
};

TEST_F(HmiValueGlyphsTest, testBlockValues) {
  struct Case {
    int type, sub, current;
    double value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {20, 0, 0, 12.34,   "1234  "},   // timer, hundredths of a second
      {20, 1, 1, 12.3,    "0123  "},   // tenths
      {20, 2, 1, 45,      "0045  "},
      {21, 1, 1, 123456,  "123456"},   // counter: six digits
      {21, 8, 0, 1.5,     "0150  "},   // interval time in hundredths
      {23, 0, 0, 5,       "0500  "},   // comparator volts
      {37, 1, 1, -123,    "-00123"},   // AT: sign and five digits
      {38, 1, 0, 2000,    "2000  "},   // AQ hundredths
      {39, 1, 0, -42,     "-00042"},   // DR
      {39, 1, 0, 42,      " 00042"},
      {39, 1, 0, 1234567, " 34567"},   // what does not fit drops its high digits
      {99, 1, 0, 77,      "0000  "},   // no such type
      {20, 0, 1, std::numeric_limits<double>::quiet_NaN(), "0000  "},
      {21, 1, 1, 1e300,   "000000"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Block(c.type, c.sub, c.current, c.value), c.text) << c.type << " " << c.value;
}

TEST_F(HmiValueGlyphsTest, testCurrentValuesHideWhileNothingRuns) {
  program.m_bSimulating = 0;
  // The third argument marks a current value, which is hidden here; the next check passes 0 there
  // and so sees its number.
  EXPECT_EQ(Block(21, 1, 1, 123456), "######");
  EXPECT_EQ(Block(39, 1, 0, -42), "-00042") << "a set value shows";
  // Monitoring alone is enough: the simulation flag is still 0.
  program.m_bMonitoring = 1;
  EXPECT_EQ(Block(21, 1, 1, 123456), "123456");
}

TEST_F(HmiValueGlyphsTest, testAnalogForms) {
  struct Case {
    double value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {5,        "5.00"}, {0,       "0.00"}, {9.994,   "9.99"}, {12.34,  "12.3"},
      {10,       "10.0"}, {100,     "0100"}, {123.4,   "0123"}, {1000,   "1000"},
      {9999.95,  "9999"}, {20000,   "9999"}, {-5.25,   "-5.3"}, {-23.4,  "-023"},
      {-150,     "-000"},
      // Rounding that carries takes the next form, never a digit of ten.
      {9.996,    "10.0"}, {99.96,   "0100"}, {999.96,  "1000"}, {9999.6, "9999"},
      {-9.96,    "-010"}, {-99.96,  "-000"},
  };
  // clang-format on
  program.m_anAnalogGain[0] = 1;
  program.m_anAnalogOffset[0] = 0;
  // Four cells limit the precision. 9.996 would round to 10.00, which needs five, so it drops to
  // "10.0"; likewise -9.96 carries to -10.0 and becomes "-010".
  for (const Case& c : cases) EXPECT_EQ(Analog(c.value), c.text) << c.value;
  // Gain and offset scale the input.
  program.m_anAnalogGain[0] = 10;
  program.m_anAnalogOffset[0] = 2;
  // 1.5 * 10 + 2 = 17, shown with one decimal.
  EXPECT_EQ(Analog(1.5), "17.0");
}

TEST_F(HmiValueGlyphsTest, testAnalogChannelAndNamedStates) {
  // The sevens are a sentinel: after three refused calls the first one must still be there.
  std::array<int, 4> out{7, 7, 7, 7};
  EXPECT_FALSE(FormatAnalogGlyphs(program, "A", 0, out));
  EXPECT_FALSE(FormatAnalogGlyphs(program, "A", 9, out));
  EXPECT_FALSE(FormatAnalogGlyphs(program, "M01", 0, out));
  EXPECT_EQ(out[0], 7) << "untouched";
  AddFbdBlock(program, CMarker::kType, "M01", {100, 100});
  CItemBase& on = AddFbdBlock(program, CMarker::kType, "M01", {200, 100});
  on.m_nState = 1;
  EXPECT_TRUE(FormatAnalogGlyphs(program, "M01", 0, out));
  // For a named block the cell holds the state itself, not a glyph code.
  EXPECT_EQ(out[0], 1) << "the last block of the name";
}

TEST(HmiValueGlyphsHexTest, testHexDigits) {
  EXPECT_EQ(DigitToHexChar(0), '0');
  EXPECT_EQ(DigitToHexChar(9), '9');
  EXPECT_EQ(DigitToHexChar(10), 'A');
  EXPECT_EQ(DigitToHexChar(15), 'F');
  // Values above 15 are not refused but run on through the letters, while a negative one gives the
  // zero character, not '0'.
  EXPECT_EQ(DigitToHexChar(16), 'G');
  EXPECT_EQ(DigitToHexChar(-1), 0);
  // The glyph is the character code plus 247: 48 + 247 = 295, the same offset GlyphText takes off.
  EXPECT_EQ(HexCharToGlyph('0'), 295);
  EXPECT_EQ(HexCharToGlyph('F'), 317);
}

}  // namespace
}  // namespace qm::tests
