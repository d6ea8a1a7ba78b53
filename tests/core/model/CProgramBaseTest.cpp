/*
 * Checks a program object from construction to a change of model. The constructor reads the mail
 * and font globals and the generation 0 catalogue from the folder it is given, but leaves the
 * current model blank; LoadModelCatalogue then makes the record at m_nModelNumber current and
 * sizes the symbol table to it. Tests set m_nGeneration and m_nModelNumber before a load, because
 * the load goes by them. Device codes map to model indexes by edition and generation and need no
 * catalogue. The tests use either the shipped catalogue or a small one written to a temporary
 * folder.
 */
#include <core/platform/AppGlobals.h>
#include <support/TestPaths.h>
#include <core/platform/LcdFontFile.h>
#include <core/model/CProgramBase.h>
#include <core/model/Digits.h>
#include <core/model/MenuGlyphs.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Tests on this folder rely on its real contents, such as the 18 models of the current generation;
// tests that need particular records write their own catalogue instead.
const std::string kCProgramBaseCatalogue = ::qm::tests::ShippedCatalogueDir();

/// One model-type record with every count 1 but the ones given.
std::string TypRecord(const std::string& name, int z, int l) {
  std::string text = "Mode=" + name + "\n";
  for (const char* field : {"Input", "Analog input", "Output", "Marker", "N Marker", "X", "Y"}) {
    text += std::string(field) + "=1\n";
  }
  text += "L=" + std::to_string(l) + "\n";
  for (const char* field : {"H", "PWM", "Shift", "RTC", "Timer", "Counter", "Comparator Analog",
                            "1KHz Input", "AS", "MD", "PID", "MX", "AR"}) {
    text += std::string(field) + "=1\n";
  }
  // DR is 3 rather than 1, so that a test reading it back can tell it from the neighbouring
  // counts.
  return text + "Z=" + std::to_string(z) + "\nAT=1\nAQ=1\nDR=3\n";
}

/// A catalogue of the given records for one generation in a temporary folder.
void WriteCatalogue(const TempDir& dir, int generation, const std::vector<std::string>& records) {
  std::string spe = "Total=" + std::to_string(records.size()) + "\n";
  std::string typ;
  for (const std::string& record : records) {
    // Each record takes eleven lines in the description file, left empty here; the number of
    // records comes from the Total line above them.
    spe += std::string(11, '\n');
    typ += record;
  }
  // Generation 0 is read from the VNT3 files and generation 1 from the VNT2 files, so a program
  // finds only the generation that was written.
  const std::string digit = generation == 0 ? "3" : "2";
  dir.write("VNT" + digit + ".spe", spe);
  dir.write("VNT" + digit + ".typ", typ);
}

// The globals are reset on both sides of a test: before it, so that the program is built from
// known settings, and after it, so that no later test sees a changed edition or a pointer to a
// font file that was local to the test body.
class CProgramBaseTest : public ::testing::Test {
protected:
  CProgramBaseTest() {
    g_strEdition = "HALM";
    g_pFontFile = nullptr;
    g_mailService = {};
  }
  ~CProgramBaseTest() override {
    g_strEdition = "HALM";
    g_pFontFile = nullptr;
    g_mailService = {};
  }
};

// ---- Construction and defaults -----------------------------------------------------

