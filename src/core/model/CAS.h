#ifndef QM_CORE_MODEL_CAS_H
#define QM_CORE_MODEL_CAS_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The arithmetic block AS: V1 + V2 - V3, limited to 16 bits, while enabled.
class CAS final : public CItemBlock<CAS> {
public:
  static constexpr int kType = 50;

  CAS();
  ~CAS() override;

  // Data
  int m_nV1 = 0;        ///< preset V1, -32768..32767
  int m_nV2 = 0;        ///< preset V2
  int m_nV3 = 0;        ///< preset V3
  int m_nCurValue = 0;  ///< current result
  int m_nNumber = 0;    ///< AS number, 1-based; 0 until numbered

private:
  friend class CItemBlock<CAS>;
  void CopyParamsTo(CAS& to) const;
};

}  // namespace qm

#endif
