/*
 * Checks the page for H elements and its exchange with the separate HMI/Text editor. A mode sits
 * in byte 2 of each ten-byte record; the page turns these bytes into an editor request and later
 * takes back the modes that editor wrote into the program.
 */
#include "PageModelFixture.h"

#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/HmiPageModel.h>
#include <core/ladder/LadderElementEditor.h>
#include <core/model/ElementTypes.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class HmiPageModelTest : public ::testing::Test, public PageModelFixture<HmiPageModel> {
protected:
  // The 4 is the zero-based index of the element shown, so the page stands on H05 and its record
  // starts at byte 40.
  HmiPageModelTest() : PageModelFixture(ElemType::H, 4) {}
};

TEST_F(HmiPageModelTest, ModeGoesIntoTheHighNibbleAndKeepsTheLowOne) {
  EXPECT_EQ(page->ModeSelection(), 1);
  EXPECT_EQ(page->ModeTextId(), 61518);
  page->m_Table[10 * 4 + 2] = 0x23;
  // Entry n stores n + 1 in the high nibble: 0x23 becomes 0x13 while the 3 is kept.
  page->ChooseMode(0);
  EXPECT_EQ(page->RecordByte(2), 0x13);
  EXPECT_EQ(page->ModeTextId(), 61515);
  page->ChooseMode(1);
  EXPECT_EQ(page->RecordByte(2), 0x23);
}

TEST_F(HmiPageModelTest, EditorRequestDisplaysThePagesWhoseByteIsExactly0x10) {
  page->m_Table[2] = 0x10;
  page->m_Table[12] = 0x11;
  page->ChooseMode(0);  // H05
  const HmiEditorRequest request = page->EditorRequest();
  EXPECT_TRUE(request.display[0]);
  EXPECT_FALSE(request.display[1]);
  EXPECT_FALSE(request.display[2]);
  EXPECT_TRUE(request.display[4]);
  EXPECT_EQ(request.firstPage, 4);
}

TEST(HmiEditorModesTest, TheEditorsModesSurviveTheCoilEditorsOk) {
  g_pFontFile = nullptr;
  CLADProgram program(ShippedCatalogueDir());
  CoilEditorModel editor(program, "HALM");
  editor.Open({.startLetter = 'H', .startType = ElemType::H, .startNumber = 5, .type = ElemType::H, .number = 5});
  // The HMI/Text editor displays H02 and H05 and writes that into the program.
  program.m_hmiParams.bytes[12] = 0x10;
  program.m_hmiParams.bytes[42] = 0x10;
  // This has to come before Ok, so that the page already holds the modes just written to the
  // program.
  editor.TakeHmiEditorModes();
  EXPECT_EQ(editor.CurrentPage()->RecordByte(2), 0x10);
  // An empty result means that Ok met no objection.
  ASSERT_FALSE(editor.Ok().has_value());
  EXPECT_EQ(program.m_hmiParams.bytes[12], 0x10);
  EXPECT_EQ(program.m_hmiParams.bytes[42], 0x10);
  // Showing another number restores the modes the editor wrote, not older ones.
  editor.Open({.startLetter = 'H', .startType = ElemType::H, .startNumber = 1, .type = ElemType::H, .number = 1});
  program.m_hmiParams.bytes[2] = 0x10;
  editor.TakeHmiEditorModes();
  editor.CurrentPage()->ChooseNumber(0);
  EXPECT_EQ(editor.CurrentPage()->RecordByte(2), 0x10);
}

}  // namespace
}  // namespace qm::tests
