#include <core/ui/BehaviourEdit.h>
#include <core/ui/CDateTimeBehaviour.h>

#include <support/EditScript.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

using DateEdit = BehaviourEdit<CDateTimeBehaviour>;

CivilDate fixedToday() {
  return {2024, 5, 17};
}

struct CDateTimeBehaviourFixture : ::testing::Test {
  DateEdit edit{EditRouting{}, EditLocale::usDefaults(), fixedToday};
  CDateTimeBehaviour& date = edit.behaviour();
};

class CDateTimeBehaviourTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(CDateTimeBehaviourTest, typesDatesMonthFirst) {
  DateEdit edit(EditRouting{}, EditLocale::usDefaults(), fixedToday);
  expectEditCase(edit, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CDateTimeBehaviourTest, ::testing::Values(
  // After 1 the highest second month digit is 2.
  EditCase{"",           0, 0, "13",         "1",          1, 1},
  EditCase{"",           0, 0, "12",         "12",         2, 2},
  // February allows 0 to 2 as first day digit.
  EditCase{"",           0, 0, "02/3",       "02/",        3, 3},
  EditCase{"",           0, 0, "02/2",       "02/2",       4, 4},
  // A digit at a separator position puts the separator there.
  EditCase{"12",         2, 2, "1",          "12/1",       4, 4},
  EditCase{"12/31",      5, 5, "2",          "12/31/2",    7, 7},
  EditCase{"12/31",      5, 5, "0",          "12/31",      5, 5},
  // A complete year brings the day into the month.
  EditCase{"02/29/200",  9, 9, "1",          "02/28/2001", 10, 10},
  // Up and Down step the field under the caret and repair the day.
  EditCase{"01/31/2000", 0, 0, "{Up}",       "02/29/2000", 0, 0},
  EditCase{"02/29/2000", 7, 7, "{Up}",       "02/28/2001", 7, 7},
  EditCase{"02/29/2000", 4, 4, "{Down}",     "02/28/2000", 4, 4},
  EditCase{"12/31/9999", 7, 7, "{Up}",       "12/31/9999", 7, 7},
  EditCase{"01/01/1900", 1, 1, "{Down}",     "01/01/1900", 1, 1},
  // A first digit that makes the field impossible resets its second digit.
  EditCase{"09/30/2001", 0, 0, "1",          "10/30/2001", 1, 2},
  EditCase{"03/31/2001", 1, 1, "4",          "04/30/2001", 3, 5},
  // A year digit that leaves the range completes the year with the lowest digits.
  EditCase{"05/17/2024", 6, 6, "1",          "05/17/1900", 7, 10},
  // Backspace inside the text only moves the caret; Delete works at the end only.
  EditCase{"01/31/2000", 5, 5, "\b",         "01/31/2000", 4, 4},
  EditCase{"01/31/2000", 10, 10, "\b",       "01/31/200",  9, 9},
  EditCase{"01/31/2000", 3, 3, "{Del}",      "01/31/2000", 3, 3},
  // A paste that is no date leaves the field as it was.
  EditCase{"",           0, 0, "{Paste:hello}",      "",           0, 0},
  EditCase{"01/3",       4, 4, "{Paste:x}",          "01/3",       4, 4},
  EditCase{"",           0, 0, "{Paste:07/04/1976}", "07/04/1976", 10, 10}));
// clang-format on

TEST_F(CDateTimeBehaviourFixture, validTextFillsTodayAndClampsIntoTheRange) {
  edit.SetText("00/00/0000");
  EXPECT_EQ(edit.GetText(), "05/17/2024");
  edit.SetText("13/45/2000");
  EXPECT_EQ(edit.GetText(), "12/31/2000");
  date.SetRange({2000, 3, 15}, {2010, 6, 30});
  edit.SetText("01/01/1999");
  EXPECT_EQ(edit.GetText(), "03/15/2000");
  edit.SetText("07/31/2011");
  EXPECT_EQ(edit.GetText(), "06/30/2010");
  EXPECT_EQ(date.RangeMessage(), "Please specify a date between 03/15/2000 and 06/30/2010.");
  edit.SetText("");
  EXPECT_EQ(edit.GetText(), "");
}

TEST_F(CDateTimeBehaviourFixture, rangeLimitsTheDigits) {
  date.SetRange({2000, 3, 15}, {2010, 6, 30});
  // In 2000 the months start at March ...
  setEditState(edit, "01/20/2000", 1, 1);
  runEditScript(edit, "2");
  EXPECT_EQ(edit.GetText(), "01/20/2000");
  runEditScript(edit, "4");
  EXPECT_EQ(edit.GetText(), "04/20/2000");
  // ... and in March 2000 the days at the 15th.
  setEditState(edit, "03/01/2000", 3, 3);
  runEditScript(edit, "0");
  EXPECT_EQ(edit.GetText(), "03/01/2000");
  runEditScript(edit, "1");
  EXPECT_EQ(edit.GetText(), "03/15/2000");
  EXPECT_EQ(edit.selStart(), 4);
  EXPECT_EQ(edit.selEnd(), 5);
  // Years run from 2000 to 2010: 2, 0, then 0 or 1.
  setEditState(edit, "06/30/", 6, 6);
  runEditScript(edit, "2020");
  EXPECT_EQ(edit.GetText(), "06/30/200");
  EXPECT_FALSE(date.IsDateValid());
  runEditScript(edit, "5");
  EXPECT_TRUE(date.IsDateValid());
}

TEST(CDateTimeBehaviourLocale, readsSeparatorAndOrderFromTheLocale) {
  EditLocale locale = EditLocale::usDefaults();
  locale.dateSeparator = ".";
  locale.shortDateFormat = "dd.MM.yyyy";
  DateEdit edit(EditRouting{}, locale, fixedToday);
  EXPECT_TRUE(edit.behaviour().IsDayFirst());
  EXPECT_EQ(edit.behaviour().GetSeparator(), '.');
  runEditScript(edit, "31.02.2001");
  EXPECT_EQ(edit.GetText(), "28.02.2001");
  locale.shortDateFormat = "yyyy-MM-dd";
  DateEdit isoLike(EditRouting{}, locale, fixedToday);
  EXPECT_FALSE(isoLike.behaviour().IsDayFirst());
}

TEST(CDateTimeBehaviourCalendar, knowsLeapYearsAndMonthLengths) {
  EXPECT_TRUE(CDateTimeBehaviour::IsLeapYear(2000));
  EXPECT_FALSE(CDateTimeBehaviour::IsLeapYear(1900));
  EXPECT_TRUE(CDateTimeBehaviour::IsLeapYear(2024));
  EXPECT_EQ(CDateTimeBehaviour::DaysInMonth(2, 2023), 28);
  EXPECT_EQ(CDateTimeBehaviour::DaysInMonth(4, 2023), 30);
  EXPECT_EQ(CDateTimeBehaviour::DaysInMonth(12, 2023), 31);
}

}  // namespace
}  // namespace qm::tests
