#ifndef QM_BENCH_SCRATCHFOLDER_H
#define QM_BENCH_SCRATCHFOLDER_H

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace qm::bench {

/// A folder for a benchmark's files, removed with the object.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

}  // namespace qm::bench

#endif
