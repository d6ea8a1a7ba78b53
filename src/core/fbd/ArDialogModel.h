#ifndef QM_CORE_FBD_ARDIALOGMODEL_H
#define QM_CORE_FBD_ARDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"
#include "PinScript.h"

#include <array>
#include <span>
#include <string>

namespace qm {

/**
 * @brief The ramp dialog: the mode list, the number and current value, and
 *        seven parameter rows whose labels, ranges and defaults follow the
 *        mode (mode 1: two levels, MaxL, StSp, rate, gain, offset; mode 2:
 *        four levels, MaxL and the time Ta).
 *
 * Choosing a mode resets every row to the mode's defaults. Mode 2 has no
 * offset input: OK drops pin 10 and its link (11 pins), mode 1 adds it back
 * (12 pins), and the other links are routed to their pins' new places. While
 * the block may not change, the mode list and Ta stay open.
 */
class ArDialogModel final : public NumberedBlockDialogModel {
public:
  /// The rows in word order: Level1 (mode 2 Level0), Level2, MaxL, StSp,
  /// Rate, Offset.
  enum Row { Level1, Level2, MaxLevel, StartStop, Rate, Offset, kRows };

  // Static methods
  /// Whether a gain text may stand: "d.dd", 0..10.
  static bool AcceptGain(const std::string& text) noexcept;
  /// Whether a Ta text may stand: up to four digits, a point and one decimal,
  /// at most 3276.7, never 0.0 with its decimal typed.
  static bool AcceptTa(const std::string& text) noexcept;
  /// Ta as the field shows it: one decimal, six characters ("0010.0").
  static std::string TaText(float ta);
  static std::span<const PinStep> PinChanges(int from, int to) noexcept;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int RowField(Row row) const noexcept { return m_rows[static_cast<std::size_t>(row)]; }
  int GainField() const noexcept { return m_nGain; }
  int TaField() const noexcept { return m_nTa; }
  /// 1 or 2, as the list shows it.
  int Mode() const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool AcceptExtra(int field, const std::string& text) const override;
  bool ExtraChanged(int field) override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  /// Labels, visibility and ranges of the rows by the mode.
  void FollowMode();

  int m_nMode = -1;
  std::array<int, kRows> m_rows{};
  int m_nGain = -1;
  int m_nTa = -1;
  std::string m_strLoadedGain;
  std::string m_strLoadedTa;
};

}  // namespace qm

#endif
