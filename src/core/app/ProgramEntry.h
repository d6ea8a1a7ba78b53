#ifndef QM_CORE_APP_PROGRAMENTRY_H
#define QM_CORE_APP_PROGRAMENTRY_H

#include <core/model/CProgramBase.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

/// Program kinds of a project's stations.
inline constexpr int kProgramLadder = 0;
inline constexpr int kProgramFbd = 1;

/**
 * @brief One station of a project: its kind, its program, its name and its
 *        position in the list.
 *
 * A ladder station owns a `CLADProgram`, an FBD station a `CFBDProgram`.
 */
struct ProgramEntry {
  int nKind = kProgramLadder;
  std::unique_ptr<CProgramBase> pProgram;
  std::string strName;
  int nIndex = 0;
};

}  // namespace qm

#endif
