/*
 * Drives the panel's device screens (confirmations, card transfers, network settings) on a real
 * LadderPanel and CLADProgram, while a recorder answers for the frame. A test puts the menu item,
 * sub-state and cursor cell into the program, calls one screen method as an OK key press would,
 * and reads the outcome from the LCD cells, the program's fields and the recorded calls and
 * messages. The steps of a test share these objects, so a later step starts from what the earlier
 * one left. The position fields must be set before the call, because the method takes its choice
 * from them.
 */
#include "LcdText.h"

#include "../sim/LadSimFixture.h"

#include <core/model/CLADProgram.h>
#include <core/panel/ladder/LadderPanel.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelDeviceScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <support/TestPaths.h>

#include <arpa/inet.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

/// Counts what the panel asks of the frame; the relay's answer is set.
struct RecordingActions final : PanelDeviceActions {
  // Counts are keyed by command name. Looking a key up with [] adds it with 0, so the checks for
  // an empty map stand before the first such lookup of a test.
  std::map<std::string, int> calls;
  std::vector<std::string> messages;
  bool acknowledge = true;
  void OnWriteToSD() override { ++calls["SDW"]; }
  void OnReadFromSD() override { ++calls["SDR"]; }
  // The letter becomes part of the key: 'O' is counted as "SDO", the entry expected for the output
  // record.
  void SendSDCommand(char command) override { ++calls[std::string("SD") + command]; }
  void OnFormatSD() override { ++calls["SDC"]; }
  void OnApiEnter() override { ++calls["SWF1"]; }
  // The comma operator counts first and then yields the flag, so a write answered with false is
  // counted too.
  bool WriteNetAddress() override { return ++calls["SWI"], acknowledge; }
  bool WriteNetRole() override { return ++calls["SWS"], acknowledge; }
  bool ReadNetAddress() override { return ++calls["SRI"], readable; }
  bool ReadNetRole() override { return ++calls["SRS"], readable; }
  bool readable = true;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

class PanelDeviceScreensTest : public ::testing::Test {
protected:
  PanelDeviceScreensTest() {
    program.m_nLcdLanguage = 1;
    program.m_nPanelLevel = 2;
  }
  /// OK on a confirmation of a menu item with the pointer on a line.
  void Confirm(int item, int cell, void (PanelDeviceScreens::*start)()) {
    program.m_nMenuItem = item;
    program.m_nCursorCell = cell;
    (screens.*start)();
  }
  int Pointer() const { return program.m_nCursorCell / 16; }

  // Members are built in this order: the panel needs the clock, and the screens are bound to the
  // panel, the program and the actions, so they come last.
  ManualClock clock;
  LadderPanel panel{clock};
  CLADProgram program{ShippedCatalogueDir()};
  RecordingActions actions;
  PanelDeviceScreens screens{{panel.m_lcdCells, panel.m_nCursorGlyph, panel.m_nPageTopLine, panel.m_nMenuTopLine},
                             program,
                             actions,
                             [this] { panel.BuildMainMenuScreen(program); }};
};

}  // namespace

TEST_F(PanelDeviceScreensTest, testConfirmationScreens) {
  struct Case {
    void (PanelDeviceScreens::*confirm)();
    const char* title;
  };
  const Case cases[] = {{&PanelDeviceScreens::ConfirmPlcToSd, "PLC->CARD       "},
                        {&PanelDeviceScreens::ConfirmSdToPlc, "CARD->PLC       "},
                        {&PanelDeviceScreens::ConfirmOutputRecord, "OUTPUT RECORD   "},
                        {&PanelDeviceScreens::ConfirmFormatCard, "FORMAT CARD     "},
                        {&PanelDeviceScreens::ConfirmIapEnter, "IAP SET         "}};
  for (const Case& c : cases) {
    panel.m_lcdCells.Set(150, 300);
    (screens.*c.confirm)();
    EXPECT_EQ(LcdLines(panel.m_lcdCells), (Lines{c.title, "                ", " YES            ", " NO             "}));
    EXPECT_EQ(panel.m_lcdCells.Get(150), PanelGlyph::kBlank);
  }
  // The keypad's writer takes over the choices when it is set.
  int hooked = 0;
  // The hook writes no text and just keeps the language it is given. It refers to a local, so no
  // screen may call it after this test body.
  screens.SetYesNoWriter([&hooked](LcdBuffer&, int language) { hooked = language; });
  program.m_nLcdLanguage = 5;
  screens.ConfirmFormatCard();
  EXPECT_EQ(hooked, 5);
}

