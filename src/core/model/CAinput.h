#ifndef QM_CORE_MODEL_CAINPUT_H
#define QM_CORE_MODEL_CAINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An analog input Ai: its value in volts.
class CAinput final : public CItemBlock<CAinput> {
public:
  static constexpr int kType = 3;

  CAinput();
  ~CAinput() override;

  // Data
  float m_fPrevValue = 0.0f;  ///< The value of the previous simulation tick.
  float m_fValue = 0.0f;  ///< The input's value in volts, 0.00 to 9.99.
  int m_nReserved = 16;  ///< No operation reads it.

private:
  friend class CItemBlock<CAinput>;
  void CopyParamsTo(CAinput& to) const;
};

}  // namespace qm

#endif
