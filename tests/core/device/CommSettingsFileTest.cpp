/*
 * Checks where the connection settings are read and written and what survives a save. The file in
 * the program folder comes first, then one in the user's configuration folder; the temporary
 * folder is not a source. The fixture points g_strAppDir and the HOME, XDG_CONFIG_HOME and TMPDIR
 * variables at fresh folders, so the machine's own settings play no part. Tests make the program
 * folder unusable by naming a subfolder that does not exist, then compare paths, modes and file
 * contents.
 */
#include <core/device/CommSettingsFile.h>
#include <core/platform/AppGlobals.h>
#include <support/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace qm::tests {
namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv final {
public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    // Copied before setenv, which may invalidate the pointer from getenv. m_had keeps a variable
    // that was unset apart from one that was empty, so the destructor can restore either.
    if (m_had) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  // A copy would restore the variable a second time, possibly after someone else had set it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (m_had) setenv(m_name, m_old.c_str(), 1);
    else unsetenv(m_name);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the fixture passes literals.
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

/// The program folder, the user's home and configuration folders and the
/// temporary folder, each a fresh folder.
class CommSettingsFileTest : public ::testing::Test {
protected:
  CommSettingsFileTest() : m_savedAppDir(g_strAppDir) { g_strAppDir = appDir.path(); }
  ~CommSettingsFileTest() override { g_strAppDir = m_savedAppDir; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, not its target. The mask keeps the permission bits, and a path
    // that cannot be examined gives 0, which matches no expected mode.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777u : 0u;
  }
  std::string UserFile() const { return configDir.path() + "/qmstudio/" + CommSettingsFile::kFileName; }

  // The folders must stay declared before the ScopedEnv members: those use the paths when built
  // and, destroyed first, restore the environment before the folders go.
  TempDir appDir;
  TempDir homeDir;
  TempDir configDir;
  TempDir tempDir;
  ScopedEnv home{"HOME", homeDir.path()};
  ScopedEnv config{"XDG_CONFIG_HOME", configDir.path()};
  ScopedEnv tmp{"TMPDIR", tempDir.path()};

private:
  std::string m_savedAppDir;
};

TEST_F(CommSettingsFileTest, testRoundTripInTheProgramFolderKeepsUnknownKeys) {
  // CommSettings has no field for [Mine], so Keep=1 survives only if Save merges into the existing
  // file instead of writing it anew.
  appDir.write(CommSettingsFile::kFileName, "[Mine]\nKeep=1\n[Link]\nTcpPort=1502\n");
  CommSettings s = CommSettingsFile::Load();
  EXPECT_EQ(s.nTcpPort, 1502);
  s.strPortEntry = "TCPIP:127.0.0.2(lo)";
  s.strLastDevice = "00-20-4a-14-01-18";
  // The second relay has an empty label; it must come back as an entry and not be dropped.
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
  // The program folder could be written, so no second copy may appear in the user's folder.
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

TEST_F(CommSettingsFileTest, testDefaultsForMissingOrBadValues) {
  appDir.write(CommSettingsFile::kFileName,
               "[Link]\nTcpPort=70000\n[Relays]\nCount=-3\n[Scan]\nProbeGapMs=-1\n[Search]\nPort=x\n");
  const CommSettings s = CommSettingsFile::Load();
  // Each bad value falls back alone: 70000 exceeds the largest port, 65535, and a negative count
  // means no relays. The checks use default-built objects, so they follow a change of the
  // defaults.
  EXPECT_EQ(s.nTcpPort, CSerial::kDefaultTcpPort);
  EXPECT_TRUE(s.relays.empty());
  EXPECT_EQ(s.scan.nProbeGapMs, ScanTiming{}.nProbeGapMs);
  EXPECT_EQ(s.search.port, SearchTarget{}.port);
  EXPECT_EQ(s.search.broadcast, SearchTarget{}.broadcast);
}

TEST_F(CommSettingsFileTest, testTheUsersFolderServesWhenTheProgramFolderCannot) {
  // A program folder that cannot be written: the first save makes the user's
  // folder (owner only) and a file only its owner can read.
  g_strAppDir = appDir.file("missing-folder");
  CommSettings s;
  s.strPortEntry = "/dev/ttyS2";
  ASSERT_TRUE(CommSettingsFile::Save(s));
  EXPECT_EQ(CommSettingsFile::ExistingPath(), UserFile());
  EXPECT_EQ(Mode(configDir.path() + "/qmstudio"), 0700u);
  EXPECT_EQ(Mode(UserFile()), 0600u);
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, "/dev/ttyS2");
  // The program folder's file wins once it exists (a portable install).
  g_strAppDir = appDir.path();
  appDir.write(CommSettingsFile::kFileName, "[Port]\nEntry=/dev/ttyUSB0\n");
  // The user's file with ttyS2 still exists here, so this shows precedence and not just a
  // fallback.
  EXPECT_EQ(CommSettingsFile::Load().strPortEntry, "/dev/ttyUSB0");
}

TEST_F(CommSettingsFileTest, testWithoutXdgConfigHomeTheHomesConfigFolderServes) {
  // The fixture's ScopedEnv still puts the original value back at the end, even though the
  // variable is unset here.
  unsetenv("XDG_CONFIG_HOME");
  g_strAppDir = appDir.file("missing-folder");
  ASSERT_TRUE(CommSettingsFile::Save(CommSettings{}));
  EXPECT_EQ(CommSettingsFile::ExistingPath(),
            homeDir.path() + "/.config/qmstudio/" + CommSettingsFile::kFileName);
  // The home folder starts empty, so the save had to create .config as well, also for the owner
  // only.
  EXPECT_EQ(Mode(homeDir.path() + "/.config"), 0700u);
}

TEST_F(CommSettingsFileTest, testAFilePlantedInTheTemporaryFolderIsNotRead) {
  tempDir.write(CommSettingsFile::kFileName, "[Search]\nAddress=127.9.9.9\n[Port]\nEntry=/dev/ttyS9\n");
  g_strAppDir = appDir.file("missing-folder");
  const CommSettings s = CommSettingsFile::Load();
  EXPECT_EQ(s.search.broadcast, SearchTarget{}.broadcast);
  EXPECT_TRUE(s.strPortEntry.empty());
  // An empty path means that neither folder holds a settings file; Load then gives the defaults.
  EXPECT_TRUE(CommSettingsFile::ExistingPath().empty());
}

TEST_F(CommSettingsFileTest, testALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
  const std::string victim = tempDir.write("victim.txt", "untouched");
  const std::string planted = appDir.file(std::string(CommSettingsFile::kFileName) + ".tmp");
  // Had Save written through this predictable name, the text in victim.txt would have been
  // replaced.
  std::filesystem::create_symlink(victim, planted);
  CommSettings s;
  s.strPortEntry = "/dev/ttyS4";
  ASSERT_TRUE(CommSettingsFile::Save(s));
  EXPECT_EQ(Read(victim), "untouched");
  // The link must also still be there, which shows that Save did not rename or delete it on the
  // way.
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_EQ(CommSettingsFile::LoadFrom(appDir.file(CommSettingsFile::kFileName)).strPortEntry, "/dev/ttyS4");
  // No temporary file is left behind either.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(appDir.path())) ++entries;
  // The two entries are the settings file and the planted link.
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace qm::tests
