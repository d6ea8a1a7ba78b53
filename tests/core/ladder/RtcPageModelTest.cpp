/*
 * Checks the page model that edits one clock record: the tests type into its fields and read back
 * either the raw bytes or the text shown. Where a test needs a certain mode it is chosen before
 * typing, because a mode change rewrites the value bytes. EditField judges the form of a text, so
 * month 13 is accepted at first; ValidateElement tests the ranges afterwards and FailedField then
 * names the field to show.
 */
#include <core/ladder/RtcPageModel.h>

#include "PageModelFixture.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/ElementTypes.h>
#include <core/platform/Clock.h>
#include <core/platform/StringTable.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

using Field = RtcPageModel::Field;

// Stays free of ::testing::Test so that the plain tests can add Test and the table tests
// TestWithParam; otherwise those classes would hold that base twice.
class RtcPageFixture : public PageModelFixture<RtcPageModel> {
protected:
  RtcPageFixture() : PageModelFixture(ElemType::R) {}
  // Bytes 3 to 8, the six that a mode change rewrites; the end position 9 is exclusive.
  std::vector<int> Values() const { return {page->m_Table.begin() + 3, page->m_Table.begin() + 9}; }
};

class RtcPageModelTest : public RtcPageFixture, public ::testing::Test {};

TEST_F(RtcPageModelTest, ModeChangesRewriteTheValueBytes) {
  EXPECT_EQ(page->Mode(), 1);
  EXPECT_EQ(page->WeekdaySelection(0), 0);  // Sunday
  page->ChooseWeekday(0, 2);                // Tuesday
  ASSERT_TRUE(page->EditField(Field::HourOn, "8"));
  page->ChooseMode(4);
  // Mode 4 holds the two weekday bytes in the opposite order to mode 1: Tuesday is now in byte 4,
  // yet WeekdaySelection(0) still finds it. Hour 8 stays in byte 5.
  EXPECT_EQ(Values(), (std::vector<int>{7, 2, 0x08, 0, 0, 0}));
  EXPECT_EQ(page->WeekdaySelection(0), 2);
  page->ChooseMode(1);
  EXPECT_EQ(Values(), (std::vector<int>{2, 7, 0x08, 0, 0, 0}));
  page->ChooseMode(3);
  // Modes 3, 2 and 5 start from their own defaults: 01 for each date part, Sunday twice with zero
  // times, and all zeros. Nothing of the earlier weekday or hour is carried over.
  EXPECT_EQ(Values(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  page->ChooseMode(2);
  EXPECT_EQ(Values(), (std::vector<int>{7, 7, 0, 0, 0, 0}));
  page->ChooseMode(5);
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(page->m_Table[2], 0x50);
}

struct DateCase {
  const char* name;
  int mode;
  // Typed in this order after the mode is chosen. In mode 3 the hour and minute fields carry month
  // and day, so HourOn 02 with MinuteOn 29 is 29 February.
  std::vector<std::pair<Field, const char*>> typed;
  int message;  ///< 0: passes
  Field focus;
};

class RtcRangeTest : public RtcPageFixture, public ::testing::TestWithParam<DateCase> {};

TEST_P(RtcRangeTest, TheRangeTestNamesTheFieldToShow) {
  const DateCase& c = GetParam();
  page->ChooseMode(c.mode);
  for (const auto& [field, text] : c.typed) ASSERT_TRUE(page->EditField(field, text)) << c.name;
  const auto refusal = page->ValidateElement();
  ASSERT_EQ(refusal.has_value(), c.message != 0) << c.name;
  if (!refusal) return;
  EXPECT_EQ(refusal->text, LoadString(c.message)) << c.name;
  // With two bad fields the one tested first is named: hour 24 with second 60 gives HourOn, and
  // latitude 91 with offset 60 gives Offset.
  EXPECT_EQ(page->FailedField(), c.focus) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, RtcRangeTest, ::testing::Values(
    DateCase{"29 Feb of a leap year", 3, {{Field::YearOn, "24"}, {Field::HourOn, "02"}, {Field::MinuteOn, "29"}}, 0, Field::None},
    DateCase{"29 Feb otherwise",      3, {{Field::YearOn, "23"}, {Field::HourOn, "02"}, {Field::MinuteOn, "29"}}, 61533, Field::MinuteOn},
    DateCase{"30 Apr",                3, {{Field::HourOff, "04"}, {Field::MinuteOff, "30"}}, 0, Field::None},
    DateCase{"31 Apr",                3, {{Field::HourOff, "04"}, {Field::MinuteOff, "31"}}, 61533, Field::MinuteOff},
    DateCase{"year 00 is a leap year",3, {{Field::YearOff, "00"}, {Field::HourOff, "02"}, {Field::MinuteOff, "29"}}, 0, Field::None},
    DateCase{"month 13",              3, {{Field::HourOn, "13"}}, 61533, Field::HourOn},
    DateCase{"month 00",              3, {{Field::HourOff, "00"}}, 61533, Field::HourOff},
    DateCase{"day 00",                3, {{Field::MinuteOn, "00"}}, 61533, Field::MinuteOn},
    DateCase{"longitude 181",         5, {{Field::Longitude, "181"}}, 62469, Field::Longitude},
    DateCase{"longitude 180",         5, {{Field::Longitude, "180"}, {Field::Latitude, "90"}}, 0, Field::None},
    DateCase{"offset 60",             5, {{Field::Latitude, "91"}, {Field::Offset, "60"}}, 62469, Field::Offset},
    DateCase{"second 60",             4, {{Field::Second, "60"}}, 61534, Field::Second},
    DateCase{"hour 24 first",         4, {{Field::HourOn, "24"}, {Field::Second, "60"}}, 61534, Field::HourOn},
    DateCase{"23:59 to 00:00",        1, {{Field::HourOn, "23"}, {Field::MinuteOn, "59"}}, 0, Field::None},
    DateCase{"minute off 60",         2, {{Field::MinuteOff, "60"}}, 61534, Field::MinuteOff}
));
// clang-format on

TEST_F(RtcPageModelTest, FieldsAreStoredAsBcd) {
  page->ChooseMode(5);
  ASSERT_TRUE(page->EditField(Field::Longitude, "123"));
  // Three digits take two bytes: 123 puts 0x23 in byte 4 and the hundreds in byte 5.
  EXPECT_EQ(page->m_Table[4], 0x23);
  EXPECT_EQ(page->m_Table[5], 1);
  EXPECT_EQ(page->FieldText(Field::Longitude), "123");
  const std::vector<std::uint8_t> before = page->m_Table;
  EXPECT_FALSE(page->EditField(Field::Latitude, "1x"));
  EXPECT_FALSE(page->EditField(Field::Latitude, "123"));
  EXPECT_EQ(page->m_Table, before);
  page->SetChoice(RtcPageModel::Choice::EastWest, 1);
  page->SetChoice(RtcPageModel::Choice::OffsetDirection, 1);
  // Both choices share byte 3, one nibble each, so setting the second must keep the first.
  EXPECT_EQ(page->m_Table[3], 0x11);
  page->ChooseMode(3);
  ASSERT_TRUE(page->EditField(Field::MinuteOn, ""));
  page->LeaveField(Field::MinuteOn);
  EXPECT_EQ(page->m_Table[6], 1);  // day 00 becomes 01
  EXPECT_EQ(page->FieldText(Field::MinuteOn), "01");
}

struct ClockCase {
  int mode;
  bool linked;
  bool simulated;
  const char* edition;
  const char* text;
};

class RtcClockTest : public RtcPageFixture, public ::testing::TestWithParam<ClockCase> {};

TEST_P(RtcClockTest, TheCurrentValueComesFromTheRelayOrThePc) {
  const ClockCase& c = GetParam();
  page->ChooseMode(c.mode);
  p->m_bLinked = c.linked ? 1 : 0;
  p->m_bSimulating = c.simulated ? 1 : 0;
  page->m_strEdition = c.edition;
  const ModuleClock relay{24, 2, 29, 4, 13, 5, 9};
  // The weekday is the fourth value of the relay's clock but the last of the PC's, and the year is
  // 24 in one and 2025 in the other; the text shows two year digits for both.
  const LocalDateTime pc{2025, 12, 31, 23, 58, 7, 3};
  EXPECT_EQ(page->CurrentValueText(relay, pc), c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Clocks, RtcClockTest, ::testing::Values(
    ClockCase{1, false, false, "HALM", "23:58"},
    ClockCase{2, true,  false, "HALM", "13:05"},
    ClockCase{4, false, false, "HALM", "23:58:07"},
    ClockCase{4, true,  false, "HALM", "13:05:09"},
    ClockCase{3, false, false, "HALM", "25.12.31"},    // year first
    ClockCase{3, false, false, "UJD",  "31.12.25"},    // day first in one edition
    ClockCase{3, true,  false, "HALM", "25.12.31"},    // the date follows the relay only while it runs
    ClockCase{3, false, true,  "UJD",  "24.02.29"},
    ClockCase{5, true,  false, "HALM", ""}
));
// clang-format on

TEST_F(RtcPageModelTest, ThePreviousGenerationHasNoSunMode) {
  p->m_nGeneration = 1;
  EXPECT_EQ(page->ModeEntries(), 5);
  page->ChooseMode(5);
  // Mode 5 is not offered on generation 1, so choosing it is ignored and mode 1 stays.
  EXPECT_EQ(page->Mode(), 1);
}

}  // namespace
}  // namespace qm::tests
