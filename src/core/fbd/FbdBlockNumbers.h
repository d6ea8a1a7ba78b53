#ifndef QM_CORE_FBD_FBDBLOCKNUMBERS_H
#define QM_CORE_FBD_FBDBLOCKNUMBERS_H

#include <vector>

namespace qm {

class CItemBase;
class CItemList;

/// What deleting one block gives back: numbers of one pool, high-speed units,
/// and whether the PWM pool's free count is to be counted again.
struct FbdNumberRelease {
  int family = -1;           ///< the CSymbolTable family of the pool; -1 none
  std::vector<int> numbers;  ///< 1-based, each inside the pool
  int highSpeedUnits = 0;
  bool recountPwm = false;
};

/**
 * @brief The numbering table of FBD blocks: which pool a block kind draws from,
 *        the number a block holds (in its name or its block-number word), what
 *        deleting it gives back, and the high-speed counter and PWM accounting.
 */
class FbdBlockNumbers final {
public:
  FbdBlockNumbers() = delete;

  /// The V values' own pool, bounded by the analog-input count (not a symbol family).
  static constexpr int kVPool = 1000;

  /// The pool of a type: a CSymbolTable family, kVPool, or -1 for a kind without one.
  static int PoolOf(int type) noexcept;
  /// Whether the kind is named by its pool (operand kinds) rather than numbered.
  static bool IsOperandKind(int type) noexcept;
  /// The number a block holds: the hex number its name ends in for operand
  /// kinds, its block-number word for function blocks; 0 for none.
  static int NumberOf(const CItemBase& block) noexcept;
  /// What deleting the block gives back from a pool of poolCount entries: only
  /// numbers 1..poolCount (a released second timer number of -1 or 0 is none).
  static FbdNumberRelease ReleaseOf(const CItemBase& block, int poolCount);
  /// High-speed counter units a block uses: modes 6 and 7 one, mode 9 two.
  static int HighSpeedUnits(const CItemBase& block) noexcept;
  /// PWM entries the blocks use: one for modes 1 and 2, the whole pool otherwise.
  static int PwmEntriesInUse(const CItemList& blocks, int poolCount) noexcept;
};

}  // namespace qm

#endif
