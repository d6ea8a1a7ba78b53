#ifndef QM_CORE_FBD_COUNTERDIALOGMODEL_H
#define QM_CORE_FBD_COUNTERDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"
#include "PinScript.h"

#include <span>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The counter dialog: the mode list (the high-speed modes "7", "8" and
 *        "9" only within the program's two 1 kHz units and never on a model
 *        without them), the counter number, the current value, the preset and
 *        the interval, On and Off settings of the 1 kHz comparing mode.
 *
 * A change of mode moves the block between its three input layouts by pin
 * scripts (the value input that carries the preset keeps its link), unlinks
 * input 1 when the count moves to or from a 1 kHz input, and on the change
 * into coil mode unlinks input 4 and output 1. With "C 保持" on, a retentive
 * counter's current value follows the new mode. The high-speed use follows
 * the blocks at commit.
 */
class CounterDialogModel final : public NumberedBlockDialogModel {
public:
  // Types
  enum class Layout { Ordinary, Comparing, ABPhase };

  // Static methods
  static int ModeOfItem(int item) noexcept;
  static int ItemOfMode(int mode) noexcept;
  static Layout LayoutOf(int mode) noexcept;
  /// The description of a mode (a string id).
  static int TextOf(int mode) noexcept;
  /// The items of the mode list, by the 1 kHz units the program uses (this
  /// counter's own included), the block's mode, the family and the model code.
  static std::vector<std::string> ModeItems(int mode, int units, bool qm3, int modelCode);
  /// The pin steps of a change of mode.
  static std::vector<PinStep> PinChanges(int from, int to);
  /// The current value after a change of mode with "C 保持" on or off.
  static int KeptCurrent(int current, int preset, int from, int to, bool retentive) noexcept;
  static constexpr int kCoilMode = 8;
  static constexpr int kComparingMode = 7;
  /// Bit 3 of the device model code: the model counts no 1 kHz input.
  static constexpr int kNoHighSpeedBit = 8;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int ModeTextField() const noexcept { return m_nModeText; }
  int PresetField() const noexcept { return m_nPreset; }
  int IntervalField() const noexcept { return m_nInterval; }
  int OnField() const noexcept { return m_nOn; }
  int OffField() const noexcept { return m_nOff; }
  int Mode() const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool AcceptExtra(int field, const std::string& text) const override;
  bool ExtraChanged(int field) override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  void FollowMode();

  int m_nMode = -1;
  int m_nModeText = -1;
  int m_nPreset = -1;
  int m_nInterval = -1;
  int m_nOn = -1;
  int m_nOff = -1;
  std::array<bool, 3> m_abLinked{};
  bool m_bRetentive = false;  ///< "C 保持" of the program
};

}  // namespace qm

#endif
