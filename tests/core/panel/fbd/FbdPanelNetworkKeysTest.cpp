// The FBD panel's network items 16..19 key by key: the NETCONFIG list and
// its pages, NET IO SET with its entry numbers and slave pages, MODBUS SET
// and the SMTP DATA pages, without a relay (the linked runs are in
// FbdPanelNetworkDeviceTest).

#include "../LcdText.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/StringTable.h>

#include <support/FbdPanelScript.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Drives the panel with scripted key presses and checks what they leave in the program, on the LCD
// and at the host. Open draws the main menu and presses OK on an item's line; the tests then press
// keys and read back the screen number, the cursor cell and the LCD text. A cursor cell is 16
// times the row plus the column, so cell 30 is row 1, column 14. The fixture's callbacks record
// the messages and count the modified calls, which tells a stored value from one that is only
// shown.
constexpr int kNetConfig = 16;
constexpr int kNetIo = 17;
constexpr int kModbus = 18;
constexpr int kSmtp = 19;
constexpr int kKindM = 6;

class FbdPanelNetworkKeysTest : public ::testing::Test {
protected:
  FbdPanelNetworkKeysTest() {
    s.host.showText = [this](const std::string& text) { texts.push_back(text); };
    s.host.setModified = [this] { ++modified; };
  }
  /// OK on the item's line of the stopped main menu.
  void Open(int item) {
    s.panel.BuildMainMenuScreen(s.p());
    // Item numbers count from 1 and menu lines from 0, so item 16 is opened with the cursor on
    // cell 16 * 15 = 240.
    s.State(2, 0, 0, 16 * (item - 1));
    s.Press("OK");
  }
  /// Line n of the LCD buffer (not of the window).
  std::string Buffer(int line) { return LcdLines(s.lcd(), line)[0]; }
  // Reads from the list's top line on, so the same buffer gives other lines once a list has
  // scrolled.
  std::array<std::string, 4> Window() { return LcdLines(s.lcd(), s.panel.m_nListTopLine); }
  int Screen() { return s.p().m_nPanelSubState; }
  int Cursor() { return s.p().m_nCursorCell; }
  // Copies the address's bytes in memory order, first group first: on a little-endian machine
  // 0x0100A87F gives 127, 168, 0, 1.
  std::array<std::uint8_t, 4> Octets(std::uint32_t address) {
    std::array<std::uint8_t, 4> octets{};
    std::memcpy(octets.data(), &address, octets.size());
    return octets;
  }

  FbdPanelScript s;
  std::vector<std::string> texts;
  int modified = 0;
};

TEST_F(FbdPanelNetworkKeysTest, testNetConfigListScrollsAndPagesOpenFromTheirFirstRow) {
  s.panel.m_nListTopLine = 5;  // left behind by another list
  s.p().m_nPanelSubState = 3;
  Open(kNetConfig);
  EXPECT_EQ(Screen(), 0);
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(s.panel.m_nGlyphUnderCursor, PanelGlyph::kPointer);
  EXPECT_EQ(Window(), (std::array<std::string, 4>{" IP ADDRESS     ", " SUBNET MASK    ", " GATEWAY        ",
                                                  " MASTER IP      "}));
  struct Step {
    const char* keys;
    int cursor;
    int top;
  };
  const Step steps[] = {{"Down*4", 64, 1}, {"Down", 80, 2}, {"Down", 80, 2}, {"Up*4", 16, 1}, {"Up", 0, 0}};
  for (const Step& step : steps) {
    s.Press(step.keys);
    EXPECT_EQ(Cursor(), step.cursor) << step.keys;
    EXPECT_EQ(s.panel.m_nListTopLine, step.top) << step.keys;
  }
  // MASTER IP after scrolling down and back: the page from its first row, ESC back onto its line.
  s.Press("Down*5 Up*2 OK");
  EXPECT_EQ(Screen(), 6);
  EXPECT_EQ(s.panel.m_nListTopLine, 0);
  EXPECT_EQ(Buffer(0), "MASTER IP       ");
  EXPECT_EQ(Cursor(), 30);
  s.Press("ESC");
  EXPECT_EQ(Screen(), 0);
  EXPECT_EQ(Cursor(), 48);
  EXPECT_EQ(s.panel.m_nListTopLine, 0);
}

