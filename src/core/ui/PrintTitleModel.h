#ifndef QM_CORE_UI_PRINTTITLEMODEL_H
#define QM_CORE_UI_PRINTTITLEMODEL_H

#include <core/model/LadTitleBlock.h>

#include <array>
#include <string>

namespace qm {

/**
 * @brief The texts of the print title dialog and their limits, loaded from and
 *        stored into a ladder program's title block (bytes in the program's
 *        encoding).
 */
class PrintTitleModel final {
public:
  enum Field { kTitle, kVersion, kCompany, kDate, kProgrammer, kRemark1, kRemark2, kRemark3, kFieldCount };
  /// Bytes each field takes at most.
  static constexpr std::array<std::size_t, kFieldCount> kLimits = {26, 10, 20, 10, 24, 50, 50, 50};
  static constexpr const char* kPageText = "  /";

  PrintTitleModel() = default;

  void Load(const LadTitleBlock& block);
  /// The first field above its limit, or -1 when every field fits.
  int FirstTooLong() const noexcept;
  /// Stores the fields into the block; false, nothing stored, when one is too long.
  bool Store(LadTitleBlock& block) const;

  std::array<std::string, kFieldCount> m_strField;
};

}  // namespace qm

#endif
