#ifndef QM_CORE_FBD_TIMERDIALOGMODEL_H
#define QM_CORE_FBD_TIMERDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"
#include "PinScript.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The timer dialog: the mode list (the relay's item numbers over the
 *        block's modes, "8" for the QM3 family only), the timer number, one or
 *        two time bases with their presets and current values, the symbol.
 *
 * A change of time base keeps the preset's digits and moves its point. A
 * change of mode gives the block the pins of the mode's family by a pin
 * script, the preset input keeping its link; mode 6 holds a second timer
 * number (n + 1 when free, else the lowest free one). OK refuses a number
 * another timer holds and a change into mode 6 without a free timer; the
 * change then commits numbers, pins and pools together.
 */
class TimerDialogModel final : public NumberedBlockDialogModel {
public:
  // Types
  enum class Family { Alpha, Beta, Gamma, Delta };
  /// One row of the mode table.
  struct ModeRow {
    int item;
    int mode;
    int text;  ///< string id of the description
    Family family;
  };

  // Static methods
  static std::span<const ModeRow> ModeTable() noexcept;
  static int ModeOfItem(int item) noexcept;
  static int ItemOfMode(int mode) noexcept;
  static Family FamilyOf(int mode) noexcept;
  /// The pin steps of a change of mode (none within a family).
  static std::vector<PinStep> PinChanges(int from, int to);
  /// A preset with `whole` integer digits and `fraction` decimals (C locale):
  /// 1.5 with (2, 2) is "01.50", 12.3 with (3, 1) "012.3", 5 with (4, 0) "0005".
  static std::string FormatPreset(float value, int whole, int fraction);
  /// A preset's text after a change of time base: its digits stay, the point moves.
  static std::string ConvertPresetText(float value, int from, int to);
  /// The preset text of a value in a time base's form.
  static std::string PresetText(float value, int timeBase);
  /// The mask of a time base's preset: "##.##", "###.#", "####".
  static std::string MaskOf(int timeBase);
  /// The second number a mode-6 timer numbered n takes: n + 1 when it is below
  /// the count and free, else the lowest free number other than n; 0 for none.
  static int SecondNumber(int n, int count, const std::vector<bool>& used) noexcept;
  /// "Too many timers in use, the mode cannot be changed!"
  static constexpr int kTooManyTimers = 62158;
  static constexpr int kPairMode = 6;
  static constexpr int kCoilMode = 7;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int ModeTextField() const noexcept { return m_nModeText; }
  int TimeBaseField(int which) const noexcept { return m_anTimeBase[static_cast<std::size_t>(which)]; }
  int PresetField(int which) const noexcept { return m_anPreset[static_cast<std::size_t>(which)]; }
  int CurrentField(int which) const noexcept { return m_anCurrent[static_cast<std::size_t>(which)]; }
  int UnitField(int which) const noexcept { return m_anUnit[static_cast<std::size_t>(which)]; }
  /// The mode the list shows.
  int Mode() const noexcept;
  /// The time base a list shows.
  int TimeBase(int which) const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool AcceptExtra(int field, const std::string& text) const override;
  bool ExtraChanged(int field) override;
  std::optional<BlockDialogRefusal> CheckExtras() const override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  /// Shows, hides, locks and unlocks the fields by the mode.
  void FollowMode();
  /// A time base changed: the unit and the preset follow it.
  void FollowTimeBase(int which);

  int m_nMode = -1;
  int m_nModeText = -1;
  std::array<int, 2> m_anTimeBase{-1, -1};
  std::array<int, 2> m_anPreset{-1, -1};
  std::array<int, 2> m_anCurrent{-1, -1};
  std::array<int, 2> m_anUnit{-1, -1};
  std::array<int, 2> m_anShownBase{};  ///< the time base each preset text is in
  int m_nStartMode = 0;
  int m_nStartSecond = 0;
  /// The preset inputs linked when loaded: the mode's preset input, and in
  /// mode 6 the second one.
  std::array<bool, 2> m_abLinked{};
  std::vector<bool> m_abUsed;  ///< the timers in use as loaded, own numbers free
  int m_nFree = 0;             ///< free timers as loaded
};

}  // namespace qm

#endif
