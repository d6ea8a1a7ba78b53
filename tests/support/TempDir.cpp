/*
 * Makes a uniquely named folder, resolves and writes files inside it, and deletes the whole tree
 * on destruction.
 */
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

namespace qm::tests {

TempDir::TempDir() {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  mPath = buffer.data();
}

TempDir::~TempDir() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mPath, ignored);
}

std::string TempDir::file(std::string_view name) const {
  return (std::filesystem::path(mPath) / name).string();
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  const std::string target = file(name);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return target;
}

}  // namespace qm::tests
