/*
 * Checks the pulse output page, whose records are 100 bytes long and hold a mode in byte 2, stages
 * of two three-byte values from byte 3, and letter and number pairs for the inputs. The mode
 * decides between a PWM and a pulse train layout, and with it the value limits, the bytes reset on
 * a change and the live texts shown. Tests act through the page and compare its table and texts.
 */
#include <core/ladder/PwmPageModel.h>

#include "PageModelFixture.h"

#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class PwmPageModelTest : public PageModelFixture<PwmPageModel>, public ::testing::Test {
protected:
  PwmPageModelTest() : PageModelFixture(ElemType::P) {}
  PresetBytes At(int index, int b) const {
    // Skips whole records of 100 bytes, then counts bytes within the record.
    const auto at = static_cast<std::size_t>(100 * index + b);
    return {page->m_Table[at], page->m_Table[at + 1], page->m_Table[at + 2]};
  }
};

TEST_F(PwmPageModelTest, ModeChangesResetTheStagesBetweenLayouts) {
  page->ChooseStage(3);  // stage 4: T at 21, t at 24
  ASSERT_TRUE(page->EditValue(0, "00001", "00250").accepted);
  EXPECT_EQ(At(0, 21), (PresetBytes{0x00, 0x02, 0x50}));
  page->ChooseMode(1);  // mode 2: a pulse train
  EXPECT_FALSE(page->IsPwmLayout());
  // The page is back on stage 1, although stage 4 was chosen before the change and still holds
  // 250.
  EXPECT_EQ(page->Row(0).valueText, "00001");
  EXPECT_EQ(page->Row(1).valueText, "00000");
  EXPECT_EQ(page->m_Table[2], 0x21);
  EXPECT_EQ(page->m_Table[57], 1);
  EXPECT_EQ(At(0, 21), (PresetBytes{0x00, 0x02, 0x50}));  // only stage 1 is reset
  // A pulse train takes at most 1000 here, while the PWM layout below goes up to 32767.
  EXPECT_FALSE(page->EditValue(0, "01000", "1001").accepted);
  EXPECT_TRUE(page->EditValue(0, "0100", "01000").accepted);
  page->ChooseMode(0);
  EXPECT_EQ(At(0, 21), (PresetBytes{0x00, 0x00, 0x01}));  // PLSY to PWM resets every stage
  EXPECT_EQ(At(0, 3), (PresetBytes{0x00, 0x00, 0x01}));
  EXPECT_FALSE(page->EditValue(0, "4000", "40000").accepted);
  EXPECT_TRUE(page->EditValue(0, "3276", "32767").accepted);
}

TEST_F(PwmPageModelTest, SourcesAndInputsFollowTheirTypes) {
  page->ChooseItem(1, 3);  // t from T01
  // These rows use the older encoding: T01 is 0xB1, T1F moves to the upper bank as 0xEF, and AT
  // needs the long form starting with 0xA0.
  EXPECT_EQ(At(0, 6), (PresetBytes{0xB1, 0, 0}));
  EXPECT_TRUE(page->EditSource(1, "01", "1F", 2).accepted);
  EXPECT_EQ(At(0, 6), (PresetBytes{0xEF, 0, 0}));
  page->ChooseItem(0, 5);  // T from AT01
  EXPECT_EQ(At(0, 3), (PresetBytes{0xA0, 0x01, 0x01}));
  EXPECT_FALSE(page->EditSource(0, "01", "05", 2).accepted);
  page->ChooseItem(0, 0);
  // The period falls back to 1, not 0, when a constant is chosen again.
  EXPECT_EQ(At(0, 3), (PresetBytes{0, 0, 1}));
  page->ChooseInput(2, 8);  // weight 4 from T
  EXPECT_EQ(page->m_Table[55], 'T');
  EXPECT_EQ(page->m_Table[56], 1);
  EXPECT_EQ(page->InputNumberText(2), "01");
  page->ChooseInput(2, 0);
  // The first entry is stored as the two letters L and o, so the second byte is no number and none
  // is shown.
  EXPECT_EQ(page->m_Table[55], 'L');
  EXPECT_EQ(page->m_Table[56], 'o');
  EXPECT_EQ(page->InputNumberText(2), "");
}

TEST_F(PwmPageModelTest, LiveValuesFollowTheLayout) {
  auto& live = p->m_runState.aPwm[0];
  // Places 2 and 3 feed rows 0 and 1, place 4 is the stage and place 6 the pulse count.
  live = {0, 0, 250, 100, 3, 0, 77};
  p->m_runState.anPwmElapsedMs[0] = 400;
  EXPECT_EQ(page->LiveStageText(), "");
  EXPECT_EQ(page->LiveElapsedText(), "00400");  // the time into the period shows when stopped too
  p->m_bSimulating = 1;
  EXPECT_EQ(page->LiveStageText(), "3");
  EXPECT_EQ(page->LiveElapsedText(), "00400");
  EXPECT_EQ(page->LiveValueText(0), "00250");
  EXPECT_EQ(page->LiveValueText(1), "00100");
  EXPECT_EQ(page->LivePulsesText(), "");
  p->m_bSimulating = 0;
  page->ChooseMode(1);
  p->m_bSimulating = 1;
  // The pulse train layout shows the count instead of the stage and the elapsed time.
  EXPECT_EQ(page->LivePulsesText(), "77");
  EXPECT_EQ(page->LiveStageText(), "");
  EXPECT_EQ(page->LiveElapsedText(), "");
}

TEST_F(PwmPageModelTest, ModesOfferedByElementAndGeneration) {
  EXPECT_EQ(page->ModeEntries(), 5);
  page->ChooseNumber(1);
  EXPECT_EQ(page->ModeEntries(), 2);
  // The list depends on both the element and the generation: the second element drops from two
  // modes to one, and the first from five to two.
  p->m_nGeneration = 1;
  EXPECT_EQ(page->ModeEntries(), 1);
  page->m_Table[102] = 0x21;  // a stored mode the list lacks keeps "1" selected
  // The byte was changed behind the page's back, so the element is shown again to make the page
  // read it.
  page->ShowElement(1);
  EXPECT_EQ(page->ModeSelection(), 0);
  EXPECT_EQ(page->m_nMode, 2);
  page->ChooseNumber(0);
  EXPECT_EQ(page->ModeEntries(), 2);
}

}  // namespace
}  // namespace qm::tests
