#ifndef QM_CORE_MODEL_CNMARKER_H
#define QM_CORE_MODEL_CNMARKER_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A node marker N.
class CNMarker final : public CItemBlock<CNMarker> {
public:
  static constexpr int kType = 9;

  CNMarker();
  ~CNMarker() override;

  // Data
  int m_bForced = 0;  ///< Set by the editor's click toggle with the new state.
};

}  // namespace qm

#endif
