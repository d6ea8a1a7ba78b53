#ifndef QM_CORE_MODEL_CJINPUT_H
#define QM_CORE_MODEL_CJINPUT_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief An input J.
class CJINPUT final : public CItemBlock<CJINPUT> {
public:
  static constexpr int kType = 60;

  CJINPUT();
  ~CJINPUT() override;

  // Data
  int m_bForced = 0;  ///< Set by the editor's click toggle with the new state.
};

}  // namespace qm

#endif
