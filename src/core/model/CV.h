#ifndef QM_CORE_MODEL_CV_H
#define QM_CORE_MODEL_CV_H

#include <core/model/CItemBase.h>

#include <optional>
#include <span>

namespace qm {

/// @brief A V input: analog input n scaled by the program's gain and offset of channel n.
class CV final : public CItemBlock<CV> {
public:
  static constexpr int kType = 33;

  CV();
  ~CV() override;

  /// Gain x input voltage + offset of the block's channel (entry n - 1 of each
  /// table), or none for a channel outside the tables.
  std::optional<float> ScaledValue(std::span<const float> analogIn, std::span<const int> gain,
                                   std::span<const int> offset) const noexcept;
  /// Takes the scaled value of the tables as the block's value, the old one as the
  /// previous value. The painter calls it before it shows the value and the
  /// simulator may on each tick; a channel outside the tables changes nothing.
  void RefreshValue(std::span<const float> analogIn, std::span<const int> gain,
                    std::span<const int> offset) noexcept;

  // Data
  int m_nReserved = 16;         ///< no operation reads it
  float m_fValue = 0.0f;        ///< gain x input voltage + offset
  float m_fPrevValue = 0.0f;    ///< m_fValue before its latest update

private:
  friend class CItemBlock<CV>;
  void CopyParamsTo(CV& to) const;
};

}  // namespace qm

#endif
