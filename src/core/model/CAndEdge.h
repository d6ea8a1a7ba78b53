#ifndef QM_CORE_MODEL_CANDEDGE_H
#define QM_CORE_MODEL_CANDEDGE_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An AND gate with a rising-edge output.
class CAndEdge final : public CItemBlock<CAndEdge> {
public:
  static constexpr int kType = 25;

  CAndEdge();
  ~CAndEdge() override;

  // Data
  int m_nSpare = 16;  ///< Set by the constructor only.
};

}  // namespace qm

#endif
