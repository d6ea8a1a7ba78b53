// Linking only reads the relay: the project stays as it was saved, and its
// success is told as a notice, never in the error box.

#include "FbdStationWindow.h"

#include <core/platform/StringTable.h>
#include <support/RecordingUiHost.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::tests {
namespace {

class CMainFrameLinkTest : public ::testing::Test, public FbdStationWindow {
protected:
  static void ExpectLinkNoticed(const RecordingUiHost& host) {
    const std::string linked = LoadString(61705);
    EXPECT_EQ(host.Notices(), std::vector<std::string>{linked});
    const std::vector<std::string> errors = host.Messages();
    EXPECT_EQ(std::find(errors.begin(), errors.end(), linked), errors.end());
  }
};

TEST_F(CMainFrameLinkTest, testLinkingAnFbdStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  OpenFbdProject(nullptr);
  frame->GetDocument()->SetModifiedFlag(false);
  LinkTo(relay);
  ASSERT_EQ(fbdProgram->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
  ExpectLinkNoticed(host);
}

TEST_F(CMainFrameLinkTest, testLinkingALadderStationLeavesTheProjectUnmodified) {
  RecordingUiHost host;
  SimulatedRelay relay(PeerKind::kPty);
  frame->GetDocument()->SetModifiedFlag(false);
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  EXPECT_FALSE(frame->GetDocument()->IsModified());
  EXPECT_FALSE(frame->isWindowModified());
  ExpectLinkNoticed(host);
}

}  // namespace
}  // namespace qm::tests
