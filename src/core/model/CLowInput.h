#ifndef QM_CORE_MODEL_CLOWINPUT_H
#define QM_CORE_MODEL_CLOWINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief The constant low level.
class CLowInput final : public CItemBlock<CLowInput> {
public:
  static constexpr int kType = 15;

  CLowInput();
  ~CLowInput() override;
};

}  // namespace qm

#endif
