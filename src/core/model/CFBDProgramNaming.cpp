// Names of new blocks.
#include "CFBDProgram.h"

#include <cstdio>
#include <unordered_set>

namespace qm {

std::string CFBDProgram::NextFreeBlockName(const std::string& prefix) const {
  std::unordered_set<std::string> used;
  for (const auto& block : m_Blocks.m_aItems) used.insert(block->m_strName);
  const int last = m_Blocks.GetCount() + 1;
  std::string name;
  for (int i = 1; i <= last; ++i) {
    if (prefix == "1" && i > 99) {
      name = std::to_string(i + 101);
    } else {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%03d", i);
      name = prefix + digits;
    }
    if (used.count(name) == 0) return name;
  }
  return name;
}

}  // namespace qm
