/*
 * Loads and stores the communication settings as an INI file whose location is worked out afresh
 * on each call. Reading starts from the defaults and replaces them with the values that pass a
 * range check, so a missing or damaged file still yields usable settings. Writing merges into what
 * the target file already holds, and moves on to the user's folder when the program folder can't
 * take the file. The section names are shared by both directions, and the key texts in LoadFrom
 * and SaveTo must stay in step.
 */
#include "CommSettingsFile.h"

#include <core/platform/AppGlobals.h>
#include <core/platform/ProfileFile.h>
#include <core/platform/UserFolders.h>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace qm {

namespace {

constexpr const char* kPort = "Port";
constexpr const char* kRelays = "Relays";
constexpr const char* kLink = "Link";
constexpr const char* kSearch = "Search";
constexpr const char* kScan = "Scan";

bool IsFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

/// Whether a file can be created or replaced in the folder of `path`.
bool CanWriteBeside(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // Tests the folder, not the file; a bare file name has an empty parent and is refused.
  return !folder.empty() && std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

int IntIn(const ProfileFile& file, const char* section, const char* key, int fallback, int low,
          int high) {
  const int value = file.getInt(section, key, fallback);
  // An outlier is replaced, not clamped: 20000 for WindowPolls gives the default, not 10000.
  return value < low || value > high ? fallback : value;
}

std::string Indexed(const char* key, std::size_t n) { return key + std::to_string(n); }

}  // namespace

std::string CommSettingsFile::ProgramFolderPath() {
  return (std::filesystem::path(g_strAppDir) / kFileName).string();
}

std::string CommSettingsFile::UserFolderPath() {
  const std::string folder = UserSettingsFolder();
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / kFileName).string();
}

std::string CommSettingsFile::ExistingPath() {
  // With an empty g_strAppDir the path would be the bare file name, relative to the working
  // directory, so the check keeps such a file from being picked up.
  if (const std::string own = ProgramFolderPath(); !g_strAppDir.empty() && IsFile(own)) return own;
  if (const std::string user = UserFolderPath(); IsFile(user)) return user;
  return {};
}

std::string CommSettingsFile::WritePath() {
  if (std::string existing = ExistingPath(); !existing.empty()) return existing;
  if (const std::string own = ProgramFolderPath(); !g_strAppDir.empty() && CanWriteBeside(own))
    return own;
  return UserFolderPath();
}

CommSettings CommSettingsFile::Load() {
  const std::string path = ExistingPath();
  return path.empty() ? CommSettings{} : LoadFrom(path);
}

CommSettings CommSettingsFile::LoadFrom(const std::string& path) {
  const ProfileFile file = ProfileFile::load(path);
  CommSettings s;
  s.strPortEntry = file.getString(kPort, "Entry");
  s.strLastDevice = file.getString(kPort, "Device");
  const int count = IntIn(file, kRelays, "Count", 0, 0, static_cast<int>(kMaxRelays));
  for (int n = 1; n <= count; ++n) {
    RelayLabel relay{file.getString(kRelays, Indexed("Mac", n)),
                     file.getString(kRelays, Indexed("Name", n))};
    // An entry without a MAC is skipped, so the list can be shorter than Count.
    if (!relay.strMac.empty()) s.relays.push_back(std::move(relay));
  }
  // The range check comes before the narrowing cast; 65537 would otherwise wrap to 1.
  s.nTcpPort = static_cast<std::uint16_t>(IntIn(file, kLink, "TcpPort", CSerial::kDefaultTcpPort, 1, 65535));
  const SearchTarget defaults;
  s.search.broadcast = file.getString(kSearch, "Address", defaults.broadcast);
  s.search.port = static_cast<std::uint16_t>(IntIn(file, kSearch, "Port", defaults.port, 1, 65535));
  // Zero is accepted here, unlike for the two ports above.
  s.search.localPort =
      static_cast<std::uint16_t>(IntIn(file, kSearch, "LocalPort", defaults.localPort, 0, 65535));
  s.search.windowPolls = static_cast<unsigned>(
      IntIn(file, kSearch, "WindowPolls", static_cast<int>(defaults.windowPolls), 1, 10000));
  const ScanTiming scan;
  s.scan.nFirstDelayMs = IntIn(file, kScan, "FirstDelayMs", scan.nFirstDelayMs, 0, 60000);
  s.scan.nProbeGapMs = IntIn(file, kScan, "ProbeGapMs", scan.nProbeGapMs, 0, 60000);
  s.scan.nReplyTimeoutMs = IntIn(file, kScan, "ReplyTimeoutMs", scan.nReplyTimeoutMs, 1, 60000);
  return s;
}

bool CommSettingsFile::Save(const CommSettings& settings) {
  // A target in the user's folder is left to the code below, which makes the folder first. With no
  // target at all both paths are empty, and the result is false.
  if (const std::string path = WritePath(); path != UserFolderPath() && SaveTo(settings, path)) {
    return true;
  }
  const std::string user = UserFolderPath();
  return !user.empty() && MakePrivateFolders(UserSettingsFolder()) && SaveTo(settings, user);
}

bool CommSettingsFile::SaveTo(const CommSettings& settings, const std::string& path) {
  ProfileFile file = ProfileFile::load(path);
  // Both sections are rebuilt from nothing: going from five relays to two would otherwise leave
  // Mac3 to Mac5 behind, and an empty device text would leave the old Device.
  file.removeSection(kPort);
  file.removeSection(kRelays);
  file.setString(kPort, "Entry", settings.strPortEntry);
  if (!settings.strLastDevice.empty()) file.setString(kPort, "Device", settings.strLastDevice);
  // Relays past the limit are dropped from the end, so the caller's order decides which are kept.
  const std::size_t count = std::min(settings.relays.size(), kMaxRelays);
  file.setInt(kRelays, "Count", static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    file.setString(kRelays, Indexed("Mac", i + 1), settings.relays[i].strMac);
    file.setString(kRelays, Indexed("Name", i + 1), settings.relays[i].strName);
  }
  file.setInt(kLink, "TcpPort", settings.nTcpPort);
  file.setString(kSearch, "Address", settings.search.broadcast);
  file.setInt(kSearch, "Port", settings.search.port);
  file.setInt(kSearch, "LocalPort", settings.search.localPort);
  file.setInt(kSearch, "WindowPolls", static_cast<int>(settings.search.windowPolls));
  file.setInt(kScan, "FirstDelayMs", settings.scan.nFirstDelayMs);
  file.setInt(kScan, "ProbeGapMs", settings.scan.nProbeGapMs);
  file.setInt(kScan, "ReplyTimeoutMs", settings.scan.nReplyTimeoutMs);
  return file.save(path);
}

}  // namespace qm
