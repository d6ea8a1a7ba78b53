#include <core/ladder/FilterPageModel.h>

#include "PageModelFixture.h"

#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

#include <vector>

namespace qm::tests {
namespace {

using Page = FilterPageModel;
using B = std::vector<std::uint8_t>;

class FilterPageModelTest : public PageModelFixture<FilterPageModel>, public ::testing::Test {
protected:
  FilterPageModelTest() : PageModelFixture(ElemType::F) {}
  std::uint8_t Rec(int i) const { return page->m_Table[static_cast<std::size_t>(10 * page->m_nIndex + i)]; }
  void SetRec(int i, int v) { page->m_Table[static_cast<std::size_t>(10 * page->m_nIndex + i)] = static_cast<std::uint8_t>(v); }
  B Bytes(int first) const { return {Rec(first), Rec(first + 1), Rec(first + 2)}; }
};

TEST_F(FilterPageModelTest, TheRateNibbleIsSharedByBothLists) {
  page->ChooseMode(1);
  EXPECT_TRUE(page->UsesSampleRate());
  EXPECT_FALSE(page->RowEnabled(Page::kSn));
  page->ChooseSampleRate(1);  // 5 samples
  EXPECT_EQ(Rec(2) & 0x0F, 2);
  page->ChooseTimeBase(3);  // not in use in mode 1
  EXPECT_EQ(Rec(2) & 0x0F, 2);
  page->ChooseMode(2);
  EXPECT_FALSE(page->UsesSampleRate());
  EXPECT_TRUE(page->TimeBaseEnabled());
  EXPECT_TRUE(page->RowEnabled(Page::kSn));
  EXPECT_EQ(page->TimeBaseSelection(), 1);  // 0.1SEC
  // A nibble no list holds shows no selection and stays.
  SetRec(2, 0x20);
  EXPECT_EQ(page->TimeBaseSelection(), -1);
  EXPECT_EQ(page->SampleRateSelection(), -1);
  SetRec(2, 0x14);
  EXPECT_EQ(page->SampleRateSelection(), -1);
  EXPECT_EQ(page->TimeBaseSelection(), 3);
}

TEST_F(FilterPageModelTest, ParametersAreFourDigitThreeByteValues) {
  page->ChooseMode(2);
  ASSERT_TRUE(page->EditValue(Page::kData, "", "12").accepted);
  EXPECT_EQ(Bytes(3), (B{0x00, 0x12, 0x00}));
  EXPECT_EQ(page->Row(Page::kData).valueText, "0012");
  // AT through the unit popup: Fahrenheit, entry CC.
  page->ChooseItem(Page::kData, 5);
  page->ChooseHint(Page::kData, HintChoice{false, true, 1, 2, 2});
  EXPECT_EQ(Bytes(3), (B{0xA0, 0x03, 0xCC}));
  page->ChooseHint(Page::kSn, HintChoice{false, true, 1, 2, 2});
  EXPECT_EQ(Bytes(6), (B{0xA0, 0x03, 0xCC}));
  // The analog range, choice 3 (current), entry E6.
  page->ChooseHint(Page::kData, HintChoice{true, false, 1, 3, 2});
  EXPECT_EQ(Bytes(3), (B{0xA0, 0x03, 0xE6}));
  page->ChooseItem(Page::kSn, 8);  // AS
  ASSERT_TRUE(page->EditSource(Page::kSn, "01", "05", 2).accepted);
  EXPECT_EQ(Bytes(6), (B{0xA0, 0x04, 0x05}));
  // The constant handlers write only while their row holds a constant.
  EXPECT_FALSE(page->EditValue(Page::kSn, "0000", "7").accepted);
  EXPECT_EQ(Bytes(6), (B{0xA0, 0x04, 0x05}));
  // From a long reference to a short one: no number stays behind.
  page->ChooseItem(Page::kSn, 2);  // A
  EXPECT_EQ(Bytes(6), (B{0xA1, 0x00, 0x00}));
  page->ChooseItem(Page::kData, 1);  // V
  EXPECT_EQ(Bytes(3), (B{0xD1, 0x00, 0x00}));
}

TEST_F(FilterPageModelTest, ModesEnableTheirControls) {
  struct Case {
    int mode;
    bool data, sn, snShown;
  };
  for (const Case c : {Case{0, false, false, false}, Case{1, true, false, true}, Case{2, true, true, true},
                       Case{3, true, false, false}, Case{4, true, false, false}, Case{7, false, false, false}}) {
    SetRec(2, (c.mode << 4) | 1);
    EXPECT_EQ(page->RowEnabled(Page::kData), c.data) << c.mode;
    EXPECT_EQ(page->RowEnabled(Page::kSn), c.sn) << c.mode;
    EXPECT_EQ(page->RowShown(Page::kSn), c.snShown) << c.mode;
  }
  // Mode 7 is no mode of the list: no selection, no text, bytes kept.
  EXPECT_EQ(page->ModeSelection(), -1);
  EXPECT_EQ(Page::ModeTextId(7), 0);
  EXPECT_FALSE(page->EditValue(Page::kData, "", "5").accepted);
  EXPECT_EQ(Rec(2), 0x71);
}

TEST_F(FilterPageModelTest, LiveValueTakesItsPointFromTheTimeBase) {
  p->m_bMonitoring = 1;
  SetRec(2, 0x22);  // time base entry 1
  p->m_runState.aFilters[0].anFields[0] = 123;
  EXPECT_EQ(page->LiveValueText(), "01.23");
  p->m_runState.aFilters[0].anFields[0] = -123;
  EXPECT_EQ(page->LiveValueText(), "-01.23");
  SetRec(2, 0x23);
  EXPECT_EQ(page->LiveValueText(), "-012.3");
  SetRec(2, 0x24);
  EXPECT_EQ(page->LiveValueText(), "-0123");
  p->m_bMonitoring = 0;
  EXPECT_EQ(page->LiveValueText(), "");
}

}  // namespace
}  // namespace qm::tests