TEST_F(FbdPanelNetworkKeysTest, testAnAddressGroupOf999IsStoredAs255AndOkWithoutSelChangesNothing) {
  s.p().m_dwIpAddress = 0x0100A87F;  // 127.168.0.1
  Open(kNetConfig);
  s.Press("OK Up Down OK");  // a page without SEL: the keys change nothing
  EXPECT_EQ(Screen(), 3);
  EXPECT_EQ(Buffer(1), "127.168.000.001 ");
  EXPECT_EQ(modified, 0);
  // Cursor from 30 to the first group, skipping the dots; each of its digits 0 -> 9 -> 8... back to 9.
  s.Press("SEL Left*11");
  // An edit runs on its page's number plus 10, here 3 + 10. Cell 30 to cell 16 is 14 cells: eleven
  // digits and three dots.
  EXPECT_EQ(Screen(), 13);
  EXPECT_EQ(Cursor(), 16);
  s.Press("Up*8 Right Up*7 Right Up*6");  // 1 -> 9, 2 -> 9, 7 -> 3 (wraps)
  EXPECT_EQ(Buffer(1), "993.168.000.001 ");
  s.Press("Down*4");  // 3 -> 9 (wraps back)
  EXPECT_EQ(Buffer(1), "999.168.000.001 ");
  s.Press("OK");
  // The digits may read 999 while edited; the limit is applied at OK, which puts 255 both in the
  // stored address and on the redrawn line.
  EXPECT_EQ(Octets(s.p().m_dwIpAddress), (std::array<std::uint8_t, 4>{255, 168, 0, 1}));
  EXPECT_EQ(Screen(), 3);
  EXPECT_EQ(Buffer(1), "255.168.000.001 ");
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(texts.empty());  // not linked: stored, nothing sent, nothing said
  // ESC in an edit drops the digits.
  s.Press("SEL Down ESC");
  EXPECT_EQ(Buffer(1), "255.168.000.001 ");
  EXPECT_EQ(Screen(), 3);
}

TEST_F(FbdPanelNetworkKeysTest, testIapSetAnsweredYesWhileUnlinkedSaysSoAndReturnsToItsLine) {
  Open(kNetConfig);
  s.Press("Down*4 OK");
  EXPECT_EQ(Screen(), 7);
  // The question opens on no, cell 48, so a hasty second OK does nothing; Up moves to yes.
  EXPECT_EQ(Cursor(), 48);
  EXPECT_EQ(Buffer(0).substr(0, 7), "IAP SET");
  s.Press("Up OK");
  EXPECT_EQ(texts, (std::vector<std::string>{LoadString(62631)}));
  EXPECT_EQ(Screen(), 0);
  EXPECT_EQ(Cursor(), 64);
  EXPECT_EQ(s.panel.m_nListTopLine, 1);
  EXPECT_EQ(s.panel.m_nGlyphUnderCursor, PanelGlyph::kPointer);
  s.Press("OK OK");  // no: the same way back, without a message
  EXPECT_EQ(texts.size(), 1U);
  EXPECT_EQ(Cursor(), 64);
  EXPECT_EQ(s.panel.m_nListTopLine, 1);
}

TEST_F(FbdPanelNetworkKeysTest, testRoleTogglesOnlyAfterSelAndEscRestoresIt) {
  // Role 1 is shown as M and 0 as S. Up and Down both flip the shown letter; the program's value
  // follows only at OK.
  s.p().m_nNetRole = 1;
  Open(kNetConfig);
  s.Press("Down*5 OK");
  EXPECT_EQ(Screen(), 8);
  EXPECT_EQ(Buffer(0), "M/S SET        M");
  s.Press("Up Down");
  EXPECT_EQ(Buffer(0), "M/S SET        M");
  s.Press("SEL Up");
  EXPECT_EQ(Buffer(0), "M/S SET        S");
  s.Press("ESC");
  EXPECT_EQ(Buffer(0), "M/S SET        M");
  EXPECT_EQ(s.p().m_nNetRole, 1);
  s.Press("SEL Down OK");
  EXPECT_EQ(s.p().m_nNetRole, 0);
  EXPECT_TRUE(texts.empty());  // not linked: no "Write OK!"
  s.Press("ESC");
  EXPECT_EQ(Cursor(), 80);
  EXPECT_EQ(s.panel.m_nListTopLine, 2);
}

TEST_F(FbdPanelNetworkKeysTest, testLatchedSelHoldsTheNetConfigKeysWithoutARepaint) {
  Open(kNetConfig);
  s.p().m_nFbdPanelWord = 1;
  const int repaints = s.repaints;
  s.Press("Down Up");
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(s.repaints, repaints);
}