TEST_F(CProgramBaseTest, testNewProgramDefaults) {
  const CProgramBase p(kCProgramBaseCatalogue);
  EXPECT_EQ(p.m_nStationNo, 1);
  EXPECT_EQ(p.m_nStation, 1);
  EXPECT_EQ(p.m_nModelNumber, 0);
  // The starting code is the bare 52, without the 128 that marks generation 0; SetModel stores the
  // full code, as in 128 + 52 for model 13.
  EXPECT_EQ(p.m_nModelCode, 52);
  EXPECT_EQ(p.m_nGeneration, 0);
  EXPECT_EQ(p.m_nProgramKind, -1);
  // The f suffix matters: 0.1 as a double differs from the stored float and the exact comparison
  // would fail.
  EXPECT_EQ(p.m_fModuleVersion, 0.1f);
  EXPECT_EQ(p.m_nLcdLanguage, 1);
  EXPECT_EQ(p.m_nBaudIndex, 3);
  EXPECT_EQ(p.m_nRemoteIoMode, 1);
  EXPECT_EQ(p.m_nIoAlarmOff, 1);
  EXPECT_EQ(p.m_nUtcSign, 1);
  EXPECT_EQ(p.m_nDstMode, 0);
  const std::array<std::array<int, 5>, 3> rules{
      {{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}}};
  EXPECT_EQ(p.m_anDstRules, rules);
  EXPECT_EQ(p.m_nPanelSubState, -1);
  EXPECT_EQ(p.m_nNetRole, 1);
  EXPECT_EQ(p.m_anSimHsInput, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(p.m_bLinked, 0);
  EXPECT_EQ(p.m_bMonitoring, 0);

  // Program header: always the current generation's, whatever the caller wants.
  EXPECT_EQ(std::string(p.m_acHeader.begin(), p.m_acHeader.end()), " PQM3 Ver:3.75");
  // Fourteen blanks, the same length as the program's own header, stand for no header loaded yet.
  EXPECT_EQ(std::string(p.m_acLoadedHeader.begin(), p.m_acLoadedHeader.end()),
            std::string(14, ' '));

  // The catalogue is read, yet the program starts with a blank model.
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::Ok);
  EXPECT_EQ(p.m_nModelCount, 18);
  EXPECT_EQ(p.m_pModelTypes.size(), 18u);
  EXPECT_EQ(*p.m_pCurrentModelType, CModelType());
  EXPECT_EQ(p.m_pSymbolTable->Count(CSymbolTable::kTimers), 0);
  EXPECT_EQ(p.m_pIntPairTable->m_anFirst[63], 0);
  EXPECT_EQ(p.m_pIntPairTable->m_anSecond[0], -1);

  for (std::size_t i = 0; i < p.m_monitorReplies.size(); ++i) {
    // Replies 7 and 16 start with a NUL byte, the others with the character '0', which is not the
    // same value.
    EXPECT_EQ(p.m_monitorReplies[i][0], (i == 7 || i == 16) ? '\0' : '0') << i;
  }
  // The mask is read byte by byte in memory order, which is network order, so the check gives the
  // same result on a host of either byte order.
  const auto* mask = reinterpret_cast<const std::uint8_t*>(&p.m_dwSubnetMask);
  EXPECT_EQ((std::array<int, 4>{mask[0], mask[1], mask[2], mask[3]}),
            (std::array<int, 4>{255, 255, 255, 0}));
  EXPECT_EQ(p.m_dwIpAddress, 0u);
}

TEST_F(CProgramBaseTest, testNetworkIoTables) {
  const CProgramBase p(kCProgramBaseCatalogue);
  EXPECT_EQ(p.m_aNetIoNI.front().m_nKind, 6);
  EXPECT_EQ(p.m_aNetIoNI.front().m_nIndex, 1);
  EXPECT_EQ(p.m_aNetIoNI.back().m_nIndex, 63);
  // The NQ rows carry on where the NI rows stop: 1 to 63, then 64 to 126, so the two tables share
  // no index.
  EXPECT_EQ(p.m_aNetIoNQ.front().m_nIndex, 64);
  EXPECT_EQ(p.m_aNetIoNQ.back().m_nIndex, 126);
  for (const auto* table : {&p.m_aNetIoAI[0], &p.m_aNetIoAQ[0]}) {
    EXPECT_EQ(table->m_nKind, 7);
    EXPECT_EQ(table->m_nIndex, 1);
  }
  auto allAtZero = [](const auto& rows) {
    for (const CNetIoEntry& row : rows) {
      // An address is held both as text and as bytes, and one can change without the other, so a
      // row passes only if both are zero.
      if (row.m_strIp != "0.0.0.0" || !row.IsAddressEmpty()) return false;
    }
    return true;
  };
  EXPECT_TRUE(allAtZero(p.m_aNetIoNI));
  EXPECT_TRUE(allAtZero(p.m_aNetIoNQ));
  EXPECT_TRUE(allAtZero(p.m_aNetIoAI));
  EXPECT_TRUE(allAtZero(p.m_aNetIoAQ));
}

