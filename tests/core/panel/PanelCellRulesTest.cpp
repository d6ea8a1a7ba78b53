#include "LcdText.h"

#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelValueRange.h>
#include <core/panel/CharToGlyph.h>

#include <gtest/gtest.h>

#include <string>

namespace qm::tests {

namespace {

using namespace PanelCellRules;

/// Writes text into a buffer line from a column.
void Write(LcdBuffer& lcd, int line, int column, std::string_view text) {
  // Only the cells under the text change; the rest of the line keeps what it had, which lets a
  // test build a line from separate pieces.
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Put(line, column + static_cast<int>(i), CharToGlyph(text[i]));
}

// Reads back through LcdChar, so an inverse digit comes out as "#" and cannot pass for a plain
// one.
std::string Text(const LcdBuffer& lcd, int line, int column, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += LcdChar(lcd.At(line, column + i));
  return text;
}

/// A signed-field layout [sign][d1..d5] from text such as "-32768" or " 65535".
std::array<int, 6> Field(std::string_view text) {
  std::array<int, 6> cells{};
  cells[0] = text[0] == '-' ? kFieldMinus : 279;
  for (std::size_t i = 1; i < 6; ++i) cells[i] = CharToGlyph(text[i]);
  return cells;
}

// The reverse of Field, except that a sign glyph other than the blank reads as "-".
std::string FieldText(const std::array<int, 6>& cells) {
  std::string text(1, cells[0] == 279 ? ' ' : '-');
  for (std::size_t i = 1; i < 6; ++i) text += LcdChar(cells[i]);
  return text;
}

}  // namespace

// --- calendar and clock steppers -------------------------------------------------------------

TEST(PanelCalendarTest, testLimitsAndWeekdaysOfTheWorkedExamples) {
  // Years count from 2000, and 2000 is a leap year, so February of year 0 ends on the 29th.
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(0, 2, 30), 29);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(23, 2, 29), 28);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(24, 4, 31), 30);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(24, 1, 35), 30);
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(24, 0, 17), 30);  // month never set
  EXPECT_EQ(PanelCalendar::LimitDayToMonth(24, 99, 17), 30);  // out of the table: as unset
  EXPECT_EQ(PanelCalendar::DayOfWeek(24, 1, 1), 1);
  // 1 March 2000 was a Wednesday, 3 when Sunday is 0.
  EXPECT_EQ(PanelCalendar::DayOfWeek(0, 3, 1), 3);
  EXPECT_EQ(PanelCalendar::DayOfWeek(26, 12, 15), 2);  // a Tuesday
  EXPECT_TRUE(PanelCalendar::IsLeapYear(0));
  // Year 100 is 2100, a century year not divisible by 400, so it has no leap day although 4
  // divides it.
  EXPECT_FALSE(PanelCalendar::IsLeapYear(100));
}

TEST(PanelCalendarTest, testWeekdayAbbreviationsPerLanguage) {
  struct Case {
    int language, first, second, weekday;
  };
  // Each row gives language, first glyph, second glyph and expected weekday. In language 1 the
  // first glyph 330 is shared, so the second decides: 332 gives Sunday and 312 Saturday. A second
  // glyph of 0 appears where the first letter is enough. Languages 0 and 11, outside the list of
  // ten, give 0.
  const Case cases[] = {{1, 330, 332, 0}, {1, 330, 312, 6}, {1, 330, 317, 0}, {7, 331, 319, 4}, {2, 324, 312, 2},
                        {3, 324, 300, 3}, {4, 318, 0, 4},    {4, 321, 0, 0},   {5, 315, 326, 4}, {6, 330, 318, 1},
                        {8, 327, 331, 5}, {9, 682, 681, 3},  {10, 314, 364, 5}, {10, 705, 0, 3}, {0, 317, 0, 0},
                        {11, 317, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PanelCalendar::WeekdayFromGlyphs(c.language, c.first, c.second), c.weekday)
        << "language " << c.language << " glyphs " << c.first << " " << c.second;
  }
}

