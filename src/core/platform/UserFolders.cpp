/*
 * Works out the settings folder from the environment, with the account database as the last
 * resort, and creates folder chains one level at a time.
 */
#include "UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

std::string AbsoluteOrEmpty(const char* path) {
  // A relative path would depend on the working directory, so it counts as unset.
  return path != nullptr && path[0] == '/' ? std::string(path) : std::string();
}

std::string HomeFolder() {
  if (std::string home = AbsoluteOrEmpty(std::getenv("HOME")); !home.empty()) return home;
  const passwd* account = ::getpwuid(::getuid());
  return account != nullptr ? AbsoluteOrEmpty(account->pw_dir) : std::string();
}

}  // namespace

std::string UserSettingsFolder() {
  std::filesystem::path base = AbsoluteOrEmpty(std::getenv("XDG_CONFIG_HOME"));
  if (base.empty()) {
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    base = std::filesystem::path(home) / ".config";
  }
  return (base / "qmstudio").string();
}

bool MakePrivateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::filesystem::path built;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    built /= part;
    // Existing levels, the root included, answer EEXIST and keep their mode.
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  // EEXIST is also what a plain file gives, so the final path is tested for being a folder.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace qm
