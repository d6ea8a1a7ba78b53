#ifndef QM_CORE_MODEL_CAS_H
#define QM_CORE_MODEL_CAS_H

#include <core/model/CArithmetic.h>

namespace qm {

/// @brief The arithmetic block AS: V1 + V2 - V3, limited to 16 bits, while enabled;
///        its presets start at 0.
class CAS final : public CArithmetic<CAS> {
public:
  static constexpr int kType = 50;

  CAS();
  ~CAS() override;
};

}  // namespace qm

#endif
