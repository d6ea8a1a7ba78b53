// The monitor's states of split points, which the relay does not report.
#include "CFBDProgram.h"

#include <charconv>

namespace qm {

namespace {

constexpr int kSplitType = 36;

/// The decimal number a split point is named by; 0 for another name.
int SplitNumber(const std::string& name) noexcept {
  int number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  return ec == std::errc() && end == name.data() + name.size() ? number : 0;
}

}  // namespace

void CFBDProgram::CopySplitPointStates() {
  for (const auto& block : m_Blocks.m_aItems) {
    if (block->m_nType != kSplitType) continue;
    const int n = SplitNumber(block->m_strName);
    if (n <= 0) continue;
    std::string source;
    if (n % 2 == 1) {
      // The first split point of a wire relays the block feeding its input pin.
      const std::vector<int>& pins = m_Pins.IndexesOfOwner(block->m_strName);
      if (pins.empty()) continue;
      source = m_Pins.m_aPins[static_cast<std::size_t>(pins.front())].m_strSource;
    } else {
      source = std::to_string(n - 1);
    }
    for (const auto& other : m_Blocks.m_aItems) {
      if (other->m_strName == source) {
        block->m_nState = other->m_nState;
        break;
      }
    }
  }
}

}  // namespace qm
