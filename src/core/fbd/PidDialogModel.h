#ifndef QM_CORE_FBD_PIDDIALOGMODEL_H
#define QM_CORE_FBD_PIDDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"

namespace qm {

/// The PID dialog: its table row and the direction list, which only the
/// "BRAVEN" edition offers on the QM3 family; hidden, the block's direction
/// passes through unchanged.
class PidDialogModel final : public NumberedBlockDialogModel {
public:
  int DirectionField() const noexcept { return m_nDirection; }
  static constexpr int kEditionWord = 61504;

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  int m_nDirection = -1;
};

}  // namespace qm

#endif
