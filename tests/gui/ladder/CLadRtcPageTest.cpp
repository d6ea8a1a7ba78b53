/*
 * Follows a date window on the RTC page from typing to the stored record. The fields take an
 * impossible date without a refusal; Ok then checks it, and a refusal leaves the program untouched
 * until the value is corrected and Ok is pressed again.
 */
#include <gui/ladder/CLadRtcPage.h>

#include "InstructionPageKit.h"

#include <core/model/ElementTypes.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CMaskEdit.h>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

using Field = RtcPageModel::Field;

TEST(CLadRtcPageTest, ADateWindowIsCheckedAtOkAndWrittenAsBcd) {
  InstructionPageKit kit;
  CLadRtcPage* page = kit.Open<CLadRtcPage>(ElemType::R, 'R', 3);
  ASSERT_NE(page, nullptr);
  const auto fresh = kit.program.m_rtcParams.bytes;
  EXPECT_EQ(page->m_cbxWeekday[0]->currentIndex(), 0);  // a fresh element: Sunday to Sunday
  EXPECT_EQ(page->FieldEdit(Field::HourOn)->text(), "00");

  Choose(*page->m_cbxMode, 3);
  EXPECT_TRUE(page->FieldEdit(Field::YearOn)->isVisible());
  EXPECT_FALSE(page->m_cbxWeekday[0]->isVisible());
  // In this mode the Hour fields hold months and the Minute fields days, hence 01 here: no month
  // has a day 00.
  EXPECT_EQ(page->FieldEdit(Field::MinuteOff)->text(), "01");
  TypeOver(*page->FieldEdit(Field::YearOn), "24");
  TypeOver(*page->FieldEdit(Field::HourOn), "02");  // month On
  TypeOver(*page->FieldEdit(Field::MinuteOn), "30");
  TypeOver(*page->FieldEdit(Field::YearOff), "25");
  TypeOver(*page->FieldEdit(Field::HourOff), "12");
  TypeOver(*page->FieldEdit(Field::MinuteOff), "31");

  // 30 February fails; the day takes the focus and nothing reaches the program.
  EXPECT_FALSE(kit.Ok());
  ASSERT_EQ(kit.refusals.size(), 1u);
  EXPECT_EQ(kit.refusals[0], LoadString(61533));
  EXPECT_EQ(kit.dialog.focusWidget(), page->FieldEdit(Field::MinuteOn));
  EXPECT_EQ(page->FieldEdit(Field::MinuteOn)->selectedText(), "30");
  EXPECT_EQ(kit.program.m_rtcParams.bytes, fresh);

  TypeOver(*page->FieldEdit(Field::MinuteOn), "29");  // 2024 is a leap year
  ASSERT_TRUE(kit.Ok());
  // Mode 3 is the high digit of 0x30; then come both years, month and day On (02 29), and month
  // and day Off (12 31).
  EXPECT_EQ(InstructionPageKit::Record(kit.program.m_rtcParams.bytes, 10, 2),
            (std::vector<std::uint8_t>{0, 0x83, 0x30, 0x24, 0x25, 0x02, 0x29, 0x12, 0x31, 0}));
}

}  // namespace
}  // namespace qm::gui::tests
