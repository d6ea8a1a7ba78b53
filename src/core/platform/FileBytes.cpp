/*
 * Reads whole files or stream prefixes into memory under a size bound, and replaces files by way
 * of a temporary one. The file functions hold their descriptor in an owner that closes it on each
 * return path. A replacement creates, copies permissions, writes, flushes, closes and renames in
 * that order, and the first error text stops the steps after it, leaving only the clean-up.
 */
#include "FileBytes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

/// Closes a descriptor when it goes.
class FileDescriptor final {
public:
  explicit FileDescriptor(int fd) noexcept : mFd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }

  int get() const noexcept { return mFd; }
  /// Closes now; false when closing reported an error.
  bool reset() noexcept {
    if (mFd < 0) return true;
    const int rc = ::close(mFd);
    // Cleared even when close reports an error, so the destructor cannot close a number that may
    // since belong to another file.
    mFd = -1;
    return rc == 0;
  }

private:
  int mFd;
};

// Takes the reason from errno, so it has to follow the failed call directly.
std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the span; with 60 of 100 bytes taken, the other 40 go round
    // again.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

/// Creates a new, empty file beside `target`; its path in `tempPath`.
int CreateTemporary(const std::filesystem::path& target, std::string& tempPath, unsigned mode) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(1, '.');
    name += target.filename().string();
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    tempPath = (folder / name).string();
    // O_EXCL makes the open fail when the name exists, even as a link, so no existing file is
    // written to; only that failure moves on to the next counter value.
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FileReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
    result.strError = ErrnoText("cannot open", path);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.strError = path + " is not a regular file";
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result.strError = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  // Read until the end, not just st_size bytes: the size may change meanwhile.
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.strError = ErrnoText("cannot read", path);
      return result;
    }
    if (n == 0) break;
    // Checked before appending, so the result never holds more than maxBytes even if the file grew
    // after fstat.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      result.strError = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      result.bytes.clear();
      return result;
    }
    result.bytes.insert(result.bytes.end(), buffer, buffer + n);
  }
  result.bOk = true;
  return result;
}

std::string ReadStreamPrefix(std::istream& in, std::size_t limit) {
  std::string bytes;
  char chunk[16384];
  while (bytes.size() < limit && in) {
    // The last chunk is cut to what remains: a limit of 20000 asks for 16384 and then 3616 bytes.
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, limit - bytes.size())));
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

std::string ReplaceFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                             unsigned newFileMode) {
  std::string tempPath;
  FileDescriptor fd(CreateTemporary(path, tempPath, newFileMode));
  if (fd.get() < 0) return ErrnoText("cannot create a file beside", path);

  std::string error;
  struct stat old {};
  // stat fails when the path does not exist yet, and the new file then keeps the mode it was
  // created with.
  if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
    error = ErrnoText("cannot set the permissions of", tempPath);
  }
  if (error.empty() && !WriteAll(fd.get(), bytes)) error = ErrnoText("cannot write", tempPath);
  // Flushed before the rename, so that the name does not come to point at contents that are not
  // yet on disk.
  if (error.empty() && ::fsync(fd.get()) != 0) error = ErrnoText("cannot flush", tempPath);
  if (!fd.reset() && error.empty()) error = ErrnoText("cannot close", tempPath);
  if (error.empty() && ::rename(tempPath.c_str(), path.c_str()) != 0) error = ErrnoText("cannot replace", path);
  if (!error.empty()) ::unlink(tempPath.c_str());
  return error;
}

}  // namespace qm
