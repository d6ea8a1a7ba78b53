#ifndef QM_CORE_FBD_AINPUTDIALOGMODEL_H
#define QM_CORE_FBD_AINPUTDIALOGMODEL_H

#include "OperandDialogModel.h"

namespace qm {

/**
 * @brief The analog input's dialog: the simulated value in volts ("#.##") and
 *        the data registers the chosen channel fills (12-bit data; from A5 on
 *        also the current value). OK sets the block's value and the channel's.
 */
class AinputDialogModel final : public OperandDialogModel {
public:
  bool Accept(int field, const std::string& text) const override;
  int ValueField() const noexcept { return m_nValue; }
  int TargetField() const noexcept { return m_nTarget; }
  /// The target text of analog input n.
  static std::string TargetText(int n);

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ChoiceChanged() override;
  void StoreExtras(BlockChange& change) const override;

private:
  int m_nValue = -1;
  int m_nTarget = -1;
  std::array<float, 8> m_afSimAnalog{};
};

}  // namespace qm

#endif
