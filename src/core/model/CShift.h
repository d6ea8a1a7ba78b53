#ifndef QM_CORE_MODEL_CSHIFT_H
#define QM_CORE_MODEL_CSHIFT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A shift register S driving a run of coils.
class CShift final : public CItemBlock<CShift> {
public:
  static constexpr int kType = 12;

  CShift();
  ~CShift() override;

  // Data
  int m_nCoilKind = 0;  ///< 0 Q, 1 Y, 2 M, 3 N.
  int m_nBits = 8;  ///< Register bits, 1..8.
  int m_nSpare1 = 0;  ///< Set by the constructor only.
  int m_nSpare2 = 8;  ///< Set by the constructor only.
  int m_nFirstCoil = 1;  ///< Number of the first coil driven.

private:
  friend class CItemBlock<CShift>;
  void CopyParamsTo(CShift& to) const;
};

}  // namespace qm

#endif
