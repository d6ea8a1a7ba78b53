#ifndef QM_CORE_FBD_NQDIALOGMODEL_H
#define QM_CORE_FBD_NQDIALOGMODEL_H

#include "OperandDialogModel.h"

namespace qm {

/// The network analog output's dialog: the preset 0..9999, locked while the
/// output's input is linked.
class NqDialogModel final : public OperandDialogModel {
public:
  bool Accept(int field, const std::string& text) const override;
  int PresetField() const noexcept { return m_nPreset; }

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change) const override;

private:
  int m_nPreset = -1;
};

}  // namespace qm

#endif
