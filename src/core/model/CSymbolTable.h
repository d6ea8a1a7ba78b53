#ifndef QM_CORE_MODEL_CSYMBOLTABLE_H
#define QM_CORE_MODEL_CSYMBOLTABLE_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CModelType;

/// A number as at least two upper-case hexadecimal digits ("05", "FF", "100").
std::string FormatHex2(int n);

/**
 * @brief Per operand family of the current model: the operand names (I01, AS0A,
 *        ...), the user symbols, and the number pool (which numbers blocks of the
 *        program use, and how many are still free).
 *
 * A family of size k offers the numbers 1..k. Every pool operation takes such a
 * number; any other number is refused and never indexes a pool. Taking charges
 * the free count even for a number outside the family (an unnumbered block still
 * occupies a place), so the free count goes below 0 when a program holds more
 * blocks of a kind than the model allows; the model check reports that.
 */
class CSymbolTable {
public:
  // Types
  /// The families: first the 34 of the counts the table is built from, in their
  /// order, then V, which takes the analog inputs' count.
  enum Family {
    kInputs, kAnalogInputs, kAt, kAq, kDr, kOutputs, kX, kY, kH, kFastInputs, kL,
    kMarkers, kNMarkers, kPwm, kShift, kTimers, kCounters, kRtc, kComparators, kZ,
    kAs, kMd, kPid, kMx, kAr, kMu, kF, kJ, kK, kNi, kNq, kLg, kCv, kMv, kV, kFamilyCount
  };
  static constexpr int kCountArguments = kV;
  using Counts = std::array<int, kCountArguments>;
  /// A family never holds more entries than this.
  static constexpr int kMaxPerFamily = 256;

  // Constructors / Destructor
  /// Every family empty.
  CSymbolTable() = default;
  /// Each family sized by its count, bounded to 0..kMaxPerFamily; all numbers free.
  explicit CSymbolTable(const Counts& counts);
  virtual ~CSymbolTable() = default;

  // Static methods
  /// A model's counts in the order of the constructor's arguments.
  static Counts CountsOf(const CModelType& model) noexcept;
  /// The name prefix of a family ("HS-I" for the 1 kHz inputs); empty for the
  /// timers, counters, clocks and comparators, which have no names.
  static std::string_view Prefix(int family) noexcept;
  /// The names a model gives a family, in number order: the last two of eight
  /// inputs beside analog ones are I09 and I0A.
  static std::vector<std::string> ModelNames(const CModelType& model, int family);

  // Getters
  /// Entries of a family; 0 for a family outside the table.
  int Count(int family) const noexcept;
  /// Numbers not yet taken (below 0 when more were taken than the family holds).
  int FreeCount(int family) const noexcept;
  /// Whether a number 1..Count(family) is in use; false for any other number.
  bool IsUsed(int family, int number) const noexcept;
  /// The position (number - 1) of a name in its family; -1 when absent.
  int PositionOf(int family, std::string_view name) const;
  /// Whether every family has the size the counts give it.
  bool HasCounts(const Counts& counts) const noexcept;
  /// The name and symbol vectors of a family (empty ones for a family outside it;
  /// the names are empty for a family without names).
  const std::vector<std::string>& Names(int family) const;
  /// The user symbols, one a number of the family (made when first asked for).
  const std::vector<std::string>& Symbols(int family) const;

  // Pool operations
  /// Takes a number: the free count drops by one and a number 1..Count(family) is
  /// marked in use. Returns whether a number was marked.
  bool Take(int family, int number) noexcept;
  /// Takes the lowest free number and returns it; 0, nothing changed, when none.
  int TakeFirstFree(int family) noexcept;
  /// The lowest number not marked in use, not taken; 0 when none is.
  int FirstFree(int family) const noexcept;
  /// Gives a number in use back: marked free, the free count one up; returns
  /// true. A number outside the family (an unnumbered block) gives only its
  /// place back (the free count never above the size); a free number changes
  /// nothing.
  bool GiveBack(int family, int number) noexcept;
  /// Renames a number of a family with names; false for any other number.
  bool SetName(int family, int number, std::string name);
  /// Every number of every family free again.
  void ResetPools() noexcept;

private:
  // Types
  struct Pool {
    std::vector<std::uint8_t> m_abUsed;  ///< entry n - 1 for number n: 1 in use
    /// Made when first asked for (NamesOf): most programs read never look at most families.
    mutable std::vector<std::string> m_astrNames;
    mutable bool m_bNamed = false;
    mutable std::vector<std::string> m_astrSymbols;  ///< empty until first asked for
    int m_nFree = 0;
  };

  // Methods
  Pool* PoolOf(int family, int number) noexcept;
  const Pool* PoolOf(int family, int number) const noexcept;
  /// The family's names, made on first use.
  std::vector<std::string>& NamesOf(int family) const;

  // Data
  std::array<Pool, kFamilyCount> m_pools;
  int m_nAnalogCount = 0;  ///< the analog inputs, which move the names of a model's eighth inputs
};

}  // namespace qm

#endif
