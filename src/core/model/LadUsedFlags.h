#ifndef QM_CORE_MODEL_LADUSEDFLAGS_H
#define QM_CORE_MODEL_LADUSEDFLAGS_H

#include <array>
#include <cstdint>

namespace qm {

/// Function-block kinds whose use a ladder program flags.
enum class UsedKind { DR, AS, MD, MU, PI, MX, MV, CV, AR, LG, T, H, P, L, C, R, G, F };

/**
 * @brief Which function blocks the coils of a ladder program drive: one flag
 *        per block kind and number (from 1), plus one for the shift register.
 *
 * Numbers outside a kind's range are never flagged and read as unused, so a
 * malformed coil cannot reach outside the flags.
 */
class LadUsedFlags final {
public:
  static constexpr int kKinds = 18;
  static_assert(static_cast<int>(UsedKind::F) + 1 == kKinds, "one flag row per kind");

  /// Largest block number of a kind (DR 240, T 31, P 2, L 8, ...).
  static int MaxNumber(UsedKind kind) noexcept;

  bool IsUsed(UsedKind kind, int number) const noexcept;
  /// Flags a block; a number outside the kind's range is ignored.
  void Mark(UsedKind kind, int number) noexcept;
  void Clear(UsedKind kind) noexcept { m_flags[Index(kind)].fill(0); }

  bool IsShiftUsed() const noexcept { return m_bShift != 0; }
  void MarkShift() noexcept { m_bShift = 1; }
  void ClearShift() noexcept { m_bShift = 0; }

private:
  static constexpr int kMaxNumber = 240;
  static constexpr std::size_t Index(UsedKind kind) noexcept { return static_cast<std::size_t>(kind); }

  std::array<std::array<std::uint8_t, kMaxNumber + 1>, kKinds> m_flags{};
  std::uint8_t m_bShift = 0;
};

}  // namespace qm

#endif
