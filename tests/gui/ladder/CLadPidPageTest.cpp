/*
 * Checks one full edit of the PID page, from its fields to the 30-byte record that OK stores. The
 * expected record is a copy of the stored one with only the edited bytes replaced, so changes
 * elsewhere fail as well. Row r takes three bytes from 3 + 3 * r.
 */
#include <gui/ladder/CLadPidPage.h>

#include "InstructionPageKit.h"

#include <core/model/ElementTypes.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/COperandCombo.h>

#include <gtest/gtest.h>

namespace qm::gui::tests {
namespace {

TEST(CLadPidPageTest, ValuesSourcesErrorCoilAndDirectionAreWrittenIntoTheRecord) {
  InstructionPageKit kit("BRAVEN");
  CLadPidPage* page = kit.Open<CLadPidPage>(ElemType::PI, 'I', 2);
  ASSERT_NE(page, nullptr);
  std::vector<std::uint8_t> expected = InstructionPageKit::Record(kit.program.m_pidParams.bytes, 30, 1);

  TypeOver(*page->m_rows[0]->m_edtValue, "-1234");  // SV
  TypeOver(*page->m_rows[2]->m_edtValue, "0");      // Ts 0 counts as 1
  Choose(*page->m_rows[3]->m_cbxType, 3);           // Kp from T
  EXPECT_FALSE(page->m_rows[3]->m_edtValue->isVisible());
  EXPECT_TRUE(page->m_rows[3]->m_edtSource->isVisible());
  TypeOver(*page->m_rows[3]->m_edtSource, "1F");
  // Home followed by one key overwrites only the first digit, turning 1F into 2F.
  QTest::keyClick(page->m_rows[3]->m_edtSource, Qt::Key_Home);
  QTest::keyClicks(page->m_rows[3]->m_edtSource, "2");  // T2F does not exist: kept for OK to refuse
  EXPECT_EQ(page->m_rows[3]->m_edtSource->text(), "2F");
  TypeOver(*page->m_rows[3]->m_edtSource, "1F");
  Choose(*page->m_cbxErrorKind, 1);                 // M
  TypeOver(*page->m_edtErrorNumber, "7F");
  ASSERT_TRUE(page->m_cbxDirection->isVisible());
  Choose(*page->m_cbxDirection, 1);

  ASSERT_TRUE(kit.Ok());
  // The direction is the whole byte.
  expected[2] = 0x01;
  // -1234 is stored as 10 12 34, with the sign as first digit. Row 2 starts at byte 9 and holds 1
  // although 0 was typed. Row 3 starts at byte 12 and holds T1F as 40 1F 00.
  for (const auto& [at, value] : {std::pair{3, 0x10}, {4, 0x12}, {5, 0x34}, {9, 0}, {10, 0}, {11, 1},
                                 {12, 0x40}, {13, 0x1F}, {14, 0}, {21, 1}, {22, 0x7F}}) {
    expected[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  }
  EXPECT_EQ(InstructionPageKit::Record(kit.program.m_pidParams.bytes, 30, 1), expected);
}

}  // namespace
}  // namespace qm::gui::tests
