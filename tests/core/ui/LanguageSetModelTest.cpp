#include "../device/RelayFixture.h"

#include <core/ui/LanguageSetModel.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

TEST(LanguageSetModelOfflineTest, testCodesAndPositions) {
  CProgramBase program(kShippedCatalogue);
  LanguageSetModel model;
  model.SetProgram(&program);
  struct Case {
    int code, variant, radio;
  };
  for (const Case c : {Case{1, 0, 0}, Case{8, 0, 7}, Case{9, 0, 8}, Case{10, 1, 8}, Case{14, 1, 8}}) {
    program.m_nLcdLanguage = c.code;
    program.m_nLanguageVariant = c.variant;
    model.Load();
    EXPECT_EQ(model.m_nLanguageRadio, c.radio) << c.code;
    EXPECT_EQ(model.m_nLanguageCombo, c.variant) << c.code;
  }
  model.m_nLanguageRadio = 8;
  model.m_nLanguageCombo = -1;  // the ninth button without a choice
  model.Store();
  EXPECT_EQ(program.m_nLcdLanguage, 8);
  model.m_nLanguageCombo = 1;
  model.Store();
  EXPECT_EQ(program.m_nLcdLanguage, 10);
  EXPECT_EQ(program.m_nLanguageVariant, 1);
  EXPECT_TRUE(model.WriteToRelay().bOk);  // not linked: nothing to send
}

class LanguageSetModelTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  LanguageSetModelTest() : RelayFixture(GetParam()) { model.SetProgram(&program); }
  LanguageSetModel model;
};

TEST_P(LanguageSetModelTest, testTheLanguageGoesIntoTheSettingsFrames) {
  Answer("SR", 59, "SR" + std::string("012345"));  // settings digits 1..5 at bytes 8..12
  program.m_nPanelOption = 2;
  program.m_nKeepCode = 3;
  model.m_nLanguageRadio = 8;
  model.m_nLanguageCombo = 0;
  model.Store();
  const WriteReport report = model.WriteToRelay();
  EXPECT_TRUE(report.bOk) << report.Text();
  EXPECT_EQ(Body(Frames("SW").at(0)), "SW912345");
  EXPECT_EQ(Body(Frames("SWU").at(0)), "SWU090020030000");
  for (const char* prefix : {"SR", "SW", "SWU"}) EXPECT_EQ(Station(Frames(prefix).at(0)), "07");
}

TEST_P(LanguageSetModelTest, testAnOlderPreviousGenerationRelayGetsNoExtendedFrame) {
  program.m_nGeneration = 1;
  program.m_fModuleVersion = 3.099f;
  model.m_nLanguageRadio = 7;  // Polish
  model.Store();
  EXPECT_TRUE(model.WriteToRelay().bOk);
  EXPECT_EQ(relay.CountOf("SWU"), 0);
  EXPECT_EQ(relay.CountOf("SW"), 1);
  program.m_fModuleVersion = 3.1f;
  EXPECT_TRUE(model.WriteToRelay().bOk);
  EXPECT_EQ(Body(Frames("SWU").at(0)).substr(0, 5), "SWU00");  // no language 8 below 3.2
  relay.Inject({RelayFault::kErrorDigit, "SW8", 0, -1, '1'});
  EXPECT_EQ(model.WriteToRelay().Text(), "Write failed: SW!");
}

INSTANTIATE_TEST_SUITE_P(Transports, LanguageSetModelTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp), KindName);

}  // namespace
}  // namespace qm::tests
