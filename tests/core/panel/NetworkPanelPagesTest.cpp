/*
 * Drives the network pages of the panel against a real program model and reads the result back
 * from the LCD buffer, the edit digits and the model. The panel sub-state selects what a page
 * shows: a view sub-state shows stored values, and the same number plus 10 shows the digits being
 * typed. On OK, the cursor cell decides which entry is opened or which field is committed, and the
 * page then returns to its view. Tests therefore set sub-state, digits and cursor before each
 * call.
 */
#include "LcdText.h"

#include <core/model/CProgramBase.h>
#include <core/model/ElementTypes.h>
#include <core/panel/NetworkPanelPages.h>
#include <core/panel/PanelGlyphs.h>
#include <support/TestPaths.h>

#include <arpa/inet.h>

#include <gtest/gtest.h>

namespace qm::tests {

namespace {

using Lines = std::array<std::string, 4>;

class NetworkPanelPagesTest : public ::testing::Test {
protected:
  // Edit digits are indexed by the LCD cell that shows them, so the list fills neighbouring cells
  // from the first one on.
  void SetDigits(int first, std::initializer_list<int> digits) {
    for (const int d : digits) program.m_anPanelDigits[static_cast<std::size_t>(first++)] = d;
  }
  Lines Lcd(int top = 0) { return LcdLines(lcd, top); }