TEST_F(PanelDeviceScreensTest, testUnlinkedActionsSayNoLinkOnceAndSendNothing) {
  using S = PanelDeviceScreens;
  for (const auto start : {&S::StartSdWrite, &S::StartSdRead, &S::StartOutputRecord, &S::StartFormatCard,
                           &S::StartIapEnter}) {
    // Cleared each round so that every start must give exactly one message. The calls are left to
    // add up, so the check after the loop covers all five.
    actions.messages.clear();
    Confirm(7, 32, start);
    EXPECT_EQ(actions.messages, std::vector<std::string>{"QM3 not link with PC!!!"});
  }
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(PanelDeviceScreensTest, testLinkedActionsCallTheFrameOnceAndReturnToTheItem) {
  program.m_bLinked = 1;
  Confirm(7, 32, &PanelDeviceScreens::StartSdWrite);
  EXPECT_EQ(Pointer(), 6);
  EXPECT_EQ(panel.m_nCursorGlyph, PanelGlyph::kPointer);
  EXPECT_EQ(program.m_nMenuItem, 0);
  EXPECT_EQ(LcdLines(panel.m_lcdCells, 6)[0], " PLC->CARD      ");
  Confirm(8, 32, &PanelDeviceScreens::StartSdRead);
  Confirm(15, 32, &PanelDeviceScreens::StartOutputRecord);
  Confirm(16, 32, &PanelDeviceScreens::StartFormatCard);
  EXPECT_EQ(Pointer(), 15);
  EXPECT_EQ(panel.m_nMenuTopLine, 12);  // the window shows the pointer's line
  EXPECT_EQ(actions.calls, (std::map<std::string, int>{{"SDW", 1}, {"SDR", 1}, {"SDO", 1}, {"SDC", 1}}));
  EXPECT_TRUE(actions.messages.empty());

  // The negative choice only returns: FORMAT CARD, then PLC->CARD in run mode.
  actions.calls.clear();
  Confirm(16, 48, &PanelDeviceScreens::StartFormatCard);
  EXPECT_EQ(Pointer(), 15);
  program.m_nPanelRunState = 1;
  Confirm(6, 48, &PanelDeviceScreens::StartSdWrite);
  EXPECT_EQ(Pointer(), 5);
  EXPECT_EQ(LcdLines(panel.m_lcdCells, 5)[0], " PLC->CARD      ");
  EXPECT_TRUE(actions.calls.empty());
}

TEST_F(PanelDeviceScreensTest, testNetConfigOpensPagesAndIapReturnsToItsLine) {
  program.m_nMenuItem = 17;
  program.m_nPanelSubState = 0;
  panel.m_nPageTopLine = 2;  // the list was scrolled
  program.m_nCursorCell = 48;
  screens.WriteNetworkSettings();
  EXPECT_EQ(program.m_nPanelSubState, 6);
  EXPECT_EQ(program.m_nCursorCell, 30);
  EXPECT_EQ(panel.m_nPageTopLine, 0);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "MASTER IP       ");
  // OK on a page in its view sub-state does nothing.
  screens.WriteNetworkSettings();
  EXPECT_EQ(program.m_nPanelSubState, 6);

  program.m_nPanelSubState = 0;
  program.m_nCursorCell = 64;
  screens.WriteNetworkSettings();
  EXPECT_EQ(program.m_nPanelSubState, 7);
  // The IAP page opens with the pointer on NO, so the test has to move it to YES (cell 32) before
  // OK starts anything.
  EXPECT_EQ(program.m_nCursorCell, 48);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "IAP SET         ");
  program.m_bLinked = 1;
  program.m_nCursorCell = 32;
  screens.WriteNetworkSettings();
  EXPECT_EQ(actions.calls["SWF1"], 1);
  EXPECT_EQ(program.m_nPanelSubState, 0);
  EXPECT_EQ(program.m_nCursorCell, 64);
  EXPECT_EQ(panel.m_nPageTopLine, 1);
  EXPECT_EQ(LcdLines(panel.m_lcdCells, 1), (Lines{" SUBNET MASK    ", " GATEWAY        ", " MASTER IP      ", " IAP SET        "}));
}

