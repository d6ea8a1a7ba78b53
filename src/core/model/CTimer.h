#ifndef QM_CORE_MODEL_CTIMER_H
#define QM_CORE_MODEL_CTIMER_H

#include <core/model/CItemBase.h>

namespace qm {

/**
 * @brief The timer block T: mode, time bases, presets and timer numbers (a
 *        second timer in mode 6), and the values the simulator and monitor write.
 *
 * Time bases: 0 = 0.01 s, 1 = 0.1 s, 2 = 1 s, 3 = 1 min; presets and current
 * values are in the unit of their time base.
 */
class CTimer final : public CItemBlock<CTimer> {
public:
  static constexpr int kType = 20;

  CTimer();
  ~CTimer() override;

  /// Picture set by mode: modes 0, 4, 7 -> 0; 1, 2, 3, 5 -> 1; 6 -> 2; 8 -> 3.
  int PictureMode() const noexcept override;
  /// The mode number the user sees and the relay receives: 0 for mode 7, 8 for
  /// mode 8, else the mode + 1.
  int ShownMode() const noexcept;
  /// The string number of the mode's name, as the block's dialog lists it; 0
  /// for a mode the block does not have.
  int ModeNameId() const noexcept;
  /// The value input that brings a preset: the first timer's is input 2 in
  /// modes 0, 4, 6 and 7, input 4 for the stopwatch (mode 8, whose input 3
  /// holds it), else input 3; the second timer's (mode 6) is input 3.
  int PresetPin(bool second = false) const noexcept { return PresetPinOf(m_nMode, second); }
  static constexpr int PresetPinOf(int mode, bool second = false) noexcept {
    if (second) return 3;
    switch (mode) {
      case 1:
      case 2:
      case 3:
      case 5: return 3;
      case 8: return 4;
      default: return 2;
    }
  }
  static constexpr int kModes = 9;  ///< modes 0..8

  // Data
  int m_nMode = 0;           ///< 0..8
  int m_nTimeBase = 0;       ///< time base of the first timer
  int m_nTimeBase2 = 0;      ///< time base of the second timer (mode 6)
  float m_fCurValue = 0;     ///< current value of the first timer
  float m_fCurValue2 = 0;    ///< current value of the second timer (mode 6)
  float m_fRunPreset = 0;    ///< first preset in force while simulating
  float m_fRunPreset2 = 0;   ///< second preset in force while simulating
  int m_bRunning = 0;        ///< the first timer counts in the simulator
  int m_bRunning2 = 0;       ///< the second timer counts in the simulator
  int m_nTicks = 0;          ///< simulated time of the first timer, tenths of a second
  int m_nTicks2 = 0;         ///< simulated time of the second timer
  float m_fPreset = 0;       ///< preset of the first timer
  float m_fPreset2 = 0;      ///< preset of the second timer (mode 6)
  int m_nTimerNo = 0;        ///< timer number, 1-based; 0 until numbered
  int m_nTimerNo2 = 0;       ///< second timer number (mode 6)

private:
  friend class CItemBlock<CTimer>;
  /// Keeps every field, the working values included.
  void CopyParamsTo(CTimer& to) const;
};

}  // namespace qm

#endif