TEST(PanelCalendarTest, testClockPageDayWrapsWithTheMonthAndTheWeekdayFollowsTheDate) {
  std::array<int, 64> cells{};
  PanelClockEdit edit{0, 9, 30, 2, 28};
  // The year is not part of the edit record: the stepper reads it from the digits in cells 20 and
  // 21. That is why the test moves to year 23 by changing a cell.
  cells[20] = 2;
  cells[21] = 4;  // year 24
  PanelCalendar::StepRtcDigit(edit, cells, 27, true);
  // Cell 27 is the day. In leap year 24 February goes 28, 29, 1; in year 23 it goes straight from
  // 28 to 1.
  EXPECT_EQ(edit.day, 29);
  PanelCalendar::StepRtcDigit(edit, cells, 27, true);
  EXPECT_EQ(edit.day, 1);
  cells[21] = 3;  // year 23
  edit.day = 28;
  PanelCalendar::StepRtcDigit(edit, cells, 27, true);
  EXPECT_EQ(edit.day, 1);
  edit.month = 4;
  PanelCalendar::StepRtcDigit(edit, cells, 27, false);
  // Down from day 1 wraps to the last day of the same month, April's 30th, and the month does not
  // change.
  EXPECT_EQ(edit.day, 30);
  // Stepping the weekday itself leaves the weekday of the date.
  const int weekday = edit.weekday;
  PanelCalendar::StepRtcDigit(edit, cells, 37, true);
  EXPECT_EQ(edit.weekday, weekday);
  // 30 April 2023 is a Sunday, so the weekday is 0 and the press on its own cell changes nothing.
  EXPECT_EQ(weekday, PanelCalendar::DayOfWeek(23, 4, 30));
}

TEST(PanelCalendarTest, testRuleFieldsWrapBothWays) {
  std::array<int, 64> cells{};
  // Either digit pair is stepped as one number and written back as two digit values, not glyphs:
  // hour 00 down gives 2 and 3.
  PanelCalendar::StepClockRuleField(cells, 31, false);  // hour 00 down
  EXPECT_EQ(10 * cells[30] + cells[31], 23);
  PanelCalendar::StepClockRuleField(cells, 42, false);  // month 00 (below range) down
  EXPECT_EQ(10 * cells[41] + cells[42], 12);
  PanelCalendar::StepClockRuleField(cells, 42, true);
  EXPECT_EQ(10 * cells[41] + cells[42], 1);
}

// --- 18.101: analog output and HMI fields ----------------------------------------------------

TEST(PanelCellRulesTest, testAnalogOutputDigitsStayWithinTheOutputsLimit) {
  struct Case {
    const char* shown;  // columns 6..10
    int column;
    bool up;
    int mode;
    const char* result;
  };
  // Modes 1 and 3 allow up to 20.00, modes 0 and 2 up to 10.00. With mode 1, down on the tens of
  // 00.50 tries 20.50, which is too high, and settles on 10.50. With mode 0, up on the tens of
  // 09.99 would give 19.99, so the value stays.
  const Case cases[] = {
      {"09.99", 6, true, 0, "09.99"},  {"00.00", 6, true, 0, "10.00"}, {"00.00", 6, false, 3, "20.00"},
      {"00.50", 6, false, 1, "10.50"}, {"05.55", 10, true, 0, "05.56"}, {"05.55", 9, true, 0, "05.65"},
      {"10.00", 10, true, 0, "10.00"}, {"00.00", 6, false, 2, "10.00"},
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    Write(lcd, 1, 1, "AQ01");
    Write(lcd, 1, 6, c.shown);
    StepAnalogOutputValue(lcd, 16 + c.column, c.up, true, [&](int) { return c.mode; });
    EXPECT_EQ(Text(lcd, 1, 6, 5), c.result) << c.shown << " column " << c.column;
  }
  // An output number outside 1..4 takes the 10.00 limit.
  LcdBuffer lcd;
  // The output number is read from the name on the line. Mode 1 would allow 20.00, so the 10.00
  // below shows that the mode is not applied to AQ09.
  Write(lcd, 1, 1, "AQ09");
  Write(lcd, 1, 6, "00.00");
  StepAnalogOutputValue(lcd, 22, false, true, [](int) { return 1; });
  EXPECT_EQ(Text(lcd, 1, 6, 5), "10.00");
}