  CProgramBase program{ShippedCatalogueDir()};
  LcdBuffer lcd;
  int cursorGlyph = 0;
  // Must stay the last member: members are built in declaration order, and this one is constructed
  // from the three above.
  NetworkPanelPages pages{lcd, program, cursorGlyph};
};

}  // namespace

TEST_F(NetworkPanelPagesTest, testAddressPagesShowStoredOrTypedDigits) {
  // inet_addr returns the address in network byte order, so the first octet is the first byte in
  // memory.
  program.m_dwIpAddress = inet_addr("127.168.1.10");
  program.m_nPanelSubState = 3;
  pages.RenderAddressPage(0);
  EXPECT_EQ(Lcd()[0], "IP ADDRESS      ");
  EXPECT_EQ(Lcd()[1], "127.168.001.010 ");
  // Another page's sub-state: zeros.
  pages.RenderAddressPage(1);
  EXPECT_EQ(Lcd(), (Lines{"SUBNET MASK     ", "000.000.000.000 ", "                ", "                "}));
  program.m_nPanelSubState = 14;
  // Fifteen entries cover cells 16 to 30. The zeros at 19, 23 and 27 only fill the cells of the
  // dots.
  SetDigits(16, {2, 5, 5, 0, 2, 5, 5, 0, 2, 5, 5, 0, 0, 0, 0});
  pages.RenderAddressPage(1);
  EXPECT_EQ(Lcd()[1], "255.255.255.000 ");
}

TEST_F(NetworkPanelPagesTest, testNetConfigListAndRolePage) {
  pages.RenderNetConfigMenu();
  EXPECT_EQ(Lcd(2), (Lines{" GATEWAY        ", " MASTER IP      ", " IAP SET        ", " NET SET        "}));
  program.m_nPanelSubState = 8;
  program.m_nNetRole = 0;
  pages.RenderMasterSlavePage();
  EXPECT_EQ(Lcd()[0], "M/S SET        S");
  // Sub-state 18 is the edit form of 8: the role comes from the digit at cell 15, while the stored
  // role is still 0.
  program.m_nPanelSubState = 18;
  program.m_anPanelDigits[15] = 1;
  pages.RenderMasterSlavePage();
  EXPECT_EQ(Lcd()[0], "M/S SET        M");
}

TEST_F(NetworkPanelPagesTest, testNetIoSetPageAndItsOk) {
  // Entry numbers are shown as two hex digits: 0x12 as J12 and 15 as NAQ0F.
  program.m_anNetIoScreenValues = {0x12, 1, 2, 15};
  program.m_nPanelSubState = 3;
  pages.RenderNetIoSetScreen();
  EXPECT_EQ(Lcd(), (Lines{"SET:         J12", "SET:         K01", "SET:       NAI02", "SET:       NAQ0F"}));

  // OK on line 2 opens the NAI slave page with the cursor on the address.
  program.m_aNetIoAI[1].m_abIp = {127, 0, 0, 7};
  program.m_aNetIoAI[1].m_nKind = ElemType::DR;
  program.m_aNetIoAI[1].m_nIndex = 0x0C;
  program.m_nCursorCell = 46;
  pages.OnNetIoSetOk();
  EXPECT_EQ(program.m_nPanelSubState, 6);
  EXPECT_EQ(program.m_nCursorCell, 46);
  EXPECT_EQ(Lcd(), (Lines{"SET:  NAI02     ", "SLAVE IP        ", "127.000.000.007 ", "SET: DR0C       "}));
  EXPECT_EQ(cursorGlyph, PanelGlyph::kDigit0 + 7);
  // The view copied the address into the edit digits.
  EXPECT_EQ(program.m_anPanelDigits[32], 1);
  EXPECT_EQ(program.m_anPanelDigits[46], 7);
}

TEST_F(NetworkPanelPagesTest, testSlavePageEditsAndCommits) {
  program.m_anNetIoScreenValues[0] = 3;
  program.m_nPanelSubState = 14;
  // The first octet is typed as 300 to exceed a byte.
  SetDigits(32, {3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9});
  // Cell 54 holds the element kind, 55 and 56 the hex digits of its index: 1 and 10 make 0x1A.
  SetDigits(54, {ElemType::M, 1, 10});
  pages.RenderSlaveIpSetScreen('$', 3);
  // An octet typed above 255 shows 255, the value OK stores.
  EXPECT_EQ(Lcd()[2], "255.001.002.009 ");
  EXPECT_EQ(Lcd()[3], "SET:  M1A       ");
  // A cursor on the address line commits the address alone; cell 55 below commits the operand.
  program.m_nCursorCell = 40;
  const int kindBefore = program.m_aNetIoNI[2].m_nKind;
  pages.OnNetIoSetOk();
  EXPECT_EQ(program.m_nPanelSubState, 4);
  EXPECT_EQ(program.m_aNetIoNI[2].m_abIp, (std::array<std::uint8_t, 4>{255, 1, 2, 9}));
  EXPECT_EQ(program.m_aNetIoNI[2].m_strIp, "255.1.2.9");
  EXPECT_EQ(program.m_aNetIoNI[2].m_nKind, kindBefore);  // only the address was committed
  // The first OK went back to the view, so the edit sub-state is set again. The operand digits
  // typed earlier are still in their cells.
  program.m_nPanelSubState = 14;
  program.m_nCursorCell = 55;
  pages.OnNetIoSetOk();
  EXPECT_EQ(program.m_aNetIoNI[2].m_nKind, ElemType::M);
  EXPECT_EQ(program.m_aNetIoNI[2].m_nIndex, 0x1A);
  EXPECT_EQ(Lcd()[3], "SET:  M1A       ");
}

TEST_F(NetworkPanelPagesTest, testEntryOutsideItsTableShowsAndStoresNothing) {
  // 64, 32 and 16 lie beyond the J, NAI and NAQ tables, and 0 lies before the first entry. The
  // names still appear in hex, 64 as J40.
  for (const auto& [table, entry, index, name] :
       {std::tuple{'$', 64, 0, "SET:    J40     "}, std::tuple{'$', 0, 0, "SET:    J00     "},
        std::tuple{'&', 32, 2, "SET:  NAI20     "}, std::tuple{'\'', 16, 3, "SET:  NAQ10     "}}) {
    program.m_anNetIoScreenValues[static_cast<std::size_t>(index)] = entry;
    program.m_nPanelSubState = 4 + index;
    pages.RenderSlaveIpSetScreen(table, entry);
    EXPECT_EQ(Lcd(), (Lines{name, "SLAVE IP        ", "                ", "SET:            "}));
    // OK in the edit sub-state reaches no record.
    const auto before = program.m_aNetIoNI;
    program.m_nPanelSubState = 14 + index;
    program.m_nCursorCell = 32;
    pages.OnNetIoSetOk();
    // An unchanged edit sub-state shows that OK stopped before its commit, which would have
    // returned to the view.
    EXPECT_EQ(program.m_nPanelSubState, 14 + index) << table;
    EXPECT_EQ(program.m_aNetIoNI[62].m_strIp, before[62].m_strIp);
  }
}

TEST_F(NetworkPanelPagesTest, testModbusPagesAndTheirOk) {
  program.m_nModbusTcpMode = 2;
  program.m_nModbusServerSelector = 3;
  program.m_nPanelSubState = 3;
  pages.RenderModbusTcpScreen();
  EXPECT_EQ(Lcd(), (Lines{"MODBUS TCP      ", "TCP/RTU      RTU", "CHANNEL       03", "                "}));
  program.m_nCursorCell = 47;
  pages.OnModbusSetOk();
  EXPECT_EQ(program.m_nPanelSubState, 4);
  EXPECT_EQ(program.m_nCursorCell, 46);
  EXPECT_EQ(Lcd(), (Lines{"CHANEL  03      ", "SERVER IP       ", "000.000.000.000 ", "ID:  00         "}));

  program.m_nPanelSubState = 14;
  // The two ID digits sit at cells 53 and 54 and combine in decimal, 9 and 7 to 97. Channel 3 is
  // server record 2.
  SetDigits(53, {9, 7});
  program.m_nCursorCell = 54;
  pages.OnModbusSetOk();
  EXPECT_EQ(program.m_modbusServers[2].m_nValue, 97);
  EXPECT_EQ(program.m_nPanelSubState, 4);
  EXPECT_EQ(Lcd()[3], "ID:  97         ");
  // A channel outside 1..8 becomes 1.
  program.m_nModbusServerSelector = 9;
  pages.RenderModbusServerPage();
  // Rendering itself corrects the selector in the model, not just the number on the screen.
  EXPECT_EQ(program.m_nModbusServerSelector, 1);
}

TEST_F(NetworkPanelPagesTest, testSmtpPageRunsLongTextsOn) {
  program.m_smtpUser.m_abServerIp = {127, 0, 0, 1};
  program.m_smtpUser.m_nPort = 25;
  program.m_smtpUser.m_strSender = "relay.one@plant.test";  // 20 characters
  program.m_smtpUser.m_strReceiver = std::string(200, 'R');
  pages.RenderSmtpDataScreen();
  EXPECT_EQ(Lcd(0), (Lines{"SMTP SERVER IP  ", "                ", "127.000.000.001 ", "                "}));
  EXPECT_EQ(Lcd(4)[1], "00025           ");
  // The sender begins at column 8 of the label line, so 8 of its 20 characters fit here and 12 run
  // on. The "@" shows as a blank cell.
  EXPECT_EQ(Lcd(8)[0], "SEND MAIrelay.on");
  EXPECT_EQ(Lcd(8)[1], "e plant.test    ");
  EXPECT_EQ(Lcd(16)[0], "RECEIVE MAIL    ");
  EXPECT_EQ(Lcd(20)[3], "RRRRRRRRRRRRRRRR");
  EXPECT_EQ(lcd.Get(400), PanelGlyph::kBlank);  // line 25 stays clear
}

}  // namespace qm::tests