TEST_F(CProgramBaseTest, testMailAccountComesFromSettingsAndItsServerIsLookedUp) {
  {
    const CProgramBase p(kCProgramBaseCatalogue);
    EXPECT_EQ(p.m_smtpBuiltIn.m_nPort, 25);
    EXPECT_EQ(p.m_smtpBuiltIn.m_strServerIp, "0.0.0.0");
    EXPECT_TRUE(p.m_smtpBuiltIn.m_strSender.empty());
    EXPECT_TRUE(p.m_smtpBuiltIn.m_strAuthCode.empty());
    EXPECT_EQ(p.m_smtpUser.m_nPort, 0);
  }
  // Without a host name the fixed address stays.
  g_mailService = {"", "127.1.2.3", "relay@example.invalid", "0123456789ABCDEF"};
  {
    CProgramBase p(kCProgramBaseCatalogue);
    EXPECT_EQ(p.m_smtpBuiltIn.m_strServerIp, "127.1.2.3");
    EXPECT_EQ(p.m_smtpBuiltIn.m_abServerIp, (std::array<std::uint8_t, 4>{127, 1, 2, 3}));
    EXPECT_EQ(p.m_smtpBuiltIn.m_strSender, "relay@example.invalid");
    EXPECT_EQ(p.m_smtpBuiltIn.m_strAuthCode, "0123456789ABCDEF");
    // A lookup that fails returns false and must leave the earlier address in place, so the
    // account keeps a usable server.
    EXPECT_FALSE(p.ResolveBuiltInMailServer(""));
    EXPECT_EQ(p.m_smtpBuiltIn.m_strServerIp, "127.1.2.3");
  }
  // With one, the program is made with the server's looked-up address.
  g_mailService.strServerHost = "127.0.0.1";
  CProgramBase p(kCProgramBaseCatalogue);
  EXPECT_EQ(p.m_smtpBuiltIn.m_strServerIp, "127.0.0.1");
  EXPECT_EQ(p.m_smtpBuiltIn.m_abServerIp, (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
  EXPECT_EQ(p.m_smtpBuiltIn.m_strSender, "relay@example.invalid");
}

TEST_F(CProgramBaseTest, testMenuGlyphsFromTheFontFile) {
  // A font whose every glyph names its own GB2312 code in its first two bytes.
  std::string font(94 * 94 * 32, '\0');
  for (int k = 0; k < 94 * 94; ++k) {
    // Glyphs are 32 bytes each, ordered by row and then column, both counted from 161 (0xA1). Code
    // 0xD4CB is row 51, column 42, so k = 51 * 94 + 42 = 4836 and its glyph starts at byte 154752.
    font[static_cast<std::size_t>(k) * 32] = static_cast<char>(161 + k / 94);
    font[static_cast<std::size_t>(k) * 32 + 1] = static_cast<char>(161 + k % 94);
  }
  TempDir dir;
  LcdFontFile fontFile;
  ASSERT_TRUE(fontFile.Open(dir.write("CHS16.FON", font)));

  // A marker value that the program without a font must leave alone.
  g_MenuGlyphs[0].fill(0xEE);
  { const CProgramBase withoutFont(dir.path()); }
  EXPECT_EQ(g_MenuGlyphs[0][0], 0xEE) << "no font file: the table stays as it was";

  // The pointer has to be set before the program is made, since it is the constructor that fills
  // the glyph table.
  g_pFontFile = &fontFile;
  const CProgramBase p(dir.path());
  // Entry 0 is the first menu character (0xD4CB), entry 127 the last (0xB0E6).
  EXPECT_EQ(g_MenuGlyphs[0][0], 0xD4);
  EXPECT_EQ(g_MenuGlyphs[0][1], 0xCB);
  EXPECT_EQ(g_MenuGlyphs[127][0], 0xB0);
  EXPECT_EQ(g_MenuGlyphs[127][1], 0xE6);
  // Every code byte in this font is at least 0xA1, so an entry left at zero would be caught here.
  for (const auto& glyph : g_MenuGlyphs) EXPECT_GE(glyph[0], 0xA1);
}

// ---- Catalogue of the program --------------------------------------------------------

TEST_F(CProgramBaseTest, testCurrentRecordHasFourZ) {
  TempDir dir;
  WriteCatalogue(dir, 0, {TypRecord("first", 2, 0), TypRecord("second", 2, 1)});
  CProgramBase p(dir.path());
  // Model 1 has to be chosen before the load, which makes the record at this index the current
  // one.
  p.m_nModelNumber = 1;
  p.LoadModelCatalogue();
  // The list keeps the Z of 2 read from the file, while the current record has 4. The symbol table
  // also counts 4, so it follows the current record and not the list.
  EXPECT_EQ(p.m_pModelTypes[1].m_nZ, 2);
  EXPECT_EQ(p.m_pCurrentModelType->m_nZ, 4);
  EXPECT_EQ(p.m_pCurrentModelType->m_strName, "second");
  EXPECT_EQ(p.m_pCurrentModelType->m_nCatalogueIndex, 1);
  EXPECT_EQ(p.m_pSymbolTable->Count(CSymbolTable::kZ), 4);
  EXPECT_EQ(p.m_pSymbolTable->Count(CSymbolTable::kDr), 3);
  // The records written here have no Mu line; the 250 is supplied by the load itself.
  EXPECT_EQ(p.m_pSymbolTable->Count(CSymbolTable::kMu), 250);
}

TEST_F(CProgramBaseTest, testPreviousGenerationMuFollowsTheLink) {
  TempDir dir;
  WriteCatalogue(dir, 1, {TypRecord("nolink", 4, 0), TypRecord("link", 4, 1)});
  CProgramBase p(dir.path());
  // The constructor looks for generation 0, and this folder holds only generation 1 files.
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::DescriptionFileMissing);
  p.m_nGeneration = 1;
  p.ReloadModelCatalogueForLink();
  ASSERT_EQ(p.GetCatalogueStatus(), CatalogueStatus::Ok);
  // After a load for the link, Mu depends on the record's L: 0 without it, 240 with it. The plain
  // load below gives the same record 250, so the value tells which of the two loads ran last.
  EXPECT_EQ(p.m_pModelTypes[0].m_nMu, 0);
  EXPECT_EQ(p.m_pModelTypes[1].m_nMu, 240);
  EXPECT_EQ(p.m_nModelCount, 2);
  p.LoadModelCatalogue();
  EXPECT_EQ(p.m_pModelTypes[1].m_nMu, 250);
}

TEST_F(CProgramBaseTest, testModelNumberBeyondTheCatalogueSelectsModelZero) {
  TempDir dir;
  std::vector<std::string> records;
  for (int i = 0; i < 5; ++i) records.push_back(TypRecord("m" + std::to_string(i), 4, 0));
  WriteCatalogue(dir, 0, records);
  CProgramBase p(dir.path());
  // Five records have indexes 0 to 4, so 7 is out of range. The load falls back to model 0 and
  // makes it current, but still reports the fallback in the status.
  p.m_nModelNumber = 7;
  p.LoadModelCatalogue();
  EXPECT_EQ(p.m_nModelNumber, 0);
  EXPECT_EQ(p.m_pCurrentModelType->m_strName, "m0");
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::ModelOutOfRange);
}

