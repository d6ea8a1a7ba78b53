#ifndef QM_CORE_APP_FBDPROGRAMFILE_H
#define QM_CORE_APP_FBDPROGRAMFILE_H

#include <core/model/FbdProgramBody.h>

#include <cstddef>
#include <string>

namespace qm {

class CFBDProgram;

/**
 * @brief FBD program files (".vrf"): one FBD body and nothing else, written by
 *        Export and read by Import and by a New Station made from a file.
 */
class FbdProgramFile final {
public:
  /// Largest program file read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  /// The outcome of reading a program file.
  struct LoadResult {
    bool bOk = false;
    FbdBodyResult body;    ///< what the body reader found (its warnings too)
    std::string strError;  ///< names the file and what was wrong; empty on success
  };

  FbdProgramFile() = delete;

  /// Writes the program's body as the whole file: an existing file is replaced,
  /// never appended to or partly overwritten. Returns why it failed, or an
  /// empty text.
  static std::string Save(CFBDProgram& program, const std::string& path);

  /// Reads a program file into a freshly constructed program. On failure the
  /// program is half filled and must be dropped.
  static LoadResult Load(const std::string& path, CFBDProgram& fresh);
};

}  // namespace qm

#endif