TEST(PanelCellRulesTest, testHmiFieldsToggleWordsAndStepClockValues) {
  std::array<int, 64> edit{};
  PanelClockEdit clock{};
  HmiFieldWork work;
  std::array<std::uint8_t, 16> record{};
  HmiFieldPlace place;
  place.lineRecord = record;
  LcdBuffer lcd;
  Write(lcd, 0, 6, "ON ");
  // Down toggles the word just as a second press does, and fieldOn follows the word shown.
  EditHmiPageField(lcd, 6, false, place, clock, work, edit);
  EXPECT_EQ(Text(lcd, 0, 6, 3), "OFF");
  EXPECT_EQ(work.fieldOn, 0);
  EditHmiPageField(lcd, 6, false, place, clock, work, edit);
  EXPECT_EQ(Text(lcd, 0, 6, 3), "ON ");
  EXPECT_EQ(work.fieldOn, 1);

  // A clock field in mode 3, selector '2': month at column 6, day at column 9.
  record = {240, 'R', '0', '1', 0, '2'};
  place.clockMode = 3;
  clock.month = 2;
  clock.day = 29;
  // Unlike the clock page, where the day wraps to 1, a day past the end of the month is refused
  // here.
  EditHmiPageField(lcd, 16 + 9, true, place, clock, work, edit);
  EXPECT_EQ(clock.day, 29);  // 30 is beyond February of year 0
  EXPECT_EQ(Text(lcd, 1, 8, 2), "29");
  EditHmiPageField(lcd, 16 + 6, false, place, clock, work, edit);
  EXPECT_EQ(clock.month, 1);
  EXPECT_EQ(Text(lcd, 1, 5, 2), "01");
}

// --- 18.102: data register value field ------------------------------------------------------------

TEST(PanelCellRulesTest, testRegisterFieldDigitsKeepTheRegisterRange) {
  struct Case {
    const char* shown;  // columns 6..11: sign and five digits
    int column;
    bool up;
    bool isSigned;
    const char* result;
  };
  // Down on the tens of 65505 goes to 9, but 65595 is too high, so the digit falls on to 3 and
  // gives 65535. Up on the last digit of 65535 finds 6 to 9 too high and wraps to 0. On the sign
  // cell, plus to minus also zeroes the digits, minus to plus keeps them, and an unsigned register
  // ignores the press.
  const Case cases[] = {
      {" 65505", 10, false, false, " 65535"}, {" 60000", 8, false, false, " 65000"},
      {"-32760", 11, false, true, "-32768"},  {" 32760", 11, false, true, " 32767"},
      {" 65535", 11, true, false, " 65530"},  {" 12345", 6, true, true, "-00000"},
      {"-12345", 6, true, true, " 12345"},    {"-12345", 6, false, true, " 12345"},
      {" 12345", 6, true, false, " 12345"},
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    Write(lcd, 2, 1, "DR01=");
    std::string text = c.shown;
    // The minus is put as glyph 292 directly, the code the check below looks for as well.
    if (text[0] == '-') lcd.Put(2, 6, 292);
    Write(lcd, 2, 7, text.substr(1));
    StepHmiRegisterField(lcd, 32 + c.column, c.up, c.isSigned, true);
    const std::string sign = lcd.At(2, 6) == 292 ? "-" : " ";
    EXPECT_EQ(sign + Text(lcd, 2, 7, 5), c.result) << c.shown << " column " << c.column;
  }
}

