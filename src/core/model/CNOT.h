#ifndef QM_CORE_MODEL_CNOT_H
#define QM_CORE_MODEL_CNOT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A NOT gate.
class CNOT final : public CItemBlock<CNOT> {
public:
  static constexpr int kType = 31;

  CNOT();
  ~CNOT() override;
};

}  // namespace qm

#endif