TEST_F(FbdPanelNetworkKeysTest, testEntryNumbersStepWithinTheirTables) {
  struct Case {
    int line;
    int entry;
    const char* keys;  // after SEL with the cursor on the line's high digit
    const char* shown;
  };
  const Case cases[] = {
      {0, 0x05, "Down", "35"},           // J: high 0 down -> 3
      {0, 0x0F, "Right Up", "01"},       // J: low F up with high 0 -> 1
      {1, 0x10, "Right Down", "1F"},     // K: low 0 down -> F
      {2, 0x1F, "Up", "0F"},             // NAI: high 1 up -> 0
      {3, 0x01, "Right Down", "00"},     // NAQ: 1 down -> 0
      {3, 0x0F, "Right Up", "01"},       // NAQ: 15 up -> 1
      {3, 0x00, "Right Down", "0F"},     // NAQ: 0 down -> 15
  };
  for (const Case& c : cases) {
    s.p().m_anNetIoScreenValues[static_cast<std::size_t>(c.line)] = c.entry;
    Open(kNetIo);
    EXPECT_EQ(Cursor(), 14);
    s.Press("Down*" + std::to_string(c.line));
    s.Press("SEL");
    EXPECT_EQ(Screen(), 13);
    s.Press(c.keys);
    EXPECT_EQ(Buffer(c.line).substr(14), c.shown) << c.line << " " << c.keys;
    s.Press("OK");
    EXPECT_EQ(Screen(), 3);
    EXPECT_EQ(Buffer(c.line).substr(14), c.shown);
    s.Press("ESC");
  }
}

TEST_F(FbdPanelNetworkKeysTest, testEntryZeroShowsTheHeaderOnlyAndIgnoresSelAndOk) {
  // Copied by value before the keys run. Entry 1 lives in slot 0, so entry number 0 has no slot,
  // and comparing slot 0 afterwards shows that the keys did not write there.
  const CNetIoEntry first = s.p().m_aNetIoAQ[0];
  s.p().m_anNetIoScreenValues[3] = 1;
  Open(kNetIo);
  s.Press("Down*3 Right SEL Down OK OK");
  EXPECT_EQ(Screen(), 7);
  EXPECT_EQ(Buffer(0), "SET:  NAQ00     ");
  EXPECT_EQ(Buffer(1), "SLAVE IP        ");
  EXPECT_EQ(Buffer(2), "                ");
  EXPECT_EQ(Buffer(3), "SET:            ");
  s.Press("SEL");
  EXPECT_EQ(Screen(), 7);
  s.Press("Down SEL Up OK");
  EXPECT_EQ(Screen(), 7);
  EXPECT_EQ(s.p().m_aNetIoAQ[0].m_nKind, first.m_nKind);
  EXPECT_EQ(s.p().m_aNetIoAQ[0].m_abIp, first.m_abIp);
  s.Press("ESC");
  EXPECT_EQ(Screen(), 3);
  EXPECT_EQ(Cursor(), 62);
}

TEST_F(FbdPanelNetworkKeysTest, testSlaveOperandKindsCycleFromMToN01AndOkStoresIt) {
  CNetIoEntry& entry = s.p().m_aNetIoNI[0];
  entry.m_nKind = kKindM;
  entry.m_nIndex = 5;
  entry.m_abIp = {127, 0, 0, 1};
  s.p().m_anNetIoScreenValues[0] = 1;
  Open(kNetIo);
  s.Press("OK");
  EXPECT_EQ(Screen(), 4);
  EXPECT_EQ(Cursor(), 46);
  EXPECT_EQ(Buffer(2), "127.000.000.001 ");
  EXPECT_EQ(Buffer(3), "SET:  M05       ");
  s.Press("Down");
  EXPECT_EQ(Cursor(), 54);
  s.Press("SEL");
  std::vector<std::string> operands;
  for (int i = 0; i < 4; ++i) {
    s.Press("Up");
    operands.push_back(Buffer(3).substr(5, 4));
  }
  // A change of kind restarts the number at 01, so the full round ends on M01 and not on the M05
  // it began with.
  EXPECT_EQ(operands, (std::vector<std::string>{" N01", " I01", " Q01", " M01"}));
  // From the kind letter on column 6 two Rights reach the low digit on column 8, where Up turns 01
  // into 02.
  s.Press("Right*2 Up OK");
  EXPECT_EQ(Screen(), 4);
  EXPECT_EQ(entry.m_nKind, kKindM);
  EXPECT_EQ(entry.m_nIndex, 2);
  EXPECT_EQ(modified, 1);
  s.Press("Up");
  EXPECT_EQ(Cursor(), 46);
  s.Press("ESC ESC");
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  // 256 is 16 * 16, the menu line of item 17.
  EXPECT_EQ(Cursor(), 256);
}

