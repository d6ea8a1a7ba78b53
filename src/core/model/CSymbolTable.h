#ifndef QM_CORE_MODEL_CSYMBOLTABLE_H
#define QM_CORE_MODEL_CSYMBOLTABLE_H

#include <array>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief Per operand family of the current model, the element names and the user
 *        symbols, sized by the model's counts.
 */
class CSymbolTable {
public:
  // Types
  /// The families, in the order of the counts the table is built from.
  enum Family {
    kInputs, kAnalogInputs, kAt, kAq, kDr, kOutputs, kX, kY, kH, kFastInputs, kL,
    kMarkers, kNMarkers, kPwm, kShift, kTimers, kCounters, kRtc, kComparators, kZ,
    kAs, kMd, kPid, kMx, kAr, kMu, kF, kJ, kK, kNi, kNq, kLg, kCv, kMv, kFamilyCount
  };
  using Counts = std::array<int, kFamilyCount>;
  /// A family never holds more entries than this.
  static constexpr int kMaxPerFamily = 256;

  // Constructors / Destructor
  /// Every family empty.
  CSymbolTable() = default;
  /// Each family sized by its count, bounded to 0..kMaxPerFamily.
  explicit CSymbolTable(const Counts& counts);
  virtual ~CSymbolTable() = default;

  // Getters
  /// Entries of a family; 0 for a family outside the table.
  int Count(int family) const noexcept;
  /// The name and symbol vectors of a family (empty ones for a family outside it).
  const std::vector<std::string>& Names(int family) const noexcept;
  const std::vector<std::string>& Symbols(int family) const noexcept;

private:
  // Data
  std::array<std::vector<std::string>, kFamilyCount> m_names;
  std::array<std::vector<std::string>, kFamilyCount> m_symbols;
};

}  // namespace qm

#endif
