#ifndef QM_CORE_MODEL_CHIGHINPUT_H
#define QM_CORE_MODEL_CHIGHINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The constant high level.
class CHighInput final : public CItemBlock<CHighInput> {
public:
  static constexpr int kType = 14;

  CHighInput();
  ~CHighInput() override;
};

}  // namespace qm

#endif