// --- 18.105: parameter value editors -----------------------------------------------------------------

TEST(PanelCellRulesTest, testReferenceNumbersStepWithinTheirKinds) {
  struct Case {
    const char* name;  // four cells from column 4 (a multiple of 4) unless at 5
    int first;
    int cursorColumn;
    bool up;
    bool currentGeneration;
    const char* result;
  };
  // Numbers are hexadecimal for T, M and DR, and a step may alter the other digit to stay in
  // range. DRE5 up on the high digit would be DRF5, past the last register, so it becomes DRF0;
  // from there up gives DR01 because there is no DR00. M05 down reaches M75 or M35 depending on
  // the generation flag. CV08 wraps to CV01 at column 5 but goes on to CV09 at column 4.
  const Case cases[] = {
      {" T1F", 4, 7, true, true, " T10"},   {" T10", 4, 7, false, true, " T1F"},  {" T15", 4, 6, true, true, " T05"},
      {" T05", 4, 6, false, true, " T15"},  {" M30", 4, 6, true, true, " M10"},   {" M05", 4, 6, false, true, " M75"},
      {" M05", 4, 6, false, false, " M35"}, {"DRE5", 4, 6, true, true, "DRF0"},   {"DRF0", 4, 6, true, true, "DR01"},
      {"DR0A", 4, 6, false, true, "DRF0"},  {"DR10", 4, 6, false, true, "DR01"},  {"DRF0", 4, 7, true, true, "DRF0"},
      {"DRF0", 4, 7, false, true, "DRF0"},  {"AT04", 4, 7, true, true, "AT01"},   {"AT01", 4, 7, false, true, "AT04"},
      {"KK90", 4, 6, true, true, "KK10"},   {"KK95", 4, 6, true, true, "KK05"},   {"KK01", 4, 7, false, true, "KK00"},
      {"CV08", 5, 8, true, true, "CV01"},   {"CV08", 4, 7, true, true, "CV09"},
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    Write(lcd, 0, c.first, c.name);
    StepReferenceNumber(lcd, c.cursorColumn, c.up, c.currentGeneration);
    EXPECT_EQ(Text(lcd, 0, c.first, 4), c.result) << c.name << " at column " << c.cursorColumn << (c.up ? " up" : " down");
  }
}

TEST(PanelCellRulesTest, testBlockNameNumbersWrapAndOtherKindsKeepTheirs) {
  struct Case {
    const char* name;  // cells 44..47 of the page
    int item;
    int cursor;
    bool up;
    const char* result;
  };
  // Here the number steps as a whole and wraps at the limits of its kind: MU0F and DRF0 go up to
  // 01, and T01 goes down to T1F.
  const Case cases[] = {
      {"MU0F", 2, 45, true, "MU01"}, {"DRF0", 2, 45, true, "DR01"}, {" T01", 2, 45, false, " T1F"},
      {" T01", 3, 45, false, " T01"},  // item 3 steps only at cell 13
      {" P02", 2, 45, true, " P01"},  {" Q05", 2, 45, true, " Q05"},  // no block screen shows Q: kept
      {"AT03", 2, 45, true, "AT03"}, {" M7F", 2, 45, true, " M7F"},
  };
  for (const Case& c : cases) {
    LcdBuffer lcd;
    Write(lcd, 2, 12, c.name);
    StepOperandNameCell(lcd, c.cursor, c.item, c.up);
    EXPECT_EQ(Text(lcd, 2, 12, 4), c.result) << c.name;
  }
}

