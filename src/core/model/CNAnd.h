#ifndef QM_CORE_MODEL_CNAND_H
#define QM_CORE_MODEL_CNAND_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A NAND gate.
class CNAnd final : public CItemBlock<CNAnd> {
public:
  static constexpr int kType = 26;

  CNAnd();
  ~CNAnd() override;

  // Data
  int m_nSpare = 16;  ///< Set by the constructor only.
};

}  // namespace qm

#endif
