#ifndef QM_CORE_MODEL_CANALOGCOMPARE_H
#define QM_CORE_MODEL_CANALOGCOMPARE_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief The analog comparator: switches by comparing Ax with Ay and a
 *        reference value, in hundredths of the sources' counts.
 */
class CAnalogCompare final : public CItemBlock<CAnalogCompare> {
public:
  static constexpr int kType = 23;
  static constexpr int kPinCount = 4;

  CAnalogCompare();
  ~CAnalogCompare() override;

  /// Picture set by mode: modes 0, 1, 2, 5 (with Ay) -> 0, the others -> 1.
  int PictureMode() const noexcept override;
  /// The mode number the user sees: the mode + 1 for modes 0 to 4, 0 for mode 5,
  /// the mode itself for 6, 7 and 8.
  int ShownMode() const noexcept;
  /// The string number of the mode's name, as the block's dialog lists it; 0
  /// for a mode the block does not have.
  int ModeNameId() const noexcept { return ModeNameIdOf(m_nMode); }
  /// The same for a mode number.
  static int ModeNameIdOf(int mode) noexcept;

  // Data
  int m_nMode = 0;          ///< 0..8
  float m_fCurAx = 0;       ///< current Ax
  float m_fCurAy = 0;       ///< current Ay (modes 0, 1, 2)
  float m_fRefValue = 0;    ///< the reference value, 0..99.99
  float m_fPresetAx = 0;    ///< Ax while no source is wired to it
  float m_fPresetAy = 0;    ///< Ay while no source is wired to it
  int m_nReserved = 1;      ///< stored with the block; nothing else uses it
  float m_fRunRef = 0;      ///< reference in force while simulating
  int m_nCompareNo = 0;     ///< comparator number, 1-based; 0 until numbered

private:
  friend class CItemBlock<CAnalogCompare>;
  /// Keeps the settings, the current values and the stored reserved word; the
  /// reference in force restarts.
  void CopyParamsTo(CAnalogCompare& to) const;
};

}  // namespace qm

#endif
