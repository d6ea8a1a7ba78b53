#ifndef QM_CORE_MODEL_CCV_H
#define QM_CORE_MODEL_CCV_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The value conversion block CV: maps a value linearly from one range to another.
class CCV final : public CItemBlock<CCV> {
public:
  static constexpr int kType = 66;

  CCV();
  ~CCV() override;

  /// The converted value of m_nSource while the enable input is on (0 when off):
  /// linear between the ranges, extrapolated and truncated toward zero; the source
  /// itself when a range is empty or reversed.
  int ConvertedValue(bool enabled) const noexcept;

  // Data
  int m_nNumber = 0;  ///< CV block number, 1-based, at most 250; 0 until numbered.
  int m_nCurValue = 0;  ///< Current result of the conversion.
  int m_nSource = 0;  ///< Value to convert.
  int m_nMin1 = 0;  ///< Low end of the source range.
  int m_nMax1 = 0;  ///< High end of the source range.
  int m_nMin2 = 0;  ///< Low end of the result range.
  int m_nMax2 = 0;  ///< High end of the result range.

private:
  friend class CItemBlock<CCV>;
  void CopyParamsTo(CCV& to) const;
};

}  // namespace qm

#endif