TEST_F(FbdPanelNetworkKeysTest, testModbusModeToggleAndChannelRing) {
  // Here 0 is shown as TCP and 1 as RTU, against what the member's name suggests.
  s.p().m_nModbusTcpMode = 0;
  s.p().m_nModbusServerSelector = 1;
  Open(kModbus);
  EXPECT_EQ(Cursor(), 31);
  EXPECT_EQ(Buffer(1).substr(13), "TCP");
  s.Press("SEL Up");
  EXPECT_EQ(Buffer(1).substr(13), "RTU");
  s.Press("OK");
  EXPECT_EQ(s.p().m_nModbusTcpMode, 1);
  EXPECT_EQ(Screen(), 3);
  // The channels run in a ring from 1 to 8, so Down from 1 gives 08. The first OK stores the
  // number; the next one opens that channel's page.
  s.Press("Down SEL Down");
  EXPECT_EQ(Buffer(2).substr(14), "08");
  s.Press("OK");
  EXPECT_EQ(s.p().m_nModbusServerSelector, 8);
  s.Press("OK");
  EXPECT_EQ(Screen(), 4);
  EXPECT_EQ(Buffer(0).substr(0, 10), "CHANEL  08");
  s.Press("ESC");
  EXPECT_EQ(Cursor(), 31);
  s.Press("ESC");
  EXPECT_EQ(Cursor(), 272);
}

TEST_F(FbdPanelNetworkKeysTest, testSmtpPagesStopAtRows16To19AndMaskTheCode) {
  s.p().m_smtpUser.m_strReceiver = "ops@plant.test";
  s.p().m_smtpUser.m_strAuthCode = "secret";
  Open(kSmtp);
  EXPECT_EQ(Cursor(), 15);
  EXPECT_EQ(Buffer(13), "******          ");
  s.Press("Down*4");
  // One Down moves a page of four rows, so four put the top at 16, where it stays. The cursor
  // keeps column 15: 16 * 16 + 15 = 271.
  EXPECT_EQ(s.panel.m_nListTopLine, 16);
  EXPECT_EQ(Window()[0], "RECEIVE MAIL    ");
  EXPECT_EQ(Window()[1], "ops plant.test  ");
  s.Press("Down");
  EXPECT_EQ(s.panel.m_nListTopLine, 16);
  EXPECT_EQ(Cursor(), 15 + 256);
  const int repaints = s.repaints;
  s.Press("Up SEL OK");
  EXPECT_EQ(s.panel.m_nListTopLine, 16);
  EXPECT_EQ(s.repaints, repaints + 3);
  s.Press("ESC");
  EXPECT_EQ(s.p().m_nMenuItem, 0);
  EXPECT_EQ(Cursor(), 288);
}

TEST_F(FbdPanelNetworkKeysTest, testCardQuestionsOpenOnNoAndYesWhileUnlinkedSaysSo) {
  struct Case {
    int item;
    const char* title;
  };
  for (const Case c : {Case{14, "OUTPUT RECORD   "}, Case{15, "FORMAT CARD     "}}) {
    texts.clear();
    Open(c.item);
    EXPECT_EQ(Buffer(0), c.title);
    EXPECT_EQ(Cursor(), 48);
    s.Press("OK");  // no
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(s.p().m_nMenuItem, 0);
    EXPECT_EQ(Cursor(), 16 * (c.item - 1));
    Open(c.item);
    // The item number is passed along with the cursor so that OK counts as the answer to the
    // question and not as a choice on the menu.
    s.State(2, c.item, 0, 32);  // yes, where Up puts the cursor
    s.Press("OK");
    EXPECT_EQ(texts, (std::vector<std::string>{LoadString(62631)}));
    EXPECT_EQ(s.p().m_nMenuItem, 0);
    EXPECT_EQ(Cursor(), 16 * (c.item - 1));
  }
}

TEST_F(FbdPanelNetworkKeysTest, testTheItemsExistOnlyOnTheStoppedCurrentGenerationsMenu) {
  s.p().m_nGeneration = 1;  // the older menu ends at line 12
  Open(kNetConfig);
  s.Press("Down");
  // Had the item opened, the first line of the NETCONFIG list would now be in the buffer.
  EXPECT_NE(Screen(), 3);
  EXPECT_NE(Buffer(0), " IP ADDRESS     ");
  EXPECT_TRUE(texts.empty());
}

}  // namespace
}  // namespace qm::tests
