#include <core/device/CommSettingsFile.h>
#include <core/platform/AppGlobals.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::tests {
namespace {

/// The program folder and the temporary folder, each a fresh folder.
class CommSettingsFileTest : public ::testing::Test {
protected:
  CommSettingsFileTest() : m_savedAppDir(g_strAppDir) {
    const char* tmp = std::getenv("TMPDIR");
    m_savedTmp = tmp ? tmp : "";
    m_hadTmp = tmp != nullptr;
    g_strAppDir = appDir.path();
    setenv("TMPDIR", tempDir.path().c_str(), 1);
  }
  ~CommSettingsFileTest() override {
    g_strAppDir = m_savedAppDir;
    if (m_hadTmp) setenv("TMPDIR", m_savedTmp.c_str(), 1);
    else unsetenv("TMPDIR");
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempDir appDir;
  TempDir tempDir;

private:
  std::string m_savedAppDir;
  std::string m_savedTmp;
  bool m_hadTmp = false;
};

TEST_F(CommSettingsFileTest, testRoundTripInTheProgramFolderKeepsUnknownKeys) {
  appDir.write(CommSettingsFile::kFileName, "[Mine]\nKeep=1\n[Link]\nTcpPort=1502\n");
  CommSettings s = CommSettingsFile::Load();
  EXPECT_EQ(s.nTcpPort, 1502);
  s.strPortEntry = "TCPIP:10.0.0.2(eth0)";
  s.strLastDevice = "00-20-4a-14-01-18";
  s.relays = {{"00-20-4a-14-01-18", "pump"}, {"00-20-4a-14-01-19", ""}};
  s.search.broadcast = "127.0.0.1";
  s.search.localPort = 0;
  s.scan.nReplyTimeoutMs = 40;
  ASSERT_TRUE(CommSettingsFile::Save(s));
  EXPECT_EQ(CommSettingsFile::ExistingPath(), appDir.file(CommSettingsFile::kFileName));
  const CommSettings back = CommSettingsFile::Load();
  EXPECT_EQ(back.strPortEntry, s.strPortEntry);
  EXPECT_EQ(back.strLastDevice, s.strLastDevice);
  EXPECT_EQ(back.relays, s.relays);
  EXPECT_EQ(back.nTcpPort, 1502);
  EXPECT_EQ(back.search.broadcast, "127.0.0.1");
  EXPECT_EQ(back.search.localPort, 0);
  EXPECT_EQ(back.scan.nReplyTimeoutMs, 40);
  EXPECT_NE(Read(appDir.file(CommSettingsFile::kFileName)).find("Keep=1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(tempDir.file(CommSettingsFile::kFileName)));
}

TEST_F(CommSettingsFileTest, testDefaultsForMissingOrBadValues) {
  appDir.write(CommSettingsFile::kFileName,
               "[Link]\nTcpPort=70000\n[Relays]\nCount=-3\n[Scan]\nProbeGapMs=-1\n[Search]\nPort=x\n");
  const CommSettings s = CommSettingsFile::Load();
  EXPECT_EQ(s.nTcpPort, CSerial::kDefaultTcpPort);
  EXPECT_TRUE(s.relays.empty());
  EXPECT_EQ(s.scan.nProbeGapMs, ScanTiming{}.nProbeGapMs);
  EXPECT_EQ(s.search.port, SearchTarget{}.port);
  EXPECT_EQ(s.search.broadcast, "255.255.255.255");
}

TEST_F(CommSettingsFileTest, testTheTemporaryFolderServesWhenTheProgramFolderCannot) {
  // Only the temporary folder has a file: it is read, and written back there.
  tempDir.write(CommSettingsFile::kFileName, "[Port]\nEntry=/dev/ttyS1\n");
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, "/dev/ttyS1");
  CommSettings s;
  s.strPortEntry = "/dev/ttyS2";
  ASSERT_TRUE(CommSettingsFile::Save(s));
  EXPECT_EQ(CommSettingsFile::LoadFrom(tempDir.file(CommSettingsFile::kFileName)).strPortEntry, "/dev/ttyS2");
  // The program folder's file wins once it exists.
  appDir.write(CommSettingsFile::kFileName, "[Port]\nEntry=/dev/ttyUSB0\n");
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, "/dev/ttyUSB0");
  // A program folder that cannot be written sends a new file to the temporary folder.
  std::filesystem::remove(tempDir.file(CommSettingsFile::kFileName));
  g_strAppDir = appDir.file("missing-folder");
  s.strPortEntry = "/dev/ttyS3";
  ASSERT_TRUE(CommSettingsFile::Save(s));
  EXPECT_EQ(CommSettingsFile::ExistingPath(), tempDir.file(CommSettingsFile::kFileName));
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, "/dev/ttyS3");
}

}  // namespace
}  // namespace qm::tests
