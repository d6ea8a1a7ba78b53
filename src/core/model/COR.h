#ifndef QM_CORE_MODEL_COR_H
#define QM_CORE_MODEL_COR_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An OR gate.
class COR final : public CItemBlock<COR> {
public:
  static constexpr int kType = 28;

  COR();
  ~COR() override;
};

}  // namespace qm

#endif
