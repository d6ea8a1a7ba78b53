// The ladder program body read from bytes made by hand, item by item in the
// stored order: every table, text and word lands where the format puts it.
// Each table's records carry their own pattern, so a record read into the
// wrong table, or one byte early or late, shows.

#include <core/model/CElemNote.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/LadProgramBody.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Archive.h>
#include <support/FilledLadProgram.h>
#include <support/HandMadeBytes.h>
#include <support/HandMadeLadderBody.h>
#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Takes the text up to the first NUL, so a fixed-size field needs a terminator inside it, and
// bytes behind the terminator are not compared.
std::string Shown(std::span<const char> field) { return std::string(field.data()); }

/// Reads the hand-made body into `p` as opening a project does, to its last byte.
void ReadHandMadeLadBody(CLADProgram& p, const HandMadeBytes& body) {
  // The reader takes its input straight from the hand-made bytes, so the production writer has no
  // part in what is read here.
  Archive::Reader ar(body.bytes());
  LadBodyLoadOptions options;
  options.bOpeningProject = true;
  const LadBodyResult read = LadProgramBody::Read(p, ar, options);
  // A fatal failure in this helper returns only from the helper. Callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE so that they don't go on to inspect a half-read program.
  ASSERT_TRUE(read.ok()) << read.strError;
  // A reader that skips the last items can still report success with the earlier values right; the
  // leftover bytes give it away.
  EXPECT_TRUE(ar.atEnd());
}

