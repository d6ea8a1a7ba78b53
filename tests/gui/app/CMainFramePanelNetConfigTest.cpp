// NETCONFIG on the ladder station's panel with a linked relay: the relay's own
// addresses and role are read before anything can be written back.

#include "LadderStationWindow.h"

#include "../../core/panel/LcdText.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/ladder/LadderPanelSwitch.h>
#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>
#include <core/panel/ladder/LadderPanel.h>
#include <gui/ladder/CLADView.h>
#include <support/RecordingUiHost.h>
#include <support/RelayNetworkLink.h>
#include <support/ReplyWaits.h>
#include <support/SimulatedRelay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

constexpr int kNetConfigLine = 16;  ///< item 17 of the QM3 menu in stop mode

class CMainFramePanelNetConfigTest : public ::testing::Test, public LadderStationWindow {
protected:
  CMainFramePanelNetConfigTest() : relay(PeerKind::kPty) {
    AnswerData(relay, "SRI", devcmd::kSRI, "SRI7F0000017F0000007F0000017F000002");  // 127.0.0.1, 127.0.0.0, ...
    AnswerData(relay, "SRS", devcmd::kSRS, "SRSS");
    AnswerData(relay, "SWI", devcmd::kSWI, "SWI");
    EXPECT_TRUE(LinkOnto(relay, *program));
    program->m_nLcdLanguage = 1;
    // The program's own values, which must not reach the relay.
    program->m_dwIpAddress = Address({10, 1, 1, 9});
    program->m_dwSubnetMask = Address({255, 0, 0, 0});
    program->m_dwGateway = Address({10, 1, 1, 1});
    program->m_dwMasterIp = Address({10, 1, 1, 2});
    program->m_nNetRole = 1;
    RunCommand(LadderPanelSwitch::kShowPanel);
  }
  ~CMainFramePanelNetConfigTest() override {
    program->m_bLinked = 0;
    program->m_port.Close();
  }

  static std::uint32_t Address(std::array<std::uint8_t, 4> octets) {
    std::uint32_t value = 0;
    std::memcpy(&value, octets.data(), octets.size());
    return value;
  }
  /// OK on the NETCONFIG line of the main menu.
  void OpenNetConfig() {
    program->m_nPanelLevel = 2;
    program->m_nMenuItem = 0;
    view->Panel().BuildMainMenuScreen(*program);
    program->m_nCursorCell = 16 * kNetConfigLine;
    ClickPanelKey(PanelKey::Ok);
  }

  bool Told(const std::string& text) const {
    const std::vector<std::string> shown = messages.Messages();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }

  SimulatedRelay relay;
  MessageBoxAnswerer boxes;
  RecordingUiHost messages;  ///< the frame's message box
};

}  // namespace

TEST_F(CMainFramePanelNetConfigTest, testOkReadsTheRelaysAddressesAndRoleBeforeTheListAndWritesThemBack) {
  OpenNetConfig();
  EXPECT_EQ(program->m_nMenuItem, 17);
  EXPECT_GE(relay.CountOf("SRI"), 1);
  EXPECT_GE(relay.CountOf("SRS"), 1);
  EXPECT_EQ(program->m_dwIpAddress, Address({127, 0, 0, 1}));
  EXPECT_EQ(program->m_dwSubnetMask, Address({127, 0, 0, 0}));
  EXPECT_EQ(program->m_dwMasterIp, Address({127, 0, 0, 2}));
  EXPECT_EQ(program->m_nNetRole, 0);  // 'S'

  // The IP ADDRESS page shows the relay's address; its last digit 1 -> 2 goes
  // out with the relay's own mask, gateway and master.
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(0, 15), "127.000.000.001");
  for (const PanelKey key : {PanelKey::Sel, PanelKey::Up, PanelKey::Ok}) ClickPanelKey(key);
  ASSERT_EQ(relay.CountOf("SWI"), 1);
  EXPECT_EQ(relay.CountOf("SWI7F0000027F0000007F0000017F000002"), 1);
  EXPECT_TRUE(messages.Messages().empty());  // a good write says nothing
}

