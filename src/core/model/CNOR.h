#ifndef QM_CORE_MODEL_CNOR_H
#define QM_CORE_MODEL_CNOR_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A NOR gate.
class CNOR final : public CItemBlock<CNOR> {
public:
  static constexpr int kType = 29;

  CNOR();
  ~CNOR() override;
};

}  // namespace qm

#endif
