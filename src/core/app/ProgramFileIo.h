#ifndef QM_CORE_APP_PROGRAMFILEIO_H
#define QM_CORE_APP_PROGRAMFILEIO_H

// The shape shared by the program files of both kinds: the whole file is one
// body, written into memory and put in place as a whole, read into memory and
// parsed there. Running out of memory fails the one file, nothing else.

#include <core/platform/Archive.h>
#include <core/platform/FileBytes.h>

#include <cstddef>
#include <exception>
#include <string>

namespace qm::program_file {

/// Writes what `write` puts into an archive as the whole file; why it failed,
/// or an empty text.
template <class Write>
std::string Save(const std::string& path, Write write) {
  Archive::Writer w;
  try {
    write(w);
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
  return ReplaceFileBytes(path, w.bytes());
}

/// Reads the file (at most maxBytes) and lets `read` parse it from an archive;
/// why the file could not be read, or an empty text.
template <class Read>
std::string Load(const std::string& path, std::size_t maxBytes, Read read) {
  const FileReadResult file = ReadFileBytes(path, maxBytes);
  if (!file.bOk) return file.strError;
  Archive::Reader ar(file.bytes);
  try {
    read(ar);
  } catch (const std::exception& e) {
    return path + ": " + e.what();
  }
  return {};
}

}  // namespace qm::program_file

#endif
