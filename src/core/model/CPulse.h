#ifndef QM_CORE_MODEL_CPULSE_H
#define QM_CORE_MODEL_CPULSE_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A pulse block.
class CPulse final : public CItemBlock<CPulse> {
public:
  static constexpr int kType = 16;

  CPulse();
  ~CPulse() override;
};

}  // namespace qm

#endif
