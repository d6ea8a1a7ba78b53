#ifndef QM_CORE_MODEL_CINPUT_H
#define QM_CORE_MODEL_CINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A digital input I of the relay.
class CInput final : public CItemBlock<CInput> {
public:
  static constexpr int kType = 2;

  CInput();
  ~CInput() override;

  // Data
  /// The user toggled the state in this step; the next tick counts it as an edge.
  int m_bForced = 0;
};

}  // namespace qm

#endif
