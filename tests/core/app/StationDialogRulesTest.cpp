/*
 * Checks the station dialogs' rules: program kind from a file extension, address range text from
 * the number of expansions, and model picture from a model's data.
 */
#include <core/app/StationDialogRules.h>
#include <core/model/CModelType.h>

#include <gtest/gtest.h>

namespace qm::tests {

TEST(StationDialogRulesTest, ImportKindFollowsTheExtension) {
  struct Case { const char* path; int kind; };
  for (const Case& c : {Case{"/a/b.vrl", 0}, Case{"/a/b.VRL", 0}, Case{"/a/b.Vrl", 0}, Case{"/a/b.vrf", 1},
                        Case{"/a.vrl/b", 1}, Case{"noext", 1}})
    EXPECT_EQ(StationDialogRules::KindFromImportPath(c.path), c.kind) << c.path;
}

TEST(StationDialogRulesTest, ExpansionRangeText) {
  EXPECT_EQ(StationDialogRules::ExpansionRangeText(0), "X:00-00\r\nY:00-00");
  // Each expansion adds four points and the bounds are hexadecimal: 3 * 4 = 12 is shown as 0C.
  EXPECT_EQ(StationDialogRules::ExpansionRangeText(2), "X:01-08\r\nY:01-08");
  EXPECT_EQ(StationDialogRules::ExpansionRangeText(3), "X:01-0C\r\nY:01-0C");
}

TEST(StationDialogRulesTest, PictureByCaseAndSupply) {
  CModelType model;
  model.m_nInputs = 8;
  model.m_nOutputs = 4;
  model.m_strName = "G3-8x4-AC";
  EXPECT_EQ(StationDialogRules::PictureFor(model), ModelPicture::CompactAc);
  model.m_strName = "G3-8x4-DC-P";
  EXPECT_EQ(StationDialogRules::PictureFor(model), ModelPicture::CompactDc);
  // The name still says 8x4 here, yet the wide picture is expected: size comes from the point
  // counts, and only the supply from the name.
  model.m_nInputs = 12;
  model.m_nOutputs = 8;
  EXPECT_EQ(StationDialogRules::PictureFor(model), ModelPicture::WideDc);
  model.m_strName = "G3-12x8-AC-v2";
  EXPECT_EQ(StationDialogRules::PictureFor(model), ModelPicture::WideAc);
}

}  // namespace qm::tests
