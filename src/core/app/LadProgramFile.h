#ifndef QM_CORE_APP_LADPROGRAMFILE_H
#define QM_CORE_APP_LADPROGRAMFILE_H

#include <core/model/LadProgramBody.h>

#include <cstddef>
#include <string>

namespace qm {

class CLADProgram;

/**
 * @brief Ladder program files (".vrl"): one ladder body and nothing else,
 *        written by Export and read by Import.
 */
class LadProgramFile final {
public:
  /// Largest program file read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  /// The outcome of reading a program file.
  struct LoadResult {
    bool bOk = false;
    LadBodyResult body;    ///< what the body reader found
    std::string strError;  ///< names the file and what was wrong; empty on success
  };

  LadProgramFile() = delete;

  /// Writes the program's body as the whole file: an existing file is replaced,
  /// never appended to or partly overwritten. Returns why it failed, or an
  /// empty text.
  static std::string Save(CLADProgram& program, const std::string& path);

  /// Reads a program file into a fresh program that the caller has prepared
  /// (an import sets its m_bImporting and model first). On failure the program
  /// is half filled and must be dropped.
  static LoadResult Load(const std::string& path, CLADProgram& fresh, const LadBodyLoadOptions& options);
};

}  // namespace qm

#endif
