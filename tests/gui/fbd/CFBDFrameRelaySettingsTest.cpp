// The FBD station window and the relay it is linked to: a Read takes the
// relay's LCD settings whole, so that the next Write gives them back as they
// were; Read, Monitor and Write all talk to the station the link reached; and
// the keep-alive keeps the desktop awake. Through the main frame, the real
// station window and the simulated relay.

#include "../app/FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/fbd/FbdReadCommand.h>
#include <core/fbd/FbdUpload.h>
#include <core/model/LcdGlyphs.h>
#include <core/platform/StringTable.h>

#include <support/RecordingUiHost.h>
#include <support/SimulatedFbdImage.h>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kRelaySettingsWriteDone = 61708;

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
    return QTest::qWaitFor([&] { return host.Said(LoadString(kRelaySettingsWriteDone)); }, 30000);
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

TEST_F(CFBDFrameRelaySettingsTest, testReadMonitorAndWriteTalkToTheStationTheLinkReached) {
  // The project holds station 2; the relay answers at station 1, where the link reaches it.
  ASSERT_NO_FATAL_FAILURE(OpenFbdProject([](const std::string& folder) {
    auto program = MakeWritableProgram(folder);
    program->m_nStationNo = 2;
    return program;
  }));
  ASSERT_EQ(fbdProgram->m_nStationNo, 2);
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1) << Report(relay);
  ASSERT_EQ(fbdProgram->m_nLinkStation, 1);
  SimulatedFbdImage image(relay);
  AnswerWithProgram(image, *fbdProgram);

  ASSERT_TRUE(ReadFromRelay()) << Report(relay);
  EXPECT_TRUE(fbd->ReadCommand().LastOutcome().Ok()) << Report(relay);
  EXPECT_TRUE(AllAt(relay.StationsOf("DRB"), 1)) << Report(relay);
  EXPECT_TRUE(AllAt(relay.StationsOf("SRU"), 1)) << Report(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1) << Report(relay);

  host.SetAnswer(false);  // no reading first
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 1) << Report(relay);
  ASSERT_TRUE(QTest::qWaitFor([&] { return relay.CountOf("CRB") >= 2; }, 15000)) << Report(relay);
  EXPECT_TRUE(AllAt(relay.StationsOf("CRB"), 1)) << Report(relay);
  EXPECT_EQ(fbdProgram->m_bLinked, 1);
  RunCommand(cmd::kMonitor);
  ASSERT_EQ(fbdProgram->m_bMonitoring, 0);

  // The Write gives the relay the program's number: the link follows it there.
  ASSERT_TRUE(WriteToRelay()) << Report(relay);
  EXPECT_EQ(relay.State().station, 2);
  EXPECT_EQ(relay.StationsOf("PA").back(), 2) << "the frames after \"IW\" go where the relay now answers";
  const int framesAfterWrite = relay.FrameCount();
  ASSERT_TRUE(QTest::qWaitFor([&] { return relay.FrameCount() > framesAfterWrite + 2; }, 5000));
  EXPECT_EQ(fbdProgram->m_bLinked, 1) << Report(relay);
  EXPECT_EQ(relay.StationsOf("MR").back(), 2);
}

TEST_F(CFBDFrameRelaySettingsTest, testTheKeepAliveKeepsTheDesktopAwake) {
  EXPECT_FALSE(fbd->KeepsAwake());
  SimulatedRelay relay(PeerKind::kPty);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fbd->KeepsAwake(); }, 5000));
}

}  // namespace
}  // namespace qm::tests
