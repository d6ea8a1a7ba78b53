/*
 * Checks the PID page on the second element of its table. Records are 30 bytes long, so PI02
 * starts at byte 30, with the format and direction in its byte 2, six three-byte rows from byte 3
 * and the error coil in bytes 21 and 22. Edits go through the page, and the tests read the result
 * straight from its table. Live texts come from the program's run state and depend on its run
 * flags.
 */
#include <core/ladder/PidPageModel.h>

#include "PageModelFixture.h"

#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

/// PI02 shown.
class PidPageFixture : public PageModelFixture<PidPageModel> {
protected:
  // Elements count from 0, so 1 is PI02. The fixture itself is no gtest class, which lets it be
  // combined with either Test or TestWithParam.
  PidPageFixture() : PageModelFixture(ElemType::PI, 1) {}
  PresetBytes Row(int row) const {
    // Skips the first record and the three bytes before the rows: row 3 starts at 30 + 3 + 9 = 42.
    const auto at = static_cast<std::size_t>(30 + 3 + 3 * row);
    return {page->m_Table[at], page->m_Table[at + 1], page->m_Table[at + 2]};
  }
};

struct ValueCase {
  int row;
  const char* typed;
  bool accepted;
  PresetBytes bytes;  ///< the row afterwards
};

class PidValueTest : public PidPageFixture, public ::testing::TestWithParam<ValueCase> {};

TEST_P(PidValueTest, ConstantsAreStoredWithTheirSign) {
  const ValueCase& c = GetParam();
  // Each case starts from a fresh page, so a refused edit must leave the row's initial bytes: 0
  // for row 0, but 1 for rows 4 and 5. A lone minus counts as 0, and the point in 327.67 is
  // dropped, leaving the digits 32767.
  EXPECT_EQ(page->EditValue(c.row, "00007", c.typed).accepted, c.accepted) << c.typed;
  EXPECT_EQ(Row(c.row), c.bytes) << c.typed;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SvAndSettings, PidValueTest, ::testing::Values(
    ValueCase{0, "-32768", true,  {0x13, 0x27, 0x68}},
    ValueCase{0, "32767",  true,  {0x03, 0x27, 0x67}},
    ValueCase{1, "-5",     true,  {0x10, 0x00, 0x05}},
    ValueCase{0, "-32769", false, {0x00, 0x00, 0x00}},
    ValueCase{1, "-",      true,  {0x00, 0x00, 0x00}},
    ValueCase{2, "0",      true,  {0x00, 0x00, 0x01}},    // Ts 0 counts as 1
    ValueCase{3, "327.67", true,  {0x03, 0x27, 0x67}},
    ValueCase{4, "40000",  false, {0x00, 0x00, 0x01}},
    ValueCase{5, "12a",    false, {0x00, 0x00, 0x01}}
));
// clang-format on

class PidPageModelTest : public PidPageFixture, public ::testing::Test {};

TEST_F(PidPageModelTest, ARefusedSignedValueShowsTheStoredOne) {
  ASSERT_TRUE(page->EditValue(0, "", "-12").accepted);
  const HexNumberField::Edit refused = page->EditValue(0, "-12", "-40000");
  EXPECT_FALSE(refused.accepted);
  // The text is rebuilt from the stored bytes with five digits, not copied from the old text
  // passed in.
  EXPECT_EQ(refused.text, "-00012");
}

TEST_F(PidPageModelTest, SourcesUseTheNewerEncoding) {
  page->ChooseItem(3, 3);  // Kp from T
  EXPECT_EQ(Row(3), (PresetBytes{0x40, 0x01, 0x00}));
  EXPECT_TRUE(page->EditSource(3, "01", "1F", 2).accepted);
  EXPECT_EQ(Row(3), (PresetBytes{0x40, 0x1F, 0x00}));
  EXPECT_FALSE(page->EditSource(3, "1F", "20", 2).accepted);
  page->ChooseItem(4, 15);  // Ti from F
  EXPECT_EQ(Row(4), (PresetBytes{0xF1, 0x01, 0x00}));
  page->ChooseItem(4, 0);
  // Ti is 1 in a fresh record, but returning from a reference to a constant writes 0.
  EXPECT_EQ(Row(4), (PresetBytes{0x00, 0x00, 0x00}));
  // The channel counts from 0, so 2 means AQ03.
  page->ChooseHint(1, {false, true, 2, 1, 2});  // PV from AQ03
  EXPECT_EQ(Row(1), (PresetBytes{0x70, 0x03, 0x00}));
  EXPECT_EQ(page->Row(1).sourceText, "03");
}

TEST_F(PidPageModelTest, TheDirectionIsTheWholeByteTheFormatItsLowNibble) {
  page->ChooseFormat(3);
  EXPECT_EQ(page->m_Table[32], 0x13);  // the high nibble stays
  EXPECT_EQ(page->Direction(), 0);     // a low nibble that is no direction shows "0:Positive"
  // This overwrites the whole byte, so the format 3 chosen above is lost with it.
  page->ChooseDirection(1);
  EXPECT_EQ(page->m_Table[32], 0x01);
  EXPECT_EQ(page->Direction(), 1);
  page->ChooseDirection(0);
  EXPECT_EQ(page->m_Table[32], 0x00);
  EXPECT_EQ(page->Direction(), 0);
  page->m_Table[32] = 0x11;  // as a read brings a negative PID back
  EXPECT_EQ(page->Direction(), 1);
  page->m_strEdition = "BRAVEN";
  EXPECT_TRUE(page->OffersDirection());
  page->m_strEdition = "DAV";
  EXPECT_FALSE(page->OffersDirection());
}

TEST_F(PidPageModelTest, LiveValuesKeepAPlaceForTheSign) {
  // The first index is the element, 1 for PI02. The output is at 0 and row r at 3 + r, so row 5
  // reads place 8.
  p->m_runState.aPI[1][0] = 42;
  p->m_runState.aPI[1][3] = -5;  // SV
  p->m_runState.aPI[1][8] = 7;   // Td
  EXPECT_EQ(page->LiveOutputText(), "");
  p->m_bMonitoring = 1;
  EXPECT_EQ(page->LiveOutputText(), " 00042");
  EXPECT_EQ(page->LiveValueText(0), "-00005");
  EXPECT_EQ(page->LiveValueText(5), " 00007");
}

TEST_F(PidPageModelTest, TheErrorCoilRangeFollowsTheGeneration) {
  page->ChooseErrorKind(1);
  EXPECT_EQ(page->m_Table[51], 1);
  EXPECT_EQ(page->m_Table[52], 1);
  EXPECT_TRUE(page->EditErrorNumber("01", "7F", 2).accepted);
  EXPECT_EQ(page->m_Table[52], 0x7F);
  // The limit is looked up at each edit, so the 7F accepted a moment ago is now refused.
  p->m_nGeneration = 1;
  EXPECT_FALSE(page->EditErrorNumber("01", "7F", 2).accepted);
  page->ChooseErrorKind(0);
  EXPECT_EQ(page->ErrorNumberText(), "");
  // Without an error kind there is nothing to number, so even a valid digit is refused.
  EXPECT_FALSE(page->EditErrorNumber("", "1", 1).accepted);
}

}  // namespace
}  // namespace qm::tests
