#ifndef QM_CORE_MODEL_CZ_H
#define QM_CORE_MODEL_CZ_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A key input Z.
class CZ final : public CItemBlock<CZ> {
public:
  static constexpr int kType = 32;

  CZ();
  ~CZ() override;

  // Data
  int m_bForced = 0;  ///< As CInput::m_bForced; the emulated panel sets it for Z01 to Z04.
};

}  // namespace qm

#endif
