#ifndef QM_CORE_MODEL_CCOUNTER_H
#define QM_CORE_MODEL_CCOUNTER_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief The counter block C: mode, preset, the interval and limits of the
 *        1 kHz comparison mode (7), the counter number, and the values the
 *        simulator and monitor write.
 */
class CCounter final : public CItemBlock<CCounter> {
public:
  static constexpr int kType = 21;

  CCounter();
  ~CCounter() override;

  /// Picture set by mode: 7 -> 1, 9 -> 2, every other mode -> 0.
  int PictureMode() const noexcept override;
  /// The mode number the user sees: 0 for mode 8, 9 for mode 9, else the mode + 1.
  int ShownMode() const noexcept;
  /// The string number of the mode's name, as the block's dialog lists it; 0
  /// for a mode the block does not have.
  int ModeNameId() const noexcept { return ModeNameIdOf(m_nMode); }
  /// The same for a mode number.
  static int ModeNameIdOf(int mode) noexcept;
  /// While the program runs in mode 7, an elapsed interval that is not positive,
  /// or any while the interval time is not, is shown and kept as 0.
  void SettleCurFixedTime() noexcept;

  // Data
  int m_nCurValue = 0;         ///< current count
  int m_nPreset = 0;           ///< preset count, 0..999999
  int m_nMode = 0;             ///< 0..9
  int m_nRunPreset = 0;        ///< preset in force while simulating
  float m_fFixedTime = 0;      ///< interval time of mode 7, seconds
  float m_fRunFixedTime = 0;   ///< interval time in force while simulating
  int m_nLower = 0;            ///< off limit of mode 7
  int m_nRunLower = 0;         ///< off limit in force while simulating
  int m_nUpper = 0;            ///< on limit of mode 7
  int m_nRunUpper = 0;         ///< on limit in force while simulating
  float m_fCurFixedTime = 0;   ///< elapsed part of the current interval (mode 7), seconds
  int m_nCounterNo = 0;        ///< counter number, 1-based; 0 until numbered

private:
  friend class CItemBlock<CCounter>;
  /// Keeps the parameters and the count; the run copies and the interval restart.
  void CopyParamsTo(CCounter& to) const;
};

}  // namespace qm

#endif
