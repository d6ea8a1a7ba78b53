#ifndef QM_CORE_FBD_BLDIALOGMODEL_H
#define QM_CORE_FBD_BLDIALOGMODEL_H

#include "BlockDialogModel.h"
#include "TruthTable.h"

namespace qm {

/// The BL block's dialog: its truth table (edited in the form's list, output
/// cells 0 or 1 only, locked while the block may not change) and its symbol.
class BlDialogModel final : public BlockDialogModel {
public:
  int Caption() const override;
  void Load(const CItemBase& block, const CFBDProgram& program) override;
  BlockChange Store(const CItemBase& block) const override;

  TruthTable m_table;
};

}  // namespace qm

#endif
