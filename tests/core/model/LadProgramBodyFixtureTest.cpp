// The ladder program body read from bytes made by hand, item by item in the
// stored order: every table, text and word lands where the format puts it.
// Each table's records carry their own pattern, so a record read into the
// wrong table, or one byte early or late, shows.

#include <core/model/CElemNote.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <support/FilledLadProgram.h>
#include <support/HandMadeBytes.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace qm::tests {
namespace {

constexpr std::size_t kGrid = 9600;
constexpr std::size_t kRows = 1500;

/// Byte k of record n of the table called `table`: below 160, so that no
/// repair of the reader (0xA3 comparator inputs, 0xF2 timer lines) touches it.
std::uint8_t Pattern(int table, int n, std::size_t k) {
  return static_cast<std::uint8_t>((table * 37 + n * 11 + static_cast<int>(k) * 3) % 160);
}

void PatternRecords(HandMadeBytes& b, int table, int records, std::size_t bytes) {
  for (int n = 1; n <= records; ++n) {
    for (std::size_t k = 0; k < bytes; ++k) b.Byte(Pattern(table, n, k));
  }
}

/// Whether records 1..records of the table hold the pattern (the first `bytes` of each).
template <class Table>
bool HoldsPattern(const Table& t, int table, int records, std::size_t bytes = Table::kRecordBytes) {
  for (int n = 1; n <= records; ++n) {
    const std::span<const std::uint8_t> r = t.Record(n);
    for (std::size_t k = 0; k < bytes; ++k) {
      if (r[k] != Pattern(table, n, k)) return false;
    }
  }
  return true;
}

enum Tables {
  kTimerTable = 1, kCounterTable, kCounterThird, kCompareTable, kRtcTable, kHmiTable, kLinkTable, kAnalogTable,
  kAsTable, kMdTable, kMxTable, kArTable, kPidTable, kPwmTable, kDrTable, kAqTable, kShiftTable, kScreens,
  kGlyphs, kMuTable, kFilterTable, kNqTable, kLgTable, kMvTable, kCvTable
};

/// Item 10: per block number the records of eight families and the counter's third byte.
void BlockRecordItems(HandMadeBytes& b) {
  for (int n = 1; n <= 31; ++n) {
    for (const int table : {kTimerTable, kCounterTable, kCounterThird, kCompareTable, kRtcTable, kHmiTable,
                            kLinkTable, kAnalogTable}) {
      const std::size_t bytes = table == kCounterThird ? 1 : 10;
      for (std::size_t k = 0; k < bytes; ++k) b.Byte(Pattern(table, n, k));
    }
  }
}

/// Items 1-30, then 31-44 of a current-generation body with header " PQM3 Ver:3.75".
HandMadeBytes HandMadeLadderBody(int modelCode) {
  HandMadeBytes b;
  b.Chars(" PQM3 Ver:3.75");
  b.Byte(static_cast<std::uint8_t>(modelCode));
  b.Byte(1).Chars("\xB1\xB2\xB3\xB4");  // password 1234, bit 7 set
  b.Byte(0).Chars("012");              // reserved, 12 comment lines
  for (const std::uint8_t setting : {2, 1, 3, 1, 4, 0, 1}) b.Byte(setting);
  for (std::size_t i = 0; i < kGrid; ++i) {
    b.Byte(i == 5 ? 0x21 : 0).Byte(i == 5 ? 0x22 : (i == kGrid - 1 ? 0x23 : 0));  // grid byte, link byte
  }
  for (std::size_t row = 0; row < kRows; ++row) b.Byte(row == 3 || row == kRows - 1 ? 1 : 0);
  BlockRecordItems(b);
  PatternRecords(b, kAsTable, 31, 20);
  PatternRecords(b, kMdTable, 31, 20);
  PatternRecords(b, kMxTable, 15, 20);
  PatternRecords(b, kArTable, 15, 30);
  PatternRecords(b, kPidTable, 15, 30);
  PatternRecords(b, kPwmTable, 2, 56);
  PatternRecords(b, kDrTable, 240, 10);
  PatternRecords(b, kAqTable, 4, 10);
  PatternRecords(b, kShiftTable, 1, 10);
  PatternRecords(b, kScreens, 31, 64);
  // Comment table: one map of inputs (kind 1) with the entry of I03 (key 2).
  b.Int(1).Int(1).Int(1).Int(2).Int(5).Chars("start");
  for (std::size_t row = 0; row < kRows; ++row) {
    for (int line = 0; line < 4; ++line) b.Text(row == 3 && line == 1 ? "pump side" : "");
  }
  for (const char* text : {"Pumps", "Acme", "A. Smith", "2.1", "2026-12-15", "first", "second", "third"}) {
    b.Text(text);
  }
  PatternRecords(b, kGlyphs, 60, 32);
  b.Int(1).Ints({1, 2, 3, 4, 5, 6, 7, 800}).Text("I02").Text("Q03").Text("Q04");  // one simulation rule
  for (int i = 0; i < 40; ++i) b.Int(5000 + i);                                    // retained values
  PatternRecords(b, kMuTable, 15, 10);
  b.Ints({2, 3, 4, 1, 2, 3, 0, 1});  // language, variant, station, DR signed, RS485, baud, generation, 5 contacts
  b.Ints({2, 11, 12, 13, 14, 15});   // daylight saving: USA and its rule
  b.Int(6);                          // keep code
  // Current generation.
  for (std::size_t k = 0; k < 400; ++k) b.Byte(Pattern(kFilterTable, 0, k));
  PatternRecords(b, kNqTable, 15, 10);
  b.Ints({1, 1, 8});  // UTC sign, enable, hours
  b.Four(192, 168, 1, 10).Four(192, 168, 1, 1).Four(255, 255, 255, 0).Four(192, 168, 1, 2);
  b.Int(999);
  for (const int entries : {63, 63, 31, 15}) {
    for (int e = 0; e < entries; ++e) {
      b.Four(10, 0, 0, static_cast<std::uint8_t>(e)).Int(entries).Int(e).Text("").Text("");
    }
  }
  b.Int(2);  // Modbus TCP mode
  for (int s = 0; s < 8; ++s) b.Int(500 + s).Four(10, 0, 0, static_cast<std::uint8_t>(s)).Text("");
  b.Four(10, 0, 0, 5).Text("127.0.0.5").Int(25).Text("relay@example.org").Text("code").Text("me@example.org");
  b.Int(1);  // e-mail enabled
  PatternRecords(b, kLgTable, 15, 10);
  b.Int(2);  // network role
  b.Int(1).Text("mail.example.org").Four(10, 0, 0, 6).Int(4).Int(2).Text("first").Text("second");
  b.Int(77);  // SWH value
  PatternRecords(b, kMvTable, 31, 20);
  PatternRecords(b, kCvTable, 15, 20);
  return b;
}

std::string Shown(std::span<const char> field) { return std::string(field.data()); }

TEST(LadProgramBodyFixture, EveryItemOfAHandMadeCurrentBodyLandsInItsPlace) {
  g_pFontFile = nullptr;
  const int model = MakeFilledLadProgram(ShippedCatalogueDir(), true, false)->m_nModelCode;
  const HandMadeBytes body = HandMadeLadderBody(model);
  CLADProgram p(ShippedCatalogueDir());
  Archive::Reader ar(body.bytes());
  LadBodyLoadOptions options;
  options.bOpeningProject = true;
  const LadBodyResult read = LadProgramBody::Read(p, ar, options);
  ASSERT_TRUE(read.ok()) << read.strError;
  EXPECT_TRUE(ar.atEnd());

  // Items 1-9.
  EXPECT_EQ(std::string(p.m_acHeader.data(), p.m_acHeader.size()), " PQM3 Ver:3.75");
  EXPECT_EQ(p.m_nModelCode, model);
  EXPECT_EQ(p.m_nPassword, 0x1234);
  EXPECT_EQ(p.m_commentLineCount, 12);
  EXPECT_EQ(p.m_nRemoteIoMode, 2);
  EXPECT_EQ(p.m_nMKeepOff, 1);
  EXPECT_EQ(p.m_nIoCountIndex, 3);
  EXPECT_EQ(p.m_nIoAlarmOff, 1);
  EXPECT_EQ(p.m_nCKeep, 4);
  EXPECT_EQ(p.m_nBacklight, 0);
  EXPECT_EQ(p.m_nZSet, 1);
  EXPECT_EQ(p.m_grid[5], 0x21);
  EXPECT_EQ(p.m_linkArea[5], 0x22);
  EXPECT_EQ(p.m_linkArea[kGrid - 1], 0x23);
  EXPECT_EQ(p.m_rowKind[3], 1);
  EXPECT_EQ(p.m_rowKind[kRows - 1], 1);
  EXPECT_EQ(p.m_rowKind[4], 0);

  // Items 10-20: the parameter tables and the screens.
  EXPECT_TRUE(HoldsPattern(p.m_timerParams, kTimerTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_counterParams, kCounterTable, 31));
  for (int n = 1; n <= 31; ++n) {
    EXPECT_EQ(p.m_counterParams.bytes[CounterIntervalThirdAt(n)], Pattern(kCounterThird, n, 0)) << n;
  }
  EXPECT_TRUE(HoldsPattern(p.m_compareParams, kCompareTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_rtcParams, kRtcTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_hmiParams, kHmiTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_linkParams, kLinkTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_analogParams, kAnalogTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_asParams, kAsTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_mdParams, kMdTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_mxParams, kMxTable, 15));
  EXPECT_TRUE(HoldsPattern(p.m_arParams, kArTable, 15));
  EXPECT_TRUE(HoldsPattern(p.m_pidParams, kPidTable, 15));
  EXPECT_TRUE(HoldsPattern(p.m_pwmParams, kPwmTable, 2, 56));
  EXPECT_TRUE(HoldsPattern(p.m_drParams, kDrTable, 240));
  EXPECT_TRUE(HoldsPattern(p.m_aqParams, kAqTable, 4));
  EXPECT_TRUE(HoldsPattern(p.m_shiftParams, kShiftTable, 1));
  for (int n = 1; n <= 31; ++n) {
    for (std::size_t k = 0; k < 64; ++k) {
      ASSERT_EQ(p.m_hmiScreens[static_cast<std::size_t>(n)][k], Pattern(kScreens, n, k)) << "H" << n << " cell " << k;
    }
  }

  // Items 21-26: comments, title block, glyphs, the rule, the retained values.
  EXPECT_EQ(p.m_pElemNote->GetNoteByText("I03"), "start");
  EXPECT_EQ(Shown(p.m_commentText[3][1]), "pump side");
  EXPECT_EQ(Shown(p.m_commentText[3][0]), "");
  EXPECT_EQ(Shown(p.m_titleBlock.acTitle), "Pumps");
  EXPECT_EQ(Shown(p.m_titleBlock.acCompany), "Acme");
  EXPECT_EQ(Shown(p.m_titleBlock.acProgrammer), "A. Smith");
  EXPECT_EQ(Shown(p.m_titleBlock.acVersion), "2.1");
  EXPECT_EQ(Shown(p.m_titleBlock.acDate), "2026-12-15");
  EXPECT_EQ(Shown(p.m_titleBlock.acRemarks[0]), "first");
  EXPECT_EQ(Shown(p.m_titleBlock.acRemarks[2]), "third");
  for (int g = 1; g <= 60; ++g) {
    for (std::size_t k = 0; k < 32; ++k) {
      ASSERT_EQ(p.m_aUserGlyphs[static_cast<std::size_t>(g - 1)][k], Pattern(kGlyphs, g, k)) << g;
    }
  }
  ASSERT_EQ(p.m_simRules.size(), 1u);
  const SimRule& rule = p.m_simRules[0];
  EXPECT_EQ((std::array<int, 8>{rule.andFlag, rule.input, rule.status, rule.output1, rule.output2, rule.status1,
                                 rule.status2, rule.delayMs}),
            (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 800}));
  EXPECT_EQ(rule.text3, "I02");  // the input's text first
  EXPECT_EQ(rule.text1, "Q03");
  EXPECT_EQ(rule.text2, "Q04");
  EXPECT_EQ(p.m_dataRegisterValues[201][0], 5000);
  EXPECT_EQ(p.m_dataRegisterValues[239][0], 5038);
  EXPECT_EQ(p.m_dataRegisterValues[CLADProgram::kDrValueRecords][0], 5039);

