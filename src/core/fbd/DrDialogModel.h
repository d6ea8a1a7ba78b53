#ifndef QM_CORE_FBD_DRDIALOGMODEL_H
#define QM_CORE_FBD_DRDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"

namespace qm {

/// The DR dialog: its table row (the preset follows the program's DR sign
/// mode) and the role line of the special registers C9..F0, which follows the
/// number as it is typed.
class DrDialogModel final : public NumberedBlockDialogModel {
public:
  int RoleField() const noexcept { return m_nRole; }

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool NumberChanged() override;

private:
  int m_nRole = -1;
};

}  // namespace qm

#endif
