#ifndef QM_CORE_MODEL_LADTITLEBLOCK_H
#define QM_CORE_MODEL_LADTITLEBLOCK_H

#include <array>

namespace qm {

/// The printed title block of a ladder program; zero-terminated texts.
struct LadTitleBlock {
  std::array<char, 27> acTitle{};
  std::array<char, 21> acCompany{};
  std::array<char, 25> acProgrammer{};
  std::array<char, 11> acVersion{};
  std::array<char, 11> acDate{};
  std::array<std::array<char, 51>, 3> acRemarks{};
};

}  // namespace qm

#endif