TEST_F(PanelDeviceScreensTest, testAddressCommitStoresAndSendsTheBlockOnce) {
  const int digits[] = {2, 5, 5, 0, 2, 5, 5, 0, 2, 5, 5, 0, 0, 0, 0};
  const auto edit = [&] {
    for (int i = 0; i < 15; ++i) program.m_anPanelDigits[static_cast<std::size_t>(16 + i)] = digits[i];
    // 14 is the edit sub-state of page 4: the commit goes back by 10, as 13 does to 3 and 18 to 8
    // in the tests below.
    program.m_nPanelSubState = 14;
    program.m_nCursorCell = 30;
    screens.WriteNetworkSettings();
  };
  edit();  // offline: stored only
  // inet_addr returns network byte order, so this also fixes the byte order of the stored mask.
  EXPECT_EQ(program.m_dwSubnetMask, inet_addr("255.255.255.0"));
  EXPECT_TRUE(actions.calls.empty());
  EXPECT_EQ(program.m_nPanelSubState, 4);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[1], "255.255.255.000 ");

  // Linked after the item opened: the relay's block is read before the first
  // write of the link, so that only the edited address goes over it.
  program.m_bLinked = 1;
  // Cleared so that the check after the write cannot pass on the value the offline edit left.
  program.m_dwSubnetMask = 0;
  edit();
  EXPECT_EQ(actions.calls["SRI"], 1);
  EXPECT_EQ(actions.calls["SWI"], 1);
  EXPECT_EQ(program.m_dwSubnetMask, inet_addr("255.255.255.0"));
  EXPECT_TRUE(actions.messages.empty());
  // A write the relay did not acknowledge says so; the block is not read again.
  actions.acknowledge = false;
  edit();
  EXPECT_EQ(actions.calls["SRI"], 1);
  EXPECT_EQ(actions.messages, std::vector<std::string>{"Write failed: SWI!"});
}

TEST_F(PanelDeviceScreensTest, testAnAddressWriteAfterTheLinkIsRefusedWhenTheRelaysBlockCannotBeRead) {
  program.m_nMenuItem = 17;
  screens.OpenNetConfig();  // unlinked: the program's own block
  EXPECT_TRUE(actions.calls.empty());
  program.m_bLinked = 1;
  actions.readable = false;
  // Without the cells of the points, i % 3 gives 012.120.201.012. Each part is below 256, so the
  // digits themselves are no reason to refuse the write.
  for (int i = 0; i < 15; ++i) program.m_anPanelDigits[static_cast<std::size_t>(16 + i)] = i % 3;
  program.m_nPanelSubState = 13;
  program.m_nCursorCell = 30;
  screens.WriteNetworkSettings();
  EXPECT_EQ(actions.calls["SRI"], 1);
  EXPECT_EQ(actions.calls["SWI"], 0);
  EXPECT_EQ(actions.messages, std::vector<std::string>{"Read failed: SRI!"});
  EXPECT_EQ(program.m_nPanelSubState, 3);  // back on its page
}

TEST_F(PanelDeviceScreensTest, testRoleCommitSaysWriteOkOnlyWhenAcknowledged) {
  const auto commit = [&](int master) {
    program.m_anPanelDigits[15] = master;
    program.m_nPanelSubState = 18;
    program.m_nCursorCell = 15;
    screens.WriteNetworkSettings();
  };
  commit(0);  // offline: stored silently
  EXPECT_EQ(program.m_nNetRole, 0);
  EXPECT_TRUE(actions.messages.empty());
  EXPECT_EQ(program.m_nPanelSubState, 8);
  EXPECT_EQ(LcdLines(panel.m_lcdCells)[0], "M/S SET        S");
  program.m_bLinked = 1;
  commit(1);
  EXPECT_EQ(actions.calls["SWS"], 1);
  EXPECT_EQ(actions.messages, std::vector<std::string>{"Write OK!"});
  actions.acknowledge = false;
  commit(1);
  // The earlier "Write OK!" is still in the list, so just the last message is compared.
  EXPECT_EQ(actions.messages.back(), "Write failed: SWS!");
}

}  // namespace qm::tests
