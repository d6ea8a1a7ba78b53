#ifndef QM_CORE_MODEL_CRSTRIGGER_H
#define QM_CORE_MODEL_CRSTRIGGER_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An RS flip-flop.
class CRSTrigger final : public CItemBlock<CRSTrigger> {
public:
  static constexpr int kType = 17;

  CRSTrigger();
  ~CRSTrigger() override;
};

}  // namespace qm

#endif
