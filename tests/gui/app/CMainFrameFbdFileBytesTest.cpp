// FBD program files typed by hand byte by byte, imported through the main
// window: the station shows what the file holds (the network, Modbus and mail
// settings of the current relays; a timer and its screen of the previous
// ones), and exporting it writes the very bytes typed, but for the blank that
// a timer line of a screen keeps after its four characters.

#include "FbdStationWindow.h"

#include "../fbd/FbdDialogTesting.h"

#include <core/app/ShellCommandIds.h>
#include <core/hmi/HmiValueGlyphs.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/FbdProgramBody.h>
#include <core/model/SimRule.h>
#include <core/model/SmtpAccount.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/StringTable.h>
#include <gui/hmi/CFBDHmiTextDlg.h>
#include <support/HandMadeBytes.h>
#include <support/HandMadeFbdBody.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

/// The network section typed as the file keeps it: zone (sign, enable,
/// hours), addresses (IP, gateway, subnet mask, master), the NI, NQ, AI and
/// AQ tables, Modbus, the user's mail account, its flag, the network role,
/// the mail server group and the settings word.
HandMadeBytes TypedNetworkSection() {
  HandMadeBytes b;
  b.Ints({1, 1, 8});
  b.Four(10, 1, 2, 3).Four(10, 1, 2, 254).Four(255, 255, 0, 0).Four(10, 1, 2, 100);
  constexpr int kEntries[] = {63, 63, 31, 15};
  for (int table = 0; table < 4; ++table) {
    for (int k = 0; k < kEntries[table]; ++k) {
      if (table == 1 && k == 4) {
        b.Four(127, 0, 0, 40).Ints({4, 2}).Text("valve").Text("127.0.0.40");  // NQ05 sends Q02
      } else {
        b.Four(0, 0, 0, 0).Ints({0, 0}).Text("").Text("0.0.0.0");
      }
    }
  }
  b.Int(1);
  for (int e = 0; e < 8; ++e) {
    if (e == 0) b.Int(3).Four(127, 0, 0, 41).Text("127.0.0.41");
    else b.Int(0).Four(0, 0, 0, 0).Text("0.0.0.0");
  }
  b.Four(127, 0, 0, 42).Text("127.0.0.42").Int(587).Text("from@site").Text("k3y").Text("to@site");
  b.Ints({1, 2});
  b.Int(0).Text("").Four(0, 0, 0, 0).Int(0).Int(1).Text("smtp.site");
  b.Int(5);
  return b;
}

class CMainFrameFbdFileBytesTest : public ::testing::Test, public FbdStationWindow {
protected:
  CMainFrameFbdFileBytesTest() : FbdStationWindow(FirstProject::kNone) {}

  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = appDir.file(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// Imports the bytes typed as a program file, Yes to replacing the station's program; the window paints it.
  void ImportTyped(const HandMadeBytes& typed) {
    prompts.paths.push_back(QString::fromStdString(WriteFile("typed.vrf", typed.bytes())));
    prompts.answers.push_back(true);
    RunCommand(cmd::kImportProgram);
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
    BindFbd();
    fbdView->update();
    QCoreApplication::processEvents();
  }
  /// The bytes Export writes of the station's program.
  std::vector<std::uint8_t> Exported() {
    const std::string out = appDir.file("out.vrf");
    prompts.paths.push_back(QString::fromStdString(out));
    RunCommand(cmd::kExportProgram);
    return ReadFile(out);
  }
};

/// Where two byte runs first differ: their common length when one begins the other.
std::size_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST_F(CMainFrameFbdFileBytesTest, testATypedCurrentFileImportsItsNetworkSettingsAndExportsUnchanged) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, true); });
  HandMadeFbdSections sections;
  sections.model = fbdProgram->m_nModelNumber;
  const HandMadeBytes typed = HandMadeCurrentFbdBody(sections, TypedNetworkSection());
  ASSERT_NO_FATAL_FAILURE(ImportTyped(typed));

  const CFBDProgram& p = *fbdProgram;
  using A = std::array<std::uint8_t, 4>;
  EXPECT_EQ(p.m_nUtcHours, 8);
  EXPECT_EQ(AddressBytes(p.m_dwIpAddress), (A{10, 1, 2, 3}));
  EXPECT_EQ(AddressBytes(p.m_dwGateway), (A{10, 1, 2, 254}));
  EXPECT_EQ(AddressBytes(p.m_dwSubnetMask), (A{255, 255, 0, 0}));
  EXPECT_EQ(AddressBytes(p.m_dwMasterIp), (A{10, 1, 2, 100}));
  EXPECT_EQ(p.m_aNetIoNQ[4].m_abIp, (A{127, 0, 0, 40}));
  EXPECT_EQ(p.m_aNetIoNQ[4].m_nKind, 4);
  EXPECT_EQ(p.m_aNetIoNQ[4].m_nIndex, 2);
  EXPECT_EQ(p.m_aNetIoNQ[4].m_strText, "valve");
  EXPECT_EQ(p.m_modbusServers[0].m_nValue, 3);
  EXPECT_EQ(p.m_modbusServers[0].m_strIp, "127.0.0.41");
  EXPECT_EQ(p.m_smtpUser.m_nPort, 587);
  EXPECT_EQ(p.m_smtpUser.m_strSender, "from@site");
  EXPECT_EQ(p.m_smtpUser.m_strReceiver, "to@site");
  EXPECT_EQ(p.m_nNetRole, 2);
  EXPECT_EQ(p.m_nSwhValue, 5);

  const std::vector<std::uint8_t> exported = Exported();
  EXPECT_TRUE(exported == typed.bytes()) << "first difference at byte " << FirstDifference(exported, typed.bytes());
}