TEST_F(CProgramBaseTest, testMissingCatalogueLeavesTheProgramDefined) {
  TempDir dir;
  CProgramBase p(dir.path());
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::DescriptionFileMissing);
  EXPECT_EQ(p.m_nModelCount, 0);
  EXPECT_TRUE(p.m_pModelTypes.empty());
  ASSERT_NE(p.m_pCurrentModelType, nullptr);
  ASSERT_NE(p.m_pSymbolTable, nullptr);
  EXPECT_EQ(p.ModelTypeAt(0), nullptr);

  p.LoadModelCatalogue();
  EXPECT_EQ(*p.m_pCurrentModelType, CModelType());
  // A relay's model code finds an index, but there is no record to apply.
  EXPECT_EQ(p.SetModelFromDeviceCode(0x80 + 8, 0), CProgramBase::kCodeAccepted);
  EXPECT_EQ(p.m_nSelectedModel, 0);
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::ModelOutOfRange);
  // With no records the model number falls back to 0, yet the station number is still taken over.
  p.SetModel(5, 9);
  EXPECT_EQ(p.m_nModelNumber, 0);
  EXPECT_EQ(p.m_nStationNo, 9);

  // Descriptions without model types: reported (text 62448), the records stay empty.
  dir.write("VNT3.spe", "Total=2\n");
  p.ReloadModelCatalogueForLink();
  EXPECT_EQ(p.GetCatalogueStatus(), CatalogueStatus::ModelTypeFileMissing);
  EXPECT_EQ(p.m_nModelCount, 2);
  // Both descriptions exist although no lines follow Total=2: the count alone decides the size.
  EXPECT_EQ(p.m_arrModelDescriptions.size(), 2u);
  EXPECT_TRUE(p.m_pModelTypes.empty());
}