  // Items 27-30.
  EXPECT_TRUE(HoldsPattern(p.m_muParams, kMuTable, 15));
  EXPECT_EQ(p.m_nLcdLanguage, 2);
  EXPECT_EQ(p.m_nLanguageVariant, 3);
  EXPECT_EQ(p.m_nDrSigned, 1);
  EXPECT_EQ(p.m_nRs485Mode, 2);
  EXPECT_EQ(p.m_nBaudIndex, 3);
  EXPECT_EQ(p.m_bFiveContact, 1);
  EXPECT_EQ(p.m_nDstMode, 2);
  EXPECT_EQ(p.m_anDstRules[1], (std::array<int, 5>{11, 12, 13, 14, 15}));
  EXPECT_EQ(p.m_nKeepCode, 6);

  // Items 31-44.
  for (std::size_t k = 0; k < 400; ++k) ASSERT_EQ(p.m_filterParams.bytes[k], Pattern(kFilterTable, 0, k)) << k;
  EXPECT_TRUE(HoldsPattern(p.m_nqParams, kNqTable, 15));
  EXPECT_EQ(p.m_nUtcSign, 1);
  EXPECT_EQ(p.m_nUtcEnable, 1);
  EXPECT_EQ(p.m_nUtcHours, 8);
  const auto bytesOf = [](std::uint32_t address) {
    std::array<std::uint8_t, 4> b{};
    std::memcpy(b.data(), &address, 4);
    return b;
  };
  EXPECT_EQ(bytesOf(p.m_dwIpAddress), (std::array<std::uint8_t, 4>{192, 168, 1, 10}));
  EXPECT_EQ(bytesOf(p.m_dwSubnetMask), (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(bytesOf(p.m_dwMasterIp), (std::array<std::uint8_t, 4>{192, 168, 1, 2}));
  EXPECT_EQ(p.m_aNetIoNI[62].m_nIndex, 62);
  EXPECT_EQ(p.m_aNetIoNQ[1].m_nKind, 63);
  EXPECT_EQ(p.m_aNetIoAI[30].m_abIp[3], 30);
  EXPECT_EQ(p.m_aNetIoAQ[14].m_nKind, 15);
  EXPECT_EQ(p.m_nModbusTcpMode, 2);
  EXPECT_EQ(p.m_modbusServers[7].m_nValue, 507);
  EXPECT_EQ(p.m_modbusServers[7].m_abIp[3], 7);
  EXPECT_EQ(p.m_smtpUser.m_strServerIp, "127.0.0.5");
  EXPECT_EQ(p.m_smtpUser.m_nPort, 25);
  EXPECT_EQ(p.m_smtpUser.m_strSender, "relay@example.org");
  EXPECT_EQ(p.m_smtpUser.m_strAuthCode, "code");
  EXPECT_EQ(p.m_smtpUser.m_strReceiver, "me@example.org");
  EXPECT_EQ(p.m_bEmailEnabled, 1);
  EXPECT_TRUE(HoldsPattern(p.m_lgParams, kLgTable, 15));
  EXPECT_EQ(p.m_nNetRole, 2);
  EXPECT_EQ(p.m_smtpServer.m_nMode, 1);
  EXPECT_EQ(p.m_smtpServer.m_strServerName, "mail.example.org");
  EXPECT_EQ(p.m_smtpServer.m_abServerIp[3], 6);
  EXPECT_EQ(p.m_smtpServer.m_nValue, 4);  // the chosen address
  EXPECT_EQ(p.m_smtpServer.m_nCount, 2);  // the list's own count
  EXPECT_EQ(p.m_smtpServer.m_list, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(p.m_nSwhValue, 77);
  EXPECT_TRUE(HoldsPattern(p.m_mvParams, kMvTable, 31));
  EXPECT_TRUE(HoldsPattern(p.m_cvParams, kCvTable, 15));
}

}  // namespace
}  // namespace qm::tests