TEST_F(CMainFrameFbdFileBytesTest, testAFileCutAtTheMailFlagIsRefusedAsDamagedAndTheStationKeepsItsProgram) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, true); });
  HandMadeFbdSections sections;
  sections.model = fbdProgram->m_nModelNumber;
  const std::vector<std::uint8_t> whole = HandMadeCurrentFbdBody(sections, TypedNetworkSection()).bytes();
  // The typed tail from the mail flag on: flag, role, the mail server group
  // (flag, empty text, address, word, one name) and the settings word.
  constexpr std::size_t kFromFlag = 4 + 4 + (4 + 1 + 4 + 4 + 4 + 10) + 4;
  ASSERT_GT(whole.size(), kFromFlag);
  const std::size_t flagAt = whole.size() - kFromFlag;
  for (std::size_t cut = flagAt; cut < flagAt + 4; ++cut) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    const CFBDProgram* before = fbdProgram;
    const std::vector<std::uint8_t> kept = Exported();
    prompts.messages.clear();
    prompts.errors.clear();
    prompts.paths.push_back(QString::fromStdString(
        WriteFile("cut.vrf", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)))));
    prompts.answers.push_back(true);
    RunCommand(cmd::kImportProgram);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.front().contains(QString::fromStdString(LoadString(FbdProgramBody::kDamagedTextId)).section(QLatin1Char('%'), 0, 0)))
        << prompts.errors.front().toStdString();
    BindFbd();
    EXPECT_EQ(fbdProgram, before);
    EXPECT_TRUE(Exported() == kept);
  }
}


/// The blocks section typed, both on page 1: timer B001 (T01, hundredths, 5.5 s) and screen
/// H01 whose last line is T01's current value with a stray byte after it.
HandMadeBytes TypedTimerAndScreen(const std::string& page) {
  HandMadeBytes b;
  b.Int(2);
  b.Ints({1, 20, 4}).Float(1.0f).Ints({200, 100}).Text("B001").Text("");
  b.Ints({0, 0, 0}).Float(5.5f).Float(0.0f).Ints({1, 0});  // mode, time bases, presets, numbers
  b.Ints({1, 10, 1}).Float(1.0f).Ints({400, 100}).Text("H01").Text("");
  b.Int(0);  // shown
  for (const char cell : page) b.Byte(static_cast<std::uint8_t>(cell)).Int(279);
  return b;
}

TEST_F(CMainFrameFbdFileBytesTest, testATypedScreenOfThePreviousRelaysShowsInTheEditorAndExportsWithItsTimerLineMended) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, false); });
  const std::string page = "Level" + std::string(11, ' ') + std::string(32, ' ') + "\xF2T01#x" + std::string(10, ' ');
  HandMadeFbdSections sections;
  sections.model = fbdProgram->m_nModelNumber;
  sections.blocks = TypedTimerAndScreen(page);
  const HandMadeBytes typed = HandMadeFbdBody(sections);
  ASSERT_NO_FATAL_FAILURE(ImportTyped(typed));

  // The editor's preview: the placeholder field of T01, the mended blank after it.
  bool edited = false;
  WhenDialog<gui::CFBDHmiTextDlg>([&](gui::CFBDHmiTextDlg& editor) {
    const auto& glyphs = editor.Editor().Current().glyph;
    EXPECT_EQ((std::array<int, 6>{glyphs[48], glyphs[49], glyphs[50], glyphs[51], glyphs[52], glyphs[53]}),
              (std::array<int, 6>{kHiddenGlyph, 'T' + 247, '0' + 247, '1' + 247, kHiddenGlyph,
                                  PanelGlyph::kBlank}));
    EXPECT_EQ(GlyphToChar(glyphs[0]), 'L');
    edited = true;
    editor.m_btnCancel->click();
  });
  RunCommand(cmd::kHmiText);
  EXPECT_TRUE(edited);

  const std::vector<std::uint8_t> exported = Exported();
  std::string mendedPage = page;
  mendedPage[53] = ' ';
  sections.blocks = TypedTimerAndScreen(mendedPage);
  const std::vector<std::uint8_t> expected = HandMadeFbdBody(sections).bytes();
  const std::size_t at = FirstDifference(exported, expected);
  EXPECT_TRUE(exported == expected) << "first difference at byte " << at << ": "
                                    << (at < exported.size() ? int{exported[at]} : -1) << " for "
                                    << (at < expected.size() ? int{expected[at]} : -1);
}

