// An FBD program file of the current relays, typed by hand byte by byte,
// imported through the main window: the station shows the file's network,
// Modbus and mail settings, and exporting it writes the very bytes typed.

#include "FbdStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CNetIoEntry.h>
#include <core/model/ModbusServerEntry.h>
#include <core/model/SmtpAccount.h>
#include <support/HandMadeBytes.h>
#include <support/HandMadeFbdBody.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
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
};

std::array<std::uint8_t, 4> BytesOf(std::uint32_t word) {
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &word, 4);
  return bytes;
}

TEST_F(CMainFrameFbdFileBytesTest, testATypedCurrentFileImportsItsNetworkSettingsAndExportsUnchanged) {
  OpenFbdProject([](const std::string& folder) { return MakeEmptyFbdProgramOf(folder, true); });
  HandMadeFbdSections sections;
  sections.model = fbdProgram->m_nModelNumber;
  const HandMadeBytes typed = HandMadeCurrentFbdBody(sections, TypedNetworkSection());
  prompts.paths.push_back(QString::fromStdString(WriteFile("typed.vrf", typed.bytes())));
  prompts.answers.push_back(true);
  RunCommand(cmd::kImportProgram);
  ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  BindFbd();
  fbdView->update();
  QCoreApplication::processEvents();

  const CFBDProgram& p = *fbdProgram;
  using A = std::array<std::uint8_t, 4>;
  EXPECT_EQ(p.m_nUtcHours, 8);
  EXPECT_EQ(BytesOf(p.m_dwIpAddress), (A{10, 1, 2, 3}));
  EXPECT_EQ(BytesOf(p.m_dwGateway), (A{10, 1, 2, 254}));
  EXPECT_EQ(BytesOf(p.m_dwSubnetMask), (A{255, 255, 0, 0}));
  EXPECT_EQ(BytesOf(p.m_dwMasterIp), (A{10, 1, 2, 100}));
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

  const std::string out = appDir.file("out.vrf");
  prompts.paths.push_back(QString::fromStdString(out));
  RunCommand(cmd::kExportProgram);
  EXPECT_EQ(ReadFile(out), typed.bytes());
}

}  // namespace
}  // namespace qm::tests
