#ifndef QM_CORE_MODEL_CX_H
#define QM_CORE_MODEL_CX_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An extension input X.
class CX final : public CItemBlock<CX> {
public:
  static constexpr int kType = 6;

  CX();
  ~CX() override;

  // Data
  int m_nSpare = 16;  ///< Set by the constructor only.
  int m_bForced = 0;  ///< As CInput::m_bForced.
};

}  // namespace qm

#endif
