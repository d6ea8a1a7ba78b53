#ifndef QM_CORE_MODEL_COUTPUT_H
#define QM_CORE_MODEL_COUTPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A digital output Q of the relay.
class COutput final : public CItemBlock<COutput> {
public:
  static constexpr int kType = 5;

  COutput();
  ~COutput() override;
};

}  // namespace qm

#endif
