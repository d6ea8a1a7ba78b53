#ifndef QM_CORE_MODEL_CDR_H
#define QM_CORE_MODEL_CDR_H

#include <core/model/CItemBase.h>

namespace qm {

/// @brief A data-register block: register number, current and preset value.
class CDR final : public CItemBlock<CDR> {
public:
  static constexpr int kType = 39;

  CDR();
  ~CDR() override;

  // Data
  int m_nPreset = 0;  ///< Preset value, shown as "Pre Value: ".
  int m_nCurrent = 0;  ///< Current value of the register, shown as "Cur Value: ".
  int m_nSpare = 0;  ///< Copied by the clone; neither stored nor read.
  int m_nRegister = 0;  ///< Number of the data register, 1-based.

private:
  friend class CItemBlock<CDR>;
  void CopyParamsTo(CDR& to) const;
};

}  // namespace qm

#endif
