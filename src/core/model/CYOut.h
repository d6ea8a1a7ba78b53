#ifndef QM_CORE_MODEL_CYOUT_H
#define QM_CORE_MODEL_CYOUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An extension output Y.
class CYOut final : public CItemBlock<CYOut> {
public:
  static constexpr int kType = 7;

  CYOut();
  ~CYOut() override;

  // Data
  int m_nSpare = 16;  ///< Set by the constructor only.
};

}  // namespace qm

#endif
