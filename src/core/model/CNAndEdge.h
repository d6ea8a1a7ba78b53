#ifndef QM_CORE_MODEL_CNANDEDGE_H
#define QM_CORE_MODEL_CNANDEDGE_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A NAND gate with a falling-edge output.
class CNAndEdge final : public CItemBlock<CNAndEdge> {
public:
  static constexpr int kType = 27;

  CNAndEdge();
  ~CNAndEdge() override;
};

}  // namespace qm

#endif
