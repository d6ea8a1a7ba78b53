#ifndef QM_CORE_FBD_MARKERDIALOGMODEL_H
#define QM_CORE_FBD_MARKERDIALOGMODEL_H

#include "OperandDialogModel.h"

namespace qm {

/// The M marker's dialog: the number list with the description of the chosen
/// system marker (M31 to M3F), by its number, not its place in the list.
class MarkerDialogModel final : public OperandDialogModel {
public:
  int NoteField() const noexcept { return m_nNote; }

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ChoiceChanged() override;

private:
  int m_nNote = -1;
};

}  // namespace qm

#endif