TEST(LadProgramBodyFixture, EveryItemOfAHandMadeCurrentBodyLandsInItsPlace) {
  // The font file is process-wide state, so each test clears it before it builds a program.
  g_pFontFile = nullptr;
  // Only the model code is wanted. The filled program is a temporary that is gone after this
  // statement, and its other contents never reach the test.
  const int model = MakeFilledLadProgram(ShippedCatalogueDir(), true, false)->m_nModelCode;
  const HandMadeBytes body = HandMadeLadderBody(model);
  CLADProgram p(ShippedCatalogueDir());
  ASSERT_NO_FATAL_FAILURE(ReadHandMadeLadBody(p, body));

  // Items 1-9.
  EXPECT_EQ(std::string(p.m_acHeader.data(), p.m_acHeader.size()), " PQM3 Ver:3.75");
  EXPECT_EQ(p.m_nModelCode, model);
  EXPECT_EQ(p.m_nPassword, 0x1234);
  EXPECT_EQ(p.m_commentLineCount, 12);
  EXPECT_EQ(p.m_nRemoteIoMode, 2);
  EXPECT_EQ(p.m_nMKeepOff, 1);
  EXPECT_EQ(p.m_nIoCountIndex, 3);
  EXPECT_EQ(p.m_nIoAlarmOff, 5);
  EXPECT_EQ(p.m_nCKeep, 4);
  EXPECT_EQ(p.m_nBacklight, 6);
  EXPECT_EQ(p.m_nZSet, 7);
  // The grid and the link area are probed at the same index with different values, so swapping the
  // two areas shows.
  EXPECT_EQ(p.m_grid[5], 0x21);
  EXPECT_EQ(p.m_linkArea[5], 0x22);
  // The last byte proves that the area was read at its full length.
  EXPECT_EQ(p.m_linkArea[kHandMadeGrid - 1], 0x23);
  EXPECT_EQ(p.m_rowKind[3], 1);
  EXPECT_EQ(p.m_rowKind[kHandMadeRows - 1], 1);
  // Row 4, right behind the marked row 3, must stay 0, which catches marks that slid by one row or
  // were smeared over several.
  EXPECT_EQ(p.m_rowKind[4], 0);

  // Items 10-20: the parameter tables and the screens.
  EXPECT_TRUE(HoldsHandMadePattern(p.m_timerParams, kTimerTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_counterParams, kCounterTable, 31));
  // One byte of each counter record is held apart from the rest of the record, at the index
  // CounterIntervalThirdAt gives. It has its own pattern and is compared separately.
  for (int n = 1; n <= 31; ++n) {
    EXPECT_EQ(p.m_counterParams.bytes[CounterIntervalThirdAt(n)], HandMadePattern(kCounterThird, n, 0)) << n;
  }
  EXPECT_TRUE(HoldsHandMadePattern(p.m_compareParams, kCompareTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_rtcParams, kRtcTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_hmiParams, kHmiTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_linkParams, kLinkTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_analogParams, kAnalogTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_asParams, kAsTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_mdParams, kMdTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_mxParams, kMxTable, 15));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_arParams, kArTable, 15));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_pidParams, kPidTable, 15));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_pwmParams, kPwmTable, 2, 56));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_drParams, kDrTable, 240));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_aqParams, kAqTable, 4));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_shiftParams, kShiftTable, 1));
  // Screens count from 1, and the slot at index 0 is not looked at. ASSERT ends the test at the
  // first wrong cell instead of reporting up to 31 * 64 = 1984 of them.
  for (int n = 1; n <= 31; ++n) {
    for (std::size_t k = 0; k < 64; ++k) {
      ASSERT_EQ(p.m_hmiScreens[static_cast<std::size_t>(n)][k], HandMadePattern(kScreens, n, k)) << "H" << n << " cell " << k;
    }
  }

  // Items 21-26: comments, title block, glyphs, the rule, the retained values.
  EXPECT_EQ(p.m_pElemNote->GetNoteByText("I03"), "start");
  EXPECT_EQ(Shown(p.m_commentText[3][1]), "pump side");
  // The line before the filled one must be empty, which shows that the text was not put one line
  // early.
  EXPECT_EQ(Shown(p.m_commentText[3][0]), "");
  EXPECT_EQ(Shown(p.m_titleBlock.acTitle), "Pumps");
  EXPECT_EQ(Shown(p.m_titleBlock.acCompany), "Acme");
  EXPECT_EQ(Shown(p.m_titleBlock.acProgrammer), "A. Smith");
  EXPECT_EQ(Shown(p.m_titleBlock.acVersion), "2.1");
  EXPECT_EQ(Shown(p.m_titleBlock.acDate), "2026-12-15");
  EXPECT_EQ(Shown(p.m_titleBlock.acRemarks[0]), "first");
  EXPECT_EQ(Shown(p.m_titleBlock.acRemarks[2]), "third");
  // Glyphs are numbered from 1 in the pattern but from 0 in the array: glyph 1 sits at index 0 and
  // glyph 60 at index 59.
  for (int g = 1; g <= 60; ++g) {
    for (std::size_t k = 0; k < 32; ++k) {
      ASSERT_EQ(p.m_aUserGlyphs[static_cast<std::size_t>(g - 1)][k], HandMadePattern(kGlyphs, g, k)) << g;
    }
  }
  // Must be fatal, as the next line takes a reference to element 0.
  ASSERT_EQ(p.m_simRules.size(), 1u);
  const SimRule& rule = p.m_simRules[0];
  // The eight numbers all differ, so two swapped fields show. The extra parentheses keep the macro
  // from splitting its arguments at the commas inside the braces.
  EXPECT_EQ((std::array<int, 8>{rule.andFlag, rule.input, rule.status, rule.output1, rule.output2, rule.status1,
                                 rule.status2, rule.delayMs}),
            (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 800}));
  EXPECT_EQ(rule.text3, "I02");  // the input's text first
  EXPECT_EQ(rule.text1, "Q03");
  EXPECT_EQ(rule.text2, "Q04");
  // The values rise by one per register: 201 holds 5000 and 239 holds 5000 + 38 = 5038. The last
  // record, reached through its constant, holds the next one, 5039.
  EXPECT_EQ(p.m_dataRegisterValues[201][0], 5000);
  EXPECT_EQ(p.m_dataRegisterValues[239][0], 5038);
  EXPECT_EQ(p.m_dataRegisterValues[CLADProgram::kDrValueRecords][0], 5039);

  // Items 27-30.
  EXPECT_TRUE(HoldsHandMadePattern(p.m_muParams, kMuTable, 15));
  // These six words hold 2 to 7 in stored order, so a word skipped or read twice shifts each value
  // after it.
  EXPECT_EQ(p.m_nLcdLanguage, 2);
  EXPECT_EQ(p.m_nLanguageVariant, 3);
  EXPECT_EQ(p.m_nStationNo, 4);
  EXPECT_EQ(p.m_nDrSigned, 5);
  EXPECT_EQ(p.m_nRs485Mode, 6);
  EXPECT_EQ(p.m_nBaudIndex, 7);
  EXPECT_EQ(p.m_bFiveContact, 1);
  EXPECT_EQ(p.m_nDstMode, 2);
  // Mode 2 goes with rule set index 1, as the sets are stored from index 0 for mode 1.
  EXPECT_EQ(p.m_anDstRules[1], (std::array<int, 5>{11, 12, 13, 14, 15}));
  EXPECT_EQ(p.m_nKeepCode, 6);

  // Items 31-44.
  for (std::size_t k = 0; k < 400; ++k) ASSERT_EQ(p.m_filterParams.bytes[k], HandMadePattern(kFilterTable, 0, k)) << k;
  EXPECT_TRUE(HoldsHandMadePattern(p.m_nqParams, kNqTable, 15));
  EXPECT_EQ(p.m_nUtcSign, 1);
  EXPECT_EQ(p.m_nUtcEnable, 2);
  EXPECT_EQ(p.m_nUtcHours, 8);
  // Compared byte by byte, so the expected values stand in dotted order however the double word
  // holds them.
  EXPECT_EQ(AddressBytes(p.m_dwIpAddress), (std::array<std::uint8_t, 4>{192, 168, 1, 10}));
  EXPECT_EQ(AddressBytes(p.m_dwGateway), (std::array<std::uint8_t, 4>{192, 168, 1, 1}));
  EXPECT_EQ(AddressBytes(p.m_dwSubnetMask), (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(AddressBytes(p.m_dwMasterIp), (std::array<std::uint8_t, 4>{192, 168, 1, 2}));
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
  EXPECT_TRUE(HoldsHandMadePattern(p.m_lgParams, kLgTable, 15));
  EXPECT_EQ(p.m_nNetRole, 2);
  EXPECT_EQ(p.m_smtpServer.m_nMode, 1);
  EXPECT_EQ(p.m_smtpServer.m_strServerName, "mail.example.org");
  EXPECT_EQ(p.m_smtpServer.m_abServerIp[3], 6);
  EXPECT_EQ(p.m_smtpServer.m_nValue, 4);  // the chosen address
  EXPECT_EQ(p.m_smtpServer.m_nCount, 2);  // the list's own count
  EXPECT_EQ(p.m_smtpServer.m_list, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(p.m_nSwhValue, 77);
  EXPECT_TRUE(HoldsHandMadePattern(p.m_mvParams, kMvTable, 31));
  EXPECT_TRUE(HoldsHandMadePattern(p.m_cvParams, kCvTable, 15));
}

// Items 31-44 are absent here. The end-of-input check in ReadHandMadeLadBody proves that the
// reader stops after item 30 and doesn't look for them.
TEST(LadProgramBodyFixture, AHandMadePreviousGenerationBodyEndsAfterItsKeepCode) {
  g_pFontFile = nullptr;
  constexpr int kModel = 3;
  const HandMadeBytes body = HandMadeLadderBody(kModel, true);
  CLADProgram p(ShippedCatalogueDir());
  ASSERT_NO_FATAL_FAILURE(ReadHandMadeLadBody(p, body));
  EXPECT_EQ(p.m_nGeneration, 1);
  EXPECT_EQ(p.m_nModelCode, kModel);  // the stored byte less the 128 of the generation
  // The previous generation has its own grid and row counts. Checking the last element of each
  // shows that these sizes were used, not the current ones.
  EXPECT_EQ(p.m_linkArea[kHandMadePreviousGrid - 1], 0x23);
  EXPECT_EQ(p.m_rowKind[kHandMadePreviousRows - 1], 1);
  EXPECT_EQ(Shown(p.m_commentText[3][1]), "pump side");
  EXPECT_TRUE(HoldsHandMadePattern(p.m_muParams, kMuTable, 15));
  EXPECT_EQ(p.m_nDstMode, 2);
  EXPECT_EQ(p.m_nKeepCode, 6);
}

/// The writer's bytes of a program that read the hand-made body.
void ExpectWrittenAgain(const HandMadeBytes& body) {
  CLADProgram p(ShippedCatalogueDir());
  ASSERT_NO_FATAL_FAILURE(ReadHandMadeLadBody(p, body));
  Archive::Writer written;
  LadProgramBody::Write(p, written);
  const std::vector<std::uint8_t>& bytes = written.bytes();
  // The sizes must match before the comparison below: std::mismatch with three iterators walks the
  // second range without knowing its end.
  ASSERT_EQ(bytes.size(), body.size());
  const auto differ = std::mismatch(bytes.begin(), bytes.end(), body.bytes().begin());
  EXPECT_EQ(differ.first, bytes.end()) << "first byte that differs: " << (differ.first - bytes.begin());
}

// The tests above pin the reader to hand-made bytes; this one pins the writer to the same bytes,
// so the two can't drift together unnoticed.
TEST(LadProgramBodyFixture, AProgramHoldingTheHandMadeBodyWritesItByteForByte) {
  g_pFontFile = nullptr;
  const int model = MakeFilledLadProgram(ShippedCatalogueDir(), true, false)->m_nModelCode;
  SCOPED_TRACE("current generation");
  ExpectWrittenAgain(HandMadeLadderBody(model));
  // The first trace is still in scope, so a failure in the second call lists both. The innermost
  // one, "previous generation", is the one that applies.
  SCOPED_TRACE("previous generation");
  ExpectWrittenAgain(HandMadeLadderBody(3, true));
}

}  // namespace
}  // namespace qm::tests