TEST(PanelCellRulesTest, testSnapFindsTheNearestEditableCellAndGivesUpAfterSixteenSteps) {
  LcdBuffer lcd;
  Write(lcd, 1, 1, "T01");
  // From the left half the search runs right, here from column 0 to the T at column 1.
  EXPECT_EQ(SnapCursorToEditableCell(lcd, 16), 17);
  Write(lcd, 1, 8, "5.");
  // From the right half it runs left: column 12 passes the point at column 9 and stops on the
  // digit at column 8.
  EXPECT_EQ(SnapCursorToEditableCell(lcd, 16 + 12), 16 + 8);
  EXPECT_EQ(SnapCursorToEditableCell(lcd, 16 + 1), 17);  // already on one
  // A blank line would swing between columns 7 and 8: the cursor stays.
  EXPECT_EQ(SnapCursorToEditableCell(lcd, 48 + 3), 48 + 3);
  EXPECT_EQ(SnapCursorToEditableCell(lcd, 64 + 13), 64 + 13);  // a block name cell
}

TEST(PanelCellRulesTest, testSignedFiveDigitsStayWithinTheirRange) {
  struct Case {
    const char* field;
    int index;
    bool up;
    FiveDigitRange range;
    const char* result;
  };
  // The index counts from the sign cell, so 1 is the ten-thousands digit and 5 the units. Down on
  // the first digit of 09999 tries 9, 8, 7 and 6, all above 65535, and stops at 59999. For -32768
  // up, 9 would give -32769, so the units wrap to 0. The sign changes only when the range reaches
  // below zero.
  const Case cases[] = {
      {" 65535", 5, true, {0, 65535}, " 65530"},       {" 05535", 1, false, {0, 65535}, " 65535"},
      {" 09999", 1, false, {0, 65535}, " 59999"},      {"-32768", 5, true, {-32768, 32767}, "-32760"},
      {" 00000", 0, true, {-32768, 32767}, "-00000"},  {" 00000", 0, true, {0, 65535}, " 00000"},
      {" 00000", 5, false, {1, 10000}, " 00009"},
      // No digit brings 90000 within 0..1000: the digit stays.
      {" 90000", 5, false, {0, 1000}, " 90000"},
  };
  for (const Case& c : cases) {
    std::array<int, 6> cells = Field(c.field);
    StepSignedFiveDigits(cells, c.index, c.up, c.range);
    EXPECT_EQ(FieldText(cells), c.result) << c.field << " index " << c.index;
  }
}

TEST(PanelCellRulesTest, testRampRangesReadThePageShown) {
  LcdBuffer lcd;
  // FUN.BLOCK shows the ramp from cell 0 while the menu's window was scrolled.
  Write(lcd, 0, 2, "1");
  Write(lcd, 2, 13, "R01");
  Write(lcd, 3, 15, "2");
  FiveDigitPlace place{true, 2, 0, 20, false};
  EXPECT_EQ(FiveDigitRangeAt(lcd, place).low, 1);
  EXPECT_EQ(FiveDigitRangeAt(lcd, place).high, 10000);
  place.cursorCell = 40;
  EXPECT_EQ(FiveDigitRangeAt(lcd, place).high, 1000);
  // Without the two-page block the glyphs of the ramp no longer matter, and the signed flag alone
  // gives the 16-bit lower limit.
  place.twoPageBlock = false;
  place.signedRange = true;
  EXPECT_EQ(FiveDigitRangeAt(lcd, place).low, -32768);
}

TEST(PanelCellRulesTest, testSignedFieldsAreTakenWithinTheirRangeOrAsOperands) {
  const FiveDigitRange range{-1000, 2000};
  struct Case {
    const char* shown;
    bool taken;
  };
  // clang-format off
  const Case cases[] = {
      {" 02000", true},  {" 02001", false}, {"-01000", true}, {"-01001", false},
      {"-00000", true},  {" 00000", true},  // zero: a new block's value
      {" T01  ", true},  {"-AR0A ", true},  // an operand is stored by its name
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(TakesSignedGlyphs(range, Field(c.shown)), c.taken) << c.shown;
}

}  // namespace qm::tests