// ---- Model selection and device model codes ------------------------------------------

struct EditionRow {
  const char* edition;
  int generation;
  int listed;  // indexes 0..listed-1 have a code of their own
};

// The parameter comes from WithParamInterface because CProgramBaseTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class DeviceCodeRoundTripTest : public CProgramBaseTest,
                                public ::testing::WithParamInterface<EditionRow> {};

TEST_P(DeviceCodeRoundTripTest, testIndexToCodeAndBack) {
  const EditionRow& row = GetParam();
  g_strEdition = row.edition;
  TempDir noCatalogue;
  CProgramBase p(noCatalogue.path());
  p.m_nGeneration = row.generation;
  // Bit 7 marks a relay of the current generation, so a code of 52 is sent as 180 there and as 52
  // for the previous one.
  const int bit7 = row.generation == 0 ? 128 : 0;
  for (int index = 0; index < row.listed; ++index) {
    const int code = p.DeviceCodeOfModel(index);
    EXPECT_EQ(code & 128, bit7);
    // No table yields -5, so an index that the call failed to set cannot pass for a match left by
    // the previous round.
    p.m_nSelectedModel = -5;
    EXPECT_EQ(p.SetModelFromDeviceCode(code, 1) == CProgramBase::kCodeUnknown, false);
    EXPECT_EQ(p.m_nSelectedModel, index) << "code " << code;
  }
  EXPECT_EQ(p.DeviceCodeOfModel(row.listed), bit7) << "an index not listed gives 0";
  EXPECT_EQ(p.DeviceCodeOfModel(-1), bit7);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Editions, DeviceCodeRoundTripTest, ::testing::Values(
    EditionRow{"HALM",    0, 18}, EditionRow{"HALM",    1, 31},
    EditionRow{"DAV",     1, 31}, EditionRow{"YRE",     0, 14},
    EditionRow{"PUNA",    0, 21}, EditionRow{"PUNA",    1, 21},
    EditionRow{"OSV",     1,  8}, EditionRow{"HALMSP",  0,  2},
    EditionRow{"UJD",     0, 12}, EditionRow{"WZ",      1,  8},
    EditionRow{"BRAVEN",  0,  5}, EditionRow{"BRAVEN",  1, 10},
    EditionRow{"ZPR",     0,  5}, EditionRow{"ZPR",     1, 10},
    EditionRow{"KORalun", 0, 23}, EditionRow{"FENTIS",  1, 11}));
// clang-format on

