#ifndef QM_CORE_MODEL_CMARKER_H
#define QM_CORE_MODEL_CMARKER_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A marker M.
class CMarker final : public CItemBlock<CMarker> {
public:
  static constexpr int kType = 8;

  CMarker();
  ~CMarker() override;

  // Data
  int m_nSpare = 16;  ///< Set by the constructor only.
  int m_bForced = 0;  ///< Set by the editor's click toggle with the new state.
};

}  // namespace qm

#endif