/// A whole previous-generation body typed item by item, each setting with a
/// value of its own so that two fields read in each other's place show: the
/// settings before the diagram, empty notes, blocks, wires and pins, then
/// the titles, one simulation rule, the page columns, the 40 extended words,
/// the language, RS485, generation, daylight-saving and state memory words.
HandMadeBytes TypedSettingsBody(int model) {
  HandMadeBytes b;
  b.Text("QM3 Ver:3.6");
  b.Int(4660);                                // password
  b.Int(3);                                   // page rows
  b.Ints({1, 2, 1, model, 7, 3, 1});          // C keep, I/O count, I/O alarm off, model, station, remote I/O, M keep off
  for (int n = 0; n < 4; ++n) b.Ints({101 + n, 11 + n, n % 2});  // gain, offset, sign of A1..A4
  for (int row = 0; row < 40; ++row) {
    for (int k = 0; k < 32; ++k) b.Byte(static_cast<std::uint8_t>(row * 5 + k + 1));  // user glyph rows
  }
  b.Ints({0, 0, 0, 0});                       // notes, blocks, wires, pins
  b.Int(1);                                   // backlight
  for (int t = 0; t < 6; ++t) b.Fixed("Title " + std::to_string(t + 1), 1000);
  b.Int(1);                                   // Z set
  for (int n = 4; n < 8; ++n) b.Ints({101 + n, 11 + n, n % 2});  // A5..A8
  b.Int(1);                                   // one simulation rule:
  b.Ints({1, 2, 1, 3, 4, 1, 0, 1500});        // AND, input, its state, outputs 1 and 2, their states, delay
  b.Text("I02").Text("Q03").Text("Q04");      // input, output 1, output 2 texts
  b.Int(4);                                   // page columns
  for (int word = 0; word < 40; ++word) b.Int(200 + word);
  b.Ints({3, 1});                             // LCD language, language flag
  b.Ints({1, 4, 1});                          // RS485 mode, baud, signed registers
  b.Int(1);                                   // previous generation
  b.Ints({3, 5, 2, 7, 9, 4});                 // daylight saving: mode 3 and its rule
  b.Int(6);                                   // state memory
  return b;
}

TEST_F(CMainFrameFbdFileBytesTest, testATypedFileImportsEachSettingIntoItsOwnPlaceAndExportsUnchanged) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, false); });
  const HandMadeBytes typed = TypedSettingsBody(fbdProgram->m_nModelNumber);
  ASSERT_NO_FATAL_FAILURE(ImportTyped(typed));

  const CFBDProgram& p = *fbdProgram;
  EXPECT_EQ((std::array{p.m_nPassword, p.m_nPageRows, p.m_nCKeep, p.m_nIoCountIndex, p.m_nIoAlarmOff, p.m_nStationNo,
                        p.m_nRemoteIoMode, p.m_nMKeepOff}),
            (std::array{4660, 3, 1, 2, 1, 7, 3, 1}));
  for (std::size_t n = 0; n < 8; ++n) {
    EXPECT_EQ((std::array{p.m_anAnalogGain[n], p.m_anAnalogOffset[n], p.m_anAnalogSign[n]}),
              (std::array{101 + static_cast<int>(n), 11 + static_cast<int>(n), static_cast<int>(n % 2)}))
        << "A" << n + 1;
  }
  EXPECT_EQ(p.m_aUserGlyphs[2][3], 2 * 5 + 3 + 1);
  EXPECT_EQ((std::array{p.m_nBacklight, p.m_nZSet, p.m_nPageColumns}), (std::array{1, 1, 4}));
  EXPECT_EQ(p.m_astrTitle[5], "Title 6");
  ASSERT_EQ(p.m_simRules.size(), 1u);
  const SimRule& rule = p.m_simRules.front();
  EXPECT_EQ((std::array{rule.andFlag, rule.input, rule.status, rule.output1, rule.output2, rule.status1, rule.status2,
                        rule.delayMs}),
            (std::array{1, 2, 1, 3, 4, 1, 0, 1500}));
  EXPECT_EQ((std::array{rule.text3, rule.text1, rule.text2}), (std::array<std::string, 3>{"I02", "Q03", "Q04"}));
  EXPECT_EQ(p.m_anExtSettings[0], 200);
  EXPECT_EQ(p.m_anExtSettings[39], 239);
  EXPECT_EQ((std::array{p.m_nLcdLanguage, p.m_nLanguageVariant, p.m_nRs485Mode, p.m_nBaudIndex, p.m_nDrSigned,
                        p.m_nGeneration, p.m_nDstMode, p.m_nKeepCode}),
            (std::array{3, 1, 1, 4, 1, 1, 3, 6}));
  EXPECT_EQ(p.m_anDstRules[2], (std::array{5, 2, 7, 9, 4}));

  const std::vector<std::uint8_t> exported = Exported();
  EXPECT_TRUE(exported == typed.bytes()) << "first difference at byte " << FirstDifference(exported, typed.bytes());
}

}  // namespace
}  // namespace qm::tests