TEST_F(CProgramBaseTest, testTableEdgeCases) {
  TempDir noCatalogue;
  CProgramBase p(noCatalogue.path());

  // HALM, current generation: 208 is not listed; the index stays.
  p.m_nSelectedModel = 3;
  // 208 is 128 + 80. Being unlisted does not make it refused here: the call returns accepted and
  // only the index shows that nothing was found.
  EXPECT_EQ(p.SetModelFromDeviceCode(208, 1), CProgramBase::kCodeAccepted);
  EXPECT_EQ(p.m_nSelectedModel, 3);

  // HALM, previous generation: 64 is index 2 and back.
  p.m_nGeneration = 1;
  EXPECT_EQ(p.SetModelFromDeviceCode(64, 1), CProgramBase::kCodeAccepted);
  EXPECT_EQ(p.m_nSelectedModel, 2);
  EXPECT_EQ(p.DeviceCodeOfModel(2), 64);

  // YRE and DAV read their current relays by the shared table, with their own
  // fallbacks; YRE's previous generation keeps the index.
  g_strEdition = "YRE";
  p.m_nGeneration = 0;
  EXPECT_EQ(p.SetModelFromDeviceCode(128 + 90, 1), CProgramBase::kCodeAccepted);
  EXPECT_EQ(p.m_nSelectedModel, 17);
  p.SetModelFromDeviceCode(128 + 100, 1);
  // 228 is not in the shared table either, so the index drops to this edition's fallback of 13,
  // whereas 218 above was found at 17.
  EXPECT_EQ(p.m_nSelectedModel, 13);
  p.m_nGeneration = 1;
  p.SetModelFromDeviceCode(8, 1);
  EXPECT_EQ(p.m_nSelectedModel, 13);

  // WZ: a code it does not list selects index 0.
  g_strEdition = "WZ";
  // Starts from 5 so that the fallback to 0 differs from keeping the index.
  p.m_nSelectedModel = 5;
  p.SetModelFromDeviceCode(2, 1);
  EXPECT_EQ(p.m_nSelectedModel, 0);

  // HALMSP: an unknown code is refused and changes nothing.
  g_strEdition = "HALMSP";
  p.m_nSelectedModel = 1;
  p.m_nModelNumber = 1;
  EXPECT_EQ(p.SetModelFromDeviceCode(4, 0), CProgramBase::kCodeUnknown);
  EXPECT_EQ(p.m_nSelectedModel, 1);
  EXPECT_EQ(p.m_nModelNumber, 1);

  // An edition no table names: 0 for the previous generation, 128 for the current.
  g_strEdition = "NOPE";
  p.m_nGeneration = 1;
  EXPECT_EQ(p.DeviceCodeOfModel(4), 0);
  p.m_nGeneration = 0;
  EXPECT_EQ(p.DeviceCodeOfModel(4), 128);

  EXPECT_EQ(CProgramBase::LegacyModelCode(2), 64);
  EXPECT_EQ(CProgramBase::LegacyModelCode(20), 88);
  // Index 20 is the last with a code; past the end, as below zero, the result is 0 and not a read
  // outside the table.
  EXPECT_EQ(CProgramBase::LegacyModelCode(21), 0);
  EXPECT_EQ(CProgramBase::LegacyQM2ModelCode(6), 72);
  EXPECT_EQ(CProgramBase::LegacyQM2ModelCode(-1), 0);
}

struct CompatibilityCase {
  int oldModel;     // HALM previous generation: 1 is code 0, 11 is code 16 ...
  int relayCode;
  int expected;
  // Index that the relay code stands for, which becomes the model even when the check fails.
  int newModel;
};

