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
#include <core/model/SmtpAccount.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/PanelGlyphs.h>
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

}  // namespace
}  // namespace qm::tests
