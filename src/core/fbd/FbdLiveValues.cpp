#include "FbdLiveValues.h"

namespace qm {

int FbdLiveValues::FamilyState(Family family, int n) const noexcept {
  if (family < 0 || family >= kFamilies) return 0;
  const auto f = static_cast<std::size_t>(family);
  // Operand n's state sits at 6 + n of the stored reply, for n up to length - 10.
  if (n < 1 || n > familyLength[f] - 10 || 6 + n >= static_cast<int>(kSlotSize)) return 0;
  return families[f][static_cast<std::size_t>(6 + n)] == '1' ? 1 : 0;
}

const FbdLiveValues::Block* FbdLiveValues::BlockValues(const std::string& name) const {
  const auto it = blocks.find(name);
  return it != blocks.end() && it->second.valid ? &it->second : nullptr;
}

}  // namespace qm
