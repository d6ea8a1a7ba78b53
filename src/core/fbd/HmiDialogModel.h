#ifndef QM_CORE_FBD_HMIDIALOGMODEL_H
#define QM_CORE_FBD_HMIDIALOGMODEL_H

#include "OperandDialogModel.h"

namespace qm {

/// The HMI block's dialog: its page number from the free pages, and its
/// display mode ("1" display, "2" no display) with the mode's meaning. While
/// the simulator runs only the number is locked.
class HmiDialogModel final : public OperandDialogModel {
public:
  bool Changed(int field) override;
  int ModeField() const noexcept { return m_nMode; }
  int ModeTextField() const noexcept { return m_nModeText; }

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change) const override;

private:
  int m_nMode = -1;
  int m_nModeText = -1;
};

}  // namespace qm

#endif
