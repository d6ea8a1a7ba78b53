#ifndef QM_CORE_MODEL_CCV_H
#define QM_CORE_MODEL_CCV_H

#include <core/model/CItemBase.h>

#include <array>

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

/// One setting of the CV block and the input pin whose wire replaces it.
struct CvSettingPin {
  int pin;
  int CCV::* field;
};

/// The CV block's pin layout: pins 2 to 6 feed the source, Min1, Max1, Min2
/// and Max2. The simulator, the monitor and the panel's parameter screen all
/// read a setting's wire through this one table.
inline constexpr std::array<CvSettingPin, 5> kCvSettingPins{{
    {2, &CCV::m_nSource},
    {3, &CCV::m_nMin1},
    {4, &CCV::m_nMax1},
    {5, &CCV::m_nMin2},
    {6, &CCV::m_nMax2},
}};

}  // namespace qm

#endif
