#ifndef QM_CORE_MODEL_CKOUTPUT_H
#define QM_CORE_MODEL_CKOUTPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An output K.
class CKOutput final : public CItemBlock<CKOutput> {
public:
  static constexpr int kType = 61;

  CKOutput();
  ~CKOutput() override;
};

}  // namespace qm

#endif
