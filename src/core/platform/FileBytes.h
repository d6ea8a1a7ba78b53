#ifndef QM_CORE_PLATFORM_FILEBYTES_H
#define QM_CORE_PLATFORM_FILEBYTES_H

// Whole-file reading and writing for the document and settings files: a file is read into memory, bounded, and parsed there; a file is
// written by replacing it as a whole, so a failed save leaves the previous file
// as it was.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

namespace qm {

/// What reading a file gave.
struct FileReadResult {
  bool bOk = false;
  std::vector<std::uint8_t> bytes;
  std::string strError;  ///< why it could not be read; empty on success
};

/// Reads a regular file of at most maxBytes bytes.
FileReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes);

/// Reads at most `limit` bytes from the stream. The text grows with what arrives,
/// so a generous bound costs nothing when the file is small.
std::string ReadStreamPrefix(std::istream& in, std::size_t limit);

/// Writes the bytes to a new file in the same folder (created exclusively under a
/// name of its own, never through a link planted there), flushes it to disk and
/// renames it over `path`, so the file holds exactly these bytes afterwards.
/// An existing file keeps its permissions; a new one gets `newFileMode` (less the
/// umask). On failure the previous file is untouched and the temporary file
/// removed. Returns why it failed, or an empty text.
std::string ReplaceFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                             unsigned newFileMode = 0666);

}  // namespace qm

#endif
