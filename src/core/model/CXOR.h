#ifndef QM_CORE_MODEL_CXOR_H
#define QM_CORE_MODEL_CXOR_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An XOR gate.
class CXOR final : public CItemBlock<CXOR> {
public:
  static constexpr int kType = 30;

  CXOR();
  ~CXOR() override;
};

}  // namespace qm

#endif
