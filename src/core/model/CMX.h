#ifndef QM_CORE_MODEL_CMX_H
#define QM_CORE_MODEL_CMX_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The analog multiplexer MX: one of four presets, chosen by two select
///        inputs, while enabled; 0 while not.
class CMX final : public CItemBlock<CMX> {
public:
  static constexpr int kType = 53;

  CMX();
  ~CMX() override;

  // Data
  int m_nNumber = 0;    ///< MX number, 1-based; 0 until numbered
  int m_nReserved = 0;  ///< stored with the block; nothing uses it
  int m_nCurValue = 0;  ///< current output
  int m_nV0 = 0;        ///< preset V0: S1 and S2 off
  int m_nV1 = 0;        ///< preset V1: S1 off, S2 on
  int m_nV2 = 0;        ///< preset V2: S1 on, S2 off
  int m_nV3 = 0;        ///< preset V3: S1 and S2 on
  int m_nDecimals = 0;  ///< the dialog's decimal digits, 0..3; stored and sent only

private:
  friend class CItemBlock<CMX>;
  void CopyParamsTo(CMX& to) const;
};

}  // namespace qm

#endif
