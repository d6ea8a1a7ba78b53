#ifndef QM_CORE_FBD_AQDIALOGMODEL_H
#define QM_CORE_FBD_AQDIALOGMODEL_H

#include "OperandDialogModel.h"

#include <array>

namespace qm {

/**
 * @brief The analog output's dialog: the output mode (voltage or current,
 *        reset or hold at stop), the preset (0..4095, 0..2047 in the current
 *        modes; locked while the input is linked) and an information line.
 *
 * Mode and preset belong to the output number, not the block: OK stores them
 * for the chosen number in the program's tables (DRD0..DRD3 and DRD4..DRD7),
 * the other numbers keep theirs.
 */
class AqDialogModel final : public OperandDialogModel {
public:
  static constexpr int kOutputs = 4;
  static constexpr int kVoltageTop = 4095;
  static constexpr int kCurrentTop = 2047;

  bool Accept(int field, const std::string& text) const override;
  bool Changed(int field) override;
  int ModeField() const noexcept { return m_nMode; }
  int PresetField() const noexcept { return m_nPreset; }
  int InfoField() const noexcept { return m_nInfo; }

  /// The highest preset of a mode (0..3).
  static int TopOf(int mode) noexcept;
  /// The output in hundredths of a preset: p x 1000 / 4095 + 0.5, truncated.
  static int OutputOf(int preset) noexcept;
  /// The value text of a preset: "%.4d" of OutputOf with a point after two digits.
  static std::string ValueText(int preset);

protected:
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ChoiceChanged() override;
  void StoreExtras(BlockChange& change) const override;

private:
  int SelectedMode() const noexcept;
  void ShowInfo(int preset);

  int m_nMode = -1;
  int m_nPreset = -1;
  int m_nInfo = -1;
  std::array<int, kOutputs> m_anModes{};
  std::array<int, kOutputs> m_anPresets{};
};

}  // namespace qm

#endif
