#ifndef QM_CORE_PANEL_LADDER_BLOCKMODESET_H
#define QM_CORE_PANEL_LADDER_BLOCKMODESET_H

#include <cstdint>
#include <initializer_list>

namespace qm::BlockModeSet {

/// The modes 0..31 a row of a block screen's table applies in, as bits.
inline constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr std::uint32_t Of(std::initializer_list<int> modes) {
  std::uint32_t mask = 0;
  for (const int m : modes) mask |= 1u << m;
  return mask;
}
constexpr std::uint32_t Except(std::initializer_list<int> modes) { return ~Of(modes); }
/// A mode outside 0..31 is in kAll only.
constexpr bool Has(std::uint32_t modes, int mode) noexcept {
  if (modes == kAll) return true;
  return mode >= 0 && mode < 32 && (modes & (1u << mode)) != 0;
}

}  // namespace qm::BlockModeSet

#endif
