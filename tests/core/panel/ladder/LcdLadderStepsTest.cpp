/*
 * Steps the contact letters, coil kinds, prefixes, number digits and parameter sources shown in an
 * LcdBuffer and checks what each key press leaves behind. A case writes an element into the buffer
 * as glyphs, applies one or more steps and reads the cells back as text, so the tables can hold
 * plain strings. The buffer carries all the state between steps. Which ring or range applies
 * depends on the generation flag, labelled QM3 when true and QM2 when false, and for coil kinds
 * also on the model code.
 */
#include "../LcdText.h"

#include <core/panel/LcdBuffer.h>
#include <core/panel/ladder/LcdLadderSteps.h>
#include <core/panel/ladder/ParamSourceCycle.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qm::tests {

namespace {

using namespace LcdLadderSteps;

constexpr int kCoil = 12;  // the coil group of line 0

// Touches only as many cells as the text has characters; the neighbours keep their glyphs.
void Write(LcdBuffer& lcd, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

std::string Read(const LcdBuffer& lcd, int cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += LcdChar(lcd.Get(cell + i));
  return text;
}

/// A coil on line 0: its prefix glyph, then letter and digits (a two-letter
/// kind gives its first letter as the prefix).
LcdBuffer Coil(std::string_view kind, std::string_view number) {
  // The number always lands in cells 14 and 15. LG fills 12 and 13, while Q goes to 13 behind a
  // normal prefix in 12.
  LcdBuffer lcd;
  if (kind.size() == 2) {
    Write(lcd, kCoil, kind);
  } else {
    lcd.Set(kCoil, kNormalPrefix);
    Write(lcd, kCoil + 1, kind);
  }
  Write(lcd, kCoil + 2, number);
  return lcd;
}

// The normal prefix is shown as ~ so that it cannot be confused with the first letter of a
// two-letter kind: ~Q01 against LG01.
std::string CoilText(const LcdBuffer& lcd) {
  const int prefix = lcd.Get(kCoil);
  std::string text = prefix == kNormalPrefix ? "~" : std::string(1, LcdChar(prefix));
  return text + Read(lcd, kCoil + 1, 3);
}

}  // namespace

TEST(LcdLadderStepsTest, testContactLettersWalkTheRingOfTheirGeneration) {
  struct Case {
    bool current;
    const char* from;
    bool up;
    const char* to;
  };
  // A new letter starts again at number 01, except D, which has no number and shows dashes. Lower
  // case stays lower case (x03 to i01). Below D comes K on the current generation but N on the
  // previous one. A letter off the ring stays, yet its number still goes back to 01.
  const Case cases[] = {
      {true, "T05", false, "D--"}, {true, "D--", false, "K01"}, {true, "I07", true, "X01"},
      {true, "x03", false, "i01"}, {false, "D--", false, "N01"}, {false, "N01", true, "D--"},
      {true, "X01", false, "I01"}, {true, "E05", false, "E01"},  // off the ring: the letter stays
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    Write(lcd, 4, c.from);
    StepContactLetter(lcd, 4, c.up, c.current);
    EXPECT_EQ(Read(lcd, 4, 3), c.to) << c.from << (c.up ? " Up" : " Down") << (c.current ? " QM3" : " QM2");
  }
}

TEST(LcdLadderStepsTest, testCoilKindsFollowTheRingAndTheModelBits) {
  struct Case {
    bool current;
    int modelCode;
    const char* kind;
    bool up;
    const char* shows;  // "~" the normal prefix
  };
  // The model code decides which kinds are passed over. With 0x24, S steps down through P and L to
  // H; with 0x00 it goes straight to H. Likewise LG is followed by MU with 0x20 and by DR with
  // 0x00. Each step sets the number to 01, even where the kind stays.
  const Case cases[] = {
      {true, 0x24, "S", false, "~P01"},  {true, 0x24, "P", false, "~L01"}, {true, 0x24, "L", false, "~H01"},
      {true, 0x00, "S", false, "~H01"},  {true, 0x20, "Q", false, "LG01"}, {true, 0x20, "LG", false, "MU01"},
      {true, 0x00, "LG", false, "DR01"}, {true, 0x00, "Y", false, "~Q01"}, {true, 0x00, "Q", true, "~Y01"},
      {false, 0x00, "Q", false, "~S01"}, {false, 0x00, "S", false, "DR01"}, {false, 0x00, "DR", true, "~S01"},
      {false, 0x00, "F", false, "~F01"},  // no F on the previous generation: it stays
  };
  for (const Case& c : cases) {
    LcdBuffer lcd = Coil(c.kind, "05");
    StepCoilKind(lcd, kCoil, c.up, {c.current, c.modelCode});
    EXPECT_EQ(CoilText(lcd), c.shows) << c.kind << (c.up ? " Up" : " Down") << " model " << c.modelCode;
  }
  // Down from H to G leaves the prefix cell as it is (here the set glyph).
  LcdBuffer lcd = Coil("H", "01");
  // Coil gives one-letter kinds the normal prefix, so a different one is set here. Otherwise a
  // prefix left alone would look the same as one reset to normal.
  lcd.Set(kCoil, kSetPrefix);
  StepCoilKind(lcd, kCoil, false, {true, 0});
  EXPECT_EQ(lcd.Get(kCoil), kSetPrefix);
  EXPECT_EQ(Read(lcd, kCoil + 1, 1), "G");
}

TEST(LcdLadderStepsTest, testCoilPrefixStepsByTheCoilsLetter) {
  // Q has a ring of four prefixes: three steps down lead from normal to pulse, and the fourth
  // returns to normal. One step up from normal reaches pulse directly.
  LcdBuffer q = Coil("Q", "01");
  StepCoilPrefix(q, kCoil, false);
  EXPECT_EQ(q.Get(kCoil), kSetPrefix);
  StepCoilPrefix(q, kCoil, false);
  StepCoilPrefix(q, kCoil, false);
  EXPECT_EQ(q.Get(kCoil), kPulsePrefix);
  StepCoilPrefix(q, kCoil, false);
  EXPECT_EQ(q.Get(kCoil), kNormalPrefix);
  StepCoilPrefix(q, kCoil, true);
  EXPECT_EQ(q.Get(kCoil), kPulsePrefix);

  // T knows only normal and pulse, so either direction switches between the two.
  LcdBuffer t = Coil("T", "05");
  StepCoilPrefix(t, kCoil, true);
  EXPECT_EQ(t.Get(kCoil), kPulsePrefix);
  StepCoilPrefix(t, kCoil, false);
  EXPECT_EQ(t.Get(kCoil), kNormalPrefix);

  // A C coil has no other prefix, and the step leaves it normal.
  LcdBuffer counter = Coil("C", "05");
  StepCoilPrefix(counter, kCoil, false);
  EXPECT_EQ(counter.Get(kCoil), kNormalPrefix);
}

TEST(LcdLadderStepsTest, testNumberDigitsStayInTheirLettersRange) {
  struct Case {
    bool current;
    const char* element;  // a contact at cell 4, or a coil ("~" a normal prefix) at 12
    int digit;            // 0 high, 1 low
    const char* keys;     // U Up, D Down
    const char* shows;
  };
  // Digits wrap within the range of their letter, and where 00 is not allowed the step passes over
  // it. I0C up on the low digit wraps after C and skips 0, giving I01; C10 up on the high digit
  // would give C00 and becomes C01. E0F may go on to E00. The dashes of a D contact are not digits
  // and stay.
  const Case cases[] = {
      {true, "C05", 0, "U", "C15"},    {true, "C05", 0, "UU", "C05"},  {true, "C05", 0, "D", "C15"},
      {true, "C10", 0, "U", "C01"},    {true, "C10", 0, "D", "C11"},   {true, "I0C", 1, "U", "I01"},
      {true, "I01", 1, "D", "I0C"},    {true, "M01", 0, "UUUUUUU", "M71"}, {true, "M01", 0, "UUUUUUUU", "M01"},
      {true, "M01", 0, "D", "M31"},    {false, "M01", 0, "D", "M31"},  {false, "M31", 0, "U", "M01"},
      {true, "C13", 1, "U", "C10"},    {true, "C10", 1, "D", "C1F"},   {true, "J01", 0, "D", "J31"},
      {true, "D--", 0, "U", "D--"},    {true, "D--", 1, "D", "D--"},   {true, "E0F", 1, "U", "E00"},
      {true, "~DR01", 0, "D", "DRF0"}, {true, "~DRF0", 0, "U", "DR01"}, {true, "~DRF1", 1, "D", "DRF0"},
      {true, "~DR15", 1, "U", "DR10"}, {true, "~M01", 0, "D", "M71"},  {false, "~M01", 0, "D", "M31"},
      {true, "~M31", 0, "U", "M01"},   {true, "~Y0C", 1, "U", "Y01"},  {true, "~P02", 0, "U", "P02"},
      {true, "~C01", 1, "D", "C0F"},   {true, "~C10", 1, "D", "C1F"},  {true, "~AR0F", 1, "U", "AR01"},
      // No coil shows 00, and MU numbers stay within 01..0F.
      {true, "~T0F", 1, "U", "T01"},   {true, "~MU05", 0, "D", "MU05"}, {true, "~MU0F", 1, "U", "MU01"},
      {true, "~MU01", 1, "D", "MU0F"},
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    std::string_view element = c.element;
    int cell = 0;
    int read = 0;
    // The ~ only marks a coil and is cut off before parsing, so the expected text has none. Four
    // remaining characters mean a two-letter kind: DR01 becomes DR and 01 and is read from cell
    // 12, while M01 is read from 13. The digit cell is 14 or 15 for both.
    if (element.front() == '~') {
      element.remove_prefix(1);
      lcd = element.size() == 4 ? Coil(element.substr(0, 2), element.substr(2)) : Coil(element.substr(0, 1), element.substr(1));
      cell = kCoil + 2 + c.digit;
      read = element.size() == 4 ? kCoil : kCoil + 1;
    } else {
      Write(lcd, 4, element);
      cell = 5 + c.digit;
      read = 4;
    }
    // All keys act on the same buffer, so a run of them can pass the end of the range: seven U
    // take M01 to M71 and the eighth wraps to M01.
    for (const char* key = c.keys; *key != '\0'; ++key) StepNumberDigit(lcd, cell, *key == 'U', c.current);
    EXPECT_EQ(Read(lcd, read, static_cast<int>(element.size())), c.shows)
        << c.element << " digit " << c.digit << " " << c.keys << (c.current ? " QM3" : " QM2");
  }
}

TEST(LcdLadderStepsTest, testParamSourceRingEndsByGeneration) {
  for (const bool current : {true, false}) {
    LcdBuffer lcd;
    Write(lcd, 20, "00000");
    std::vector<std::string> shown;
    std::vector<int> cursors;
    // Runs until the plain number returns. The longer ring needs 16 steps, so the limit of 17 is
    // enough and still ends the loop if the ring never closes.
    for (int i = 0; i < 17 && (shown.empty() || shown.back() != "00000"); ++i) {
      cursors.push_back(CycleParamSource(lcd, 20, 5, current));
      shown.push_back(Read(lcd, 20, 5));
    }
    // Both generations share these twelve sources in this order; the current one adds three before
    // the number comes back. One-letter sources have a leading space, which keeps every number in
    // the same two cells.
    std::vector<std::string> ring = {" V01 ", " A01 ", " T01 ", " C01 ", "AT01 ", "AQ01 ", "DR01 ",
                                     "AS01 ", "MD01 ", "PI01 ", "MX01 ", "AR01 "};
    if (current) ring.insert(ring.end(), {"NI01 ", "NQ01 ", " F01 "});
    ring.emplace_back("00000");
    EXPECT_EQ(shown, ring) << (current ? "QM3" : "QM2");
    // The field starts at cell 20, so 23 is the last digit of V01. Back on the plain number, the
    // cursor returns to the first cell.
    EXPECT_EQ(cursors.front(), 23);
    EXPECT_EQ(cursors.back(), 20);
  }
  LcdBuffer lcd;
  Write(lcd, 20, "MU01X");
  // Cell 25 lies just past the five-cell field, so the 7 shows whether the step writes too far.
  lcd.Set(25, CharToGlyph('7'));
  // MU is not on the ring, so there is no next source: the result is -1 instead of a cursor cell,
  // and the field is blanked.
  EXPECT_EQ(CycleParamSource(lcd, 20, 5, true), -1);
  EXPECT_EQ(Read(lcd, 20, 6), "     7");  // only the field's cells
}

}  // namespace qm::tests
