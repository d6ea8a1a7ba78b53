#ifndef QM_CORE_FBD_HSINPUTDIALOGMODEL_H
#define QM_CORE_FBD_HSINPUTDIALOGMODEL_H

#include "OperandDialogModel.h"

namespace qm {

/**
 * @brief The 1 kHz input's dialog: the number list and the preset, which OK
 *        stores in the block and in the simulated input of the chosen number.
 */
class HsInputDialogModel final : public OperandDialogModel {
public:
  /// The preset's rule: its digits, its range and the message of a value outside.
  struct PresetRule {
    int digits;
    int lowest;
    int highest;
    int overflow;  ///< string id
  };
  static constexpr PresetRule kPreset{4, 1, 1000, 62118};

  bool Accept(int field, const std::string& text) const override;
  std::optional<BlockDialogRefusal> Check() const override;
  int PresetField() const noexcept { return m_nPreset; }

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  void StoreExtras(BlockChange& change) const override;

private:
  int m_nPreset = -1;
  std::array<int, 2> m_anSimHsInput{};
};

}  // namespace qm

#endif
