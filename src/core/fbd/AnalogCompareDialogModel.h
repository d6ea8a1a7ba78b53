#ifndef QM_CORE_FBD_ANALOGCOMPAREDIALOGMODEL_H
#define QM_CORE_FBD_ANALOGCOMPAREDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"
#include "PinScript.h"

#include <span>
#include <string>

namespace qm {

/**
 * @brief The analog comparator dialog: the mode list (the relay's item
 *        numbers over the internal modes) with its text, the number, the
 *        current values, the presets of Ax and Ay and the reference.
 *
 * The one-value modes hide the Ay column; coil mode locks the constants; a
 * linked input's constant is locked at 0, and OK writes the 0 back, so the
 * diagram shows what the relay holds for it. A change of mode
 * between the one- and the two-value modes moves the reference pin and adds
 * or drops the Ay pin (the pin scripts below); coil mode unlinks the inputs.
 */
class AnalogCompareDialogModel final : public NumberedBlockDialogModel {
public:
  // Static methods
  /// A value as the masked fields show it: two decimals, five characters
  /// below 100 (2.5 is "02.50", 12.345 is "12.35").
  static std::string FloatText(float value);
  /// The value of a field's text; 0 for none.
  static float FloatValue(const std::string& text) noexcept;
  static int ModeOfItem(int item) noexcept;
  static int ItemOfMode(int mode) noexcept;
  /// Whether a mode compares Ax with Ay (0, 1, 2 and the coil mode 5).
  static bool IsTwoValueMode(int mode) noexcept;
  /// The pin steps of a change of mode.
  static std::span<const PinStep> PinChanges(int from, int to) noexcept;
  static constexpr int kEditionWord = 61504;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int ModeTextField() const noexcept { return m_nModeText; }
  int CurrentAyField() const noexcept { return m_nCurrentAy; }
  int PresetAxField() const noexcept { return m_nPresetAx; }
  int PresetAyField() const noexcept { return m_nPresetAy; }
  int ReferenceField() const noexcept { return m_nReference; }
  /// The internal mode the list shows.
  int Mode() const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool AcceptExtra(int field, const std::string& text) const override;
  bool ExtraChanged(int field) override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  /// Shows, hides, locks and unlocks the fields by the mode.
  void FollowMode();

  int m_nMode = -1;
  int m_nModeText = -1;
  int m_nCurrentAy = -1;
  int m_nPresetAx = -1;
  int m_nPresetAy = -1;
  int m_nReference = -1;
  bool m_bLinkedAx = false;
  bool m_bLinkedAy = false;
  bool m_bLinkedRef = false;
  std::string m_strLoadedAx;
  std::string m_strLoadedAy;
  std::string m_strLoadedRef;
};

}  // namespace qm

#endif
