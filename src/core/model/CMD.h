#ifndef QM_CORE_MODEL_CMD_H
#define QM_CORE_MODEL_CMD_H

#include <core/model/CArithmetic.h>

namespace qm {

/// @brief The arithmetic block MD: V1 x V2 / V3, limited to 16 bits, while enabled;
///        its presets start at 1.
class CMD final : public CArithmetic<CMD> {
public:
  static constexpr int kType = 51;

  CMD();
  ~CMD() override;
};

}  // namespace qm

#endif
