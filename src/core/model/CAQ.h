#ifndef QM_CORE_MODEL_CAQ_H
#define QM_CORE_MODEL_CAQ_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An analog output AQ with its preset (hold) value.
class CAQ final : public CItemBlock<CAQ> {
public:
  static constexpr int kType = 38;

  CAQ();
  ~CAQ() override;

  // Data
  int m_nOutput = 0;  ///< Current output value in hundredths.
  int m_nPreset = 0;  ///< Preset value in hundredths, output while the input has no value.

private:
  friend class CItemBlock<CAQ>;
  void CopyParamsTo(CAQ& to) const;
  /// The output in force goes on with a successor.
  void CopyWorkTo(CAQ& to) const noexcept { to.m_nOutput = m_nOutput; }
};

}  // namespace qm

#endif
