#ifndef QM_CORE_MODEL_CDIF_H
#define QM_CORE_MODEL_CDIF_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A pulse on the rising edge.
class CDif final : public CItemBlock<CDif> {
public:
  static constexpr int kType = 18;

  CDif();
  ~CDif() override;
};

}  // namespace qm

#endif