TEST_F(CMainFramePanelNetConfigTest, testOpenedUnlinkedThenLinkedAnAddressOkReadsTheRelaysBlockFirst) {
  program->m_bLinked = 0;
  OpenNetConfig();
  ASSERT_EQ(program->m_nMenuItem, 17);
  EXPECT_EQ(relay.CountOf("SRI"), 0);
  program->m_bLinked = 1;  // linked while the list is shown
  ClickPanelKey(PanelKey::Ok);
  EXPECT_EQ(LcdLines(view->Panel().m_lcdCells)[1].substr(0, 15), "010.001.001.009");  // the program's own
  for (const PanelKey key : {PanelKey::Sel, PanelKey::Up, PanelKey::Ok}) ClickPanelKey(key);
  EXPECT_GE(relay.CountOf("SRI"), 1);
  ASSERT_EQ(relay.CountOf("SWI"), 1);
  // Only the edited address is the program's: the relay keeps its own mask, gateway and master.
  const std::vector<std::string> seen = relay.Commands();
  const auto write = std::find_if(seen.begin(), seen.end(), [](const std::string& c) { return c.rfind("SWI", 0) == 0; });
  ASSERT_NE(write, seen.end());
  EXPECT_EQ(write->substr(11, 24), "7F0000007F0000017F000002") << *write;
  EXPECT_EQ(write->substr(3, 6), "0A0101") << *write;
}

TEST_F(CMainFramePanelNetConfigTest, testASilentRelayIsToldAndNothingIsSent) {
  relay.SetCommand("SRI", [](const RelayRequest&, RelayState&) { return RelayAnswer::Silent(); });
  const SilentReplyWait wait(program->m_port);
  OpenNetConfig();
  EXPECT_GE(relay.CountOf("SRI"), 1);
  EXPECT_EQ(program->m_nMenuItem, 0);  // the list did not open
  EXPECT_EQ(program->m_dwIpAddress, Address({10, 1, 1, 9}));
  EXPECT_TRUE(Told("Read failed: SRI!"));
  // What once wrote the program's block over the relay's (OK on the list's
  // first line, SEL, Up, OK) writes nothing now.
  for (const PanelKey key : {PanelKey::Ok, PanelKey::Ok, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}) ClickPanelKey(key);
  EXPECT_EQ(relay.CountOf("SWI"), 0);
  EXPECT_EQ(relay.CountOf("SWS"), 0);
}

// The refusal speaks the interface's language and names the read that failed.
TEST_F(CMainFramePanelNetConfigTest, testAFailedReadIsToldInTheChosenLanguage) {
  StringTable::instance().setLanguage(Language::Chinese);
  relay.SetCommand("SRI", [](const RelayRequest&, RelayState&) { return RelayAnswer::Silent(); });
  const SilentReplyWait wait(program->m_port);
  OpenNetConfig();
  StringTable::instance().setLanguage(Language::English);
  EXPECT_EQ(program->m_nMenuItem, 0);
  EXPECT_TRUE(Told("读取失败: SRI!"));
}

TEST_F(CMainFramePanelNetConfigTest, testAnAcknowledgedRoleIsReportedAsInformationNotAsAnError) {
  AnswerData(relay, "SWS", devcmd::kSWS, "SWS");
  OpenNetConfig();
  ASSERT_EQ(program->m_nMenuItem, 17);
  // MASTER/SLAVE is the list's sixth line; SEL, Up and OK write the other role.
  for (int i = 0; i < 5; ++i) ClickPanelKey(PanelKey::Down);
  for (const PanelKey key : {PanelKey::Ok, PanelKey::Sel, PanelKey::Up, PanelKey::Ok}) ClickPanelKey(key);
  ASSERT_EQ(relay.CountOf("SWS"), 1);
  EXPECT_EQ(messages.Notices(), std::vector<std::string>{"Write OK!"});
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

TEST_F(CMainFramePanelNetConfigTest, testOkOnAnAddressPageCommittedFromItsFirstDigitStaysOnThatPage) {
  OpenNetConfig();
  ASSERT_EQ(program->m_nMenuItem, 17);
  ClickPanelKey(PanelKey::Ok);
  ClickPanelKey(PanelKey::Sel);
  // Left walks the digits back to the first one, the line's first cell.
  for (int i = 0; i < 11; ++i) ClickPanelKey(PanelKey::Left);
  ASSERT_EQ(program->m_nCursorCell, 16);
  for (const PanelKey key : {PanelKey::Up, PanelKey::Ok}) ClickPanelKey(key);
  EXPECT_EQ(relay.CountOf("SWIE30000017F0000007F0000017F000002"), 1);
  // The page is left by ESC only: OK there opens no other page of the list.
  ClickPanelKey(PanelKey::Ok);
  const auto lines = LcdLines(view->Panel().m_lcdCells);
  EXPECT_EQ(lines[0].substr(0, 11), "IP ADDRESS ");
  EXPECT_EQ(lines[1].substr(0, 15), "227.000.000.001");
  EXPECT_EQ(relay.CountOf("SWI"), 1);
}

}  // namespace qm::tests
