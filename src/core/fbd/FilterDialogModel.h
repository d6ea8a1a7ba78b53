#ifndef QM_CORE_FBD_FILTERDIALOGMODEL_H
#define QM_CORE_FBD_FILTERDIALOGMODEL_H

#include "NumberedBlockDialogModel.h"
#include "PinScript.h"

#include <span>
#include <string>

namespace qm {

/**
 * @brief The filter dialog: the mode list with its text, the filter number,
 *        the current values and presets of the data source and of Sn, the
 *        time base of the average mode and the sampling of the filter mode.
 *
 * The number is a block number of the kind (the model's filter count, double
 * use refused). The average mode enables Sn and adds input 3 by a pin script;
 * leaving it drops input 3. A linked input's preset shows 0, as the relay
 * takes the input's value instead.
 */
class FilterDialogModel final : public NumberedBlockDialogModel {
public:
  // Static methods
  /// The pin steps of a change of mode (1 filter, 2 average, 3, 4).
  static std::span<const PinStep> PinChanges(int from, int to) noexcept;
  static constexpr int kAverageMode = 2;

  // Fields
  int ModeField() const noexcept { return m_nMode; }
  int ModeTextField() const noexcept { return m_nModeText; }
  int PresetField(int which) const noexcept { return which == 0 ? m_nPreset1 : m_nPreset2; }
  int TimeBaseField() const noexcept { return m_nTimeBase; }
  int SamplingField() const noexcept { return m_nSampling; }
  /// The mode the list shows, 1..4.
  int Mode() const noexcept;

protected:
  void LoadLeading(const CItemBase& block, const CFBDProgram& program) override;
  void LoadExtras(const CItemBase& block, const CFBDProgram& program) override;
  bool ExtraChanged(int field) override;
  void StoreExtras(BlockChange& change, const CItemBase& before) const override;

private:
  void FollowMode();

  int m_nMode = -1;
  int m_nModeText = -1;
  int m_nPreset1 = -1;
  int m_nPreset2 = -1;
  int m_nTimeBase = -1;
  int m_nSampling = -1;
};

}  // namespace qm

#endif
