#ifndef QM_CORE_MODEL_CAND_H
#define QM_CORE_MODEL_CAND_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An AND gate.
class CAnd final : public CItemBlock<CAnd> {
public:
  static constexpr int kType = 24;

  CAnd();
  ~CAnd() override;
};

}  // namespace qm

#endif
