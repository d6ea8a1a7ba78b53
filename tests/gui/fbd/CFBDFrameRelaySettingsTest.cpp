// The FBD station window and the relay it is linked to: a Read takes the
// relay's LCD settings whole, so that the next Write gives them back as they
// were. Through the main frame, the real station window and the simulated
// relay.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/LcdGlyphs.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kMsgWriteDone = 61708;

class CFBDFrameRelaySettingsTest : public ::testing::Test, public FbdStationWindow {
protected:
  void SetUp() override { OpenFbdProject(MakeWritableProgram); }

  /// What the window said and the relay last heard, for a failure's report.
  std::string Report(const SimulatedRelay& relay) const {
    std::string all;
    for (const std::string& m : host.Shown()) all += "[" + m + "] ";
    const std::vector<std::string> sent = relay.Commands();
    for (std::size_t i = sent.size() > 8 ? sent.size() - 8 : 0; i < sent.size(); ++i) all += "(" + sent[i] + ") ";
    return all;
  }
  /// Online > Write, the relay's program cleared, until the success message.
  [[nodiscard]] bool WriteToRelay() {
    host.SetAnswer(true);
    RunCommand(cmd::kWrite);
    return QTest::qWaitFor([&] { return host.Said(LoadString(kMsgWriteDone)); }, 30000);
  }
  /// Some frames went, every one of them to the station.
  static bool AllAt(const std::vector<int>& stations, int station) {
    return !stations.empty() && std::all_of(stations.begin(), stations.end(), [station](int s) { return s == station; });
  }

  RecordingUiHost host;
};

TEST_F(CFBDFrameRelaySettingsTest, testAReadTakesTheRelaysLcdSettingsAndTheNextWriteGivesThemBack) {
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *fbdProgram);
  // The relay's LCD: language 2, the second character variant, state memory
  // kept for the N range 2 (keep code 6).
  const std::string relayLcd = "SWU020100060000";
  relay.Update([&](RelayState& s) { s.settings["SWU"] = relayLcd; });
  ASSERT_EQ(fbdProgram->m_nLanguageVariant, 0);
  ASSERT_EQ(fbdProgram->m_nKeepCode, 0);

  ASSERT_TRUE(ReadFromRelay()) << Report(relay);
  ASSERT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << FbdUpload::Describe(fbd->ReadCommand().LastOutcome());
  EXPECT_EQ(fbdProgram->m_nLcdLanguage, 2);
  EXPECT_EQ(fbdProgram->m_nLanguageVariant, 1);
  EXPECT_EQ(fbdProgram->m_nKeepCode, 6);
  CharGlyphMap variantGlyphs{};
  BuildLcdGlyphMap(variantGlyphs, 1);
  EXPECT_EQ(fbdProgram->m_anCharGlyph, variantGlyphs);  // the HMI pages draw the relay's characters

  ASSERT_TRUE(WriteToRelay()) << Report(relay);
  EXPECT_EQ(image.Stored("SWU"), relayLcd) << "the Write changed the relay's LCD settings";
}

}  // namespace
}  // namespace qm::tests
