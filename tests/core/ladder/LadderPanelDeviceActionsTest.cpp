/*
 * Runs the panel's network settings screens against a simulated relay, over a pty and over TCP.
 * Each test presets the program's panel fields and calls the screens, which reach the relay
 * through the actions object and a link built on the program. The outcome is read from three
 * places: the frames the relay received, the program's fields, and the texts collected by the
 * host.
 */
#include "../device/RelayFixture.h"

#include <core/app/NetworkSetCommand.h>
#include <core/device/LadderDeviceCommands.h>
#include <core/ladder/LadderFrameHost.h>
#include <core/ladder/LadderPanelDeviceActions.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelDeviceScreens.h>
#include <core/platform/SystemClock.h>
#include <core/device/DeviceCommandIndex.h>
#include <support/ManualTimerHost.h>
#include <support/ReplyWaits.h>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

// Keeps errors and information in separate lists, so a test can tell through which call a text
// arrived.
struct MessageHost final : LadderFrameHost {
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
};

/// The panel's NETCONFIG commits through the frame's actions to a simulated relay.
class LadderPanelDeviceActionsTest : public ::testing::TestWithParam<PeerKind>, public RelayFixture {
protected:
  LadderPanelDeviceActionsTest() : RelayFixture(GetParam()) {}

  // Sets the role digit, the sub-state and the cursor on that digit's cell afresh on each call, so
  // a second commit does not depend on what the first left behind.
  void CommitRole(int master) {
    program.m_anPanelDigits[15] = master;
    program.m_nPanelSubState = 18;
    program.m_nCursorCell = 15;
    screens.WriteNetworkSettings();
  }

  // Members are built in the order declared, and several take earlier ones as constructor
  // arguments, so keep this order. The program and the relay come from the base class and exist
  // before all of these.
  MessageHost host;
  ManualTimerHost timers;
  CDeviceProtocol protocol;
  LadderDeviceCommands commands{nullptr, protocol, timers, host};
  LadderPanelDeviceActions actions{
      commands, [this] { return std::unique_ptr<NetworkLink>(std::make_unique<ProtocolNetworkLink>(program)); }, host};
  SystemClock clock;
  LadderPanel panel{clock};
  PanelDeviceScreens screens{
      {panel.m_lcdCells, panel.m_nCursorGlyph, panel.m_nPageTopLine, panel.m_nMenuTopLine}, program, actions, nullptr};
};

TEST_P(LadderPanelDeviceActionsTest, testRoleWriteSaysWriteOkOnlyOnAnAcknowledgement) {
  CommitRole(0);
  ASSERT_EQ(Frames("SWS").size(), 1u);
  // Role digit 0 travels as the letter S after the command letters SWS.
  EXPECT_EQ(Body(Frames("SWS").at(0)).substr(0, 4), "SWSS");
  // A good write is information, not the frame's error box.
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.notices, std::vector<std::string>{"Write OK!"});

  relay.Inject({RelayFault::kGarble, "SWS", 0, -1});  // every retry garbled too
  CommitRole(1);
  EXPECT_EQ(program.m_nNetRole, 1);  // stored even so
  EXPECT_EQ(host.messages.back(), "Write failed: SWS!");
}

TEST_P(LadderPanelDeviceActionsTest, testAddressCommitSendsTheBlockOnce) {
  const int digits[] = {1, 2, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  // The fifteen digits fill cells 16 to 30, the last being where the cursor is put below.
  for (int i = 0; i < 15; ++i) program.m_anPanelDigits[static_cast<std::size_t>(16 + i)] = digits[i];
  program.m_nPanelSubState = 13;
  program.m_nCursorCell = 30;
  screens.WriteNetworkSettings();
  ASSERT_EQ(Frames("SWI").size(), 1u);
  // The leading 127 goes out as hex 7F and the closing 9 as 09. The rest of the block is left
  // unchecked.
  EXPECT_EQ(Body(Frames("SWI").at(0)).substr(0, 11), "SWI7F000009");
  EXPECT_TRUE(host.messages.empty());
}

TEST_P(LadderPanelDeviceActionsTest, testOpeningReadsTheRelaysBlockAndRoleAndAFailedReadOpensNothing) {
  // The reply holds four values of eight hex digits; the first, 7F000005, is the address checked
  // below.
  Answer("SRI", devcmd::kSRI, "SRI7F0000057F0000007F0000017F000002");
  Answer("SRS", devcmd::kSRS, "SRSM");
  program.m_nGeneration = 0;
  program.m_fModuleVersion = 1.30f;  // a relay with a role
  // Starts at 0 so that the 1 expected later can come only from the relay's answer M.
  program.m_nNetRole = 0;
  program.m_nMenuItem = 17;
  screens.OpenNetConfig();
  EXPECT_EQ(Frames("SRI").size(), 1u);
  EXPECT_EQ(Frames("SRS").size(), 1u);
  EXPECT_EQ(program.m_dwIpAddress & 0xFF000000u, 0x05000000u);  // 127.0.0.5 as it lies in memory
  EXPECT_EQ(program.m_nNetRole, 1);
  EXPECT_EQ(program.m_nMenuItem, 17);
  EXPECT_TRUE(host.messages.empty());

  // A relay that stops answering: told, the program's values kept, the list unopened.
  relay.Inject({RelayFault::kDrop, "SRI", 0, -1});
  const SilentReplyWait wait(program.m_port);
  // Differs from the address read before, so an overwrite by the failed read would show.
  program.m_dwIpAddress = 0x0A00000Au;
  screens.OpenNetConfig();
  // The item stayed 17 after the good read and drops to 0 here, which is how the test sees that
  // the list did not open.
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(program.m_dwIpAddress, 0x0A00000Au);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Read failed: SRI!"});
  EXPECT_TRUE(Frames("SWI").empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, LadderPanelDeviceActionsTest, ::testing::Values(PeerKind::kPty, PeerKind::kTcp),
                         KindName);

}  // namespace
}  // namespace qm::tests
