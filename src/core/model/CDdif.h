#ifndef QM_CORE_MODEL_CDDIF_H
#define QM_CORE_MODEL_CDDIF_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A pulse on the falling edge.
class CDdif final : public CItemBlock<CDdif> {
public:
  static constexpr int kType = 19;

  CDdif();
  ~CDdif() override;
};

}  // namespace qm

#endif