TEST_F(CProgramBaseTest, testCompatibilityCheck) {
  // clang-format off
  const CompatibilityCase cases[] = {
      {1,   3, CProgramBase::kCodeIncompatible, 8},   // bit 0 appears (0 -> 3)
      {1,  16, CProgramBase::kCodeAccepted,    11},   // bit 4 appears: fine
      {11,  0, CProgramBase::kCodeIncompatible, 1},   // bit 4 lost (16 -> 0)
      {3,   0, CProgramBase::kCodeIncompatible, 1},   // bit 2 lost (4 -> 0)
      {1,   8, CProgramBase::kCodeIncompatible, 0},   // bit 3 appears (0 -> 8)
      {20,  16, CProgramBase::kCodeIncompatible, 11}, // bit 5 lost (48 -> 16)
      {20,  52, CProgramBase::kCodeAccepted,    21},  // 48 -> 52 gains PWM
  };
  // clang-format on
  for (const CompatibilityCase& c : cases) {
    // Each case needs a fresh program, because the call switches the model whether or not the code
    // is accepted.
    CProgramBase p(kCProgramBaseCatalogue);
    p.m_nGeneration = 1;
    p.m_nModelNumber = c.oldModel;
    p.LoadModelCatalogue();
    p.m_nSelectedModel = c.oldModel;
    std::vector<std::string> previous;
    // The listener receives ownership of the record being replaced, which is freed when it
    // returns, so only the name is kept. It is set after the load, so it counts only the switches
    // made by the call under test.
    p.SetModelAppliedListener(
        [&](std::unique_ptr<CModelType> record) { previous.push_back(record->m_strName); });
    const std::string oldName = p.m_pModelTypes[static_cast<std::size_t>(c.oldModel)].m_strName;

    EXPECT_EQ(p.SetModelFromDeviceCode(c.relayCode, 0), c.expected) << c.relayCode;
    // The model is switched before the check, and again only when it passes.
    EXPECT_EQ(p.m_nModelNumber, c.newModel);
    EXPECT_EQ(p.m_pCurrentModelType->m_nCatalogueIndex, c.newModel);
    EXPECT_EQ(p.m_nModelCode, p.DeviceCodeOfModel(c.newModel));
    // An accepted code applies the model twice and an incompatible one once. This must be an
    // ASSERT, since front() below is undefined on an empty vector.
    ASSERT_EQ(previous.size(), c.expected == CProgramBase::kCodeAccepted ? 2u : 1u);
    EXPECT_EQ(previous.front(), oldName);
  }
}

TEST_F(CProgramBaseTest, testSetModelSetsModelCodeAndStation) {
  CProgramBase p(kCProgramBaseCatalogue);
  p.m_nSelectedModel = 13;
  p.SetModel(13, 5);
  EXPECT_EQ(p.m_nModelNumber, 13);
  EXPECT_EQ(p.m_nStationNo, 5);
  EXPECT_EQ(p.m_nModelCode, 128 + 52);
}

TEST_F(CProgramBaseTest, testCapacityAndFeatureTests) {
  CProgramBase p(kCProgramBaseCatalogue);
  EXPECT_TRUE(p.IsQM3Family());
  EXPECT_TRUE(p.IsStandardCapacity());  // code 52
  p.m_nModelCode = 128 + 52;
  // 180 holds the same 52 in its low seven bits but does not count, so the whole code is compared.
  EXPECT_FALSE(p.IsStandardCapacity());
  p.m_nGeneration = 1;
  EXPECT_FALSE(p.IsQM3Family());

  struct Case {
    const char* edition;
    float version;
    bool expected;
  };
  // clang-format off
  const Case cases[] = {
      {"HALM",   1.27f, false}, {"HALM",   1.28f, true},
      {"HALM",   VersionFromDigits('1', '2', '7'), false},
      {"HALM",   VersionFromDigits('1', '2', 'A'), true},
      {"BRAVEN", 0.39f, false}, {"BRAVEN", 0.40f, true},
      {"YRE",    0.10f, true},  {"OSV",    1.20f, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The limit depends on the edition: it lies between 1.27 and 1.28 for the first, and between
    // 0.39 and 0.40 for BRAVEN. The program stays at generation 1 with code 180 throughout, so
    // only edition and version vary.
    g_strEdition = c.edition;
    p.m_fModuleVersion = c.version;
    EXPECT_EQ(p.HasExtendedFeatures(), c.expected) << c.edition << ' ' << c.version;
  }
}

}  // namespace
}  // namespace qm::tests
