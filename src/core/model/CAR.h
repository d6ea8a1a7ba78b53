#ifndef QM_CORE_MODEL_CAR_H
#define QM_CORE_MODEL_CAR_H

#include <core/model/CItemBase.h>

#include <cstdint>

namespace qm {

class Clock;

/**
 * @brief The analog ramp AR: while enabled, moves its output from a start level
 *        toward a selected level at a limited speed.
 *
 * Mode 1: En, Sel (Level1 or Level2) and St (stop) inputs, a start/stop offset
 * StSp, a rate in level units per second, output (level - Offset) / Gain. Mode 2
 * (any other mode): two select inputs choose one of four levels (Level1, Level2,
 * MaxL, StSp fields), m_nRate holds MaxL, the cap and full scale, m_fGain the
 * ramp time Ta in seconds; the output steps by MaxL / (10 x Ta) per step.
 */
class CAR final : public CItemBlock<CAR> {
public:
  static constexpr int kType = 54;

  CAR();
  ~CAR() override;

  /// Picture set: 0 for mode 1, 1 for the others.
  int PictureMode() const noexcept override { return m_nMode == 1 ? 0 : 1; }

  /// One simulation step, once per simulation tick: En, Sel and St are the values at
  /// input pins "1", "2" and "3" now, EnPrev and StPrev those of pins "1" and "3" in
  /// the previous tick (0 off, any other value on; St rises only to exactly 1). Time
  /// comes from the clock's monotonic reading. Leaves the signal in m_nState (1 for
  /// a Gain or Ta that cannot ramp) and the value in m_nCurValue.
  ///
  /// Mode 1 stops after St rose: the output follows the level as it moves toward
  /// StSp + Offset, holds StSp / Gain for 100 ms when it gets there, and then stays
  /// at Offset / Gain until En goes off.
  void Simulate(const Clock& clock, int en, int sel, int st, int enPrev, int stPrev);

  // Data
  int m_nMode = 1;            ///< 1 or 2
  int m_nNumber = 0;          ///< AR number, 1-based; 0 until numbered
  int m_nCurValue = 0;        ///< current output value
  int m_nLevel1 = 0;          ///< mode 1 Level1; mode 2 level 0
  int m_nLevel2 = 0;          ///< mode 1 Level2; mode 2 level 1
  int m_nMaxL = 0;            ///< mode 1 MaxL (shown and stored only); mode 2 level 2
  int m_nStSp = 0;            ///< mode 1 start/stop offset; mode 2 level 3
  int m_nRate = 1;            ///< mode 1 rate, units per second; mode 2 MaxL
  float m_fGain = 0.0f;       ///< mode 1 Gain A; mode 2 ramp time Ta in seconds
  int m_nOffset = 0;          ///< mode 1 Offset B
  int m_nDecimals = 0;        ///< the dialog's hidden decimal places; stored only
  // Working values of the simulation step
  float m_fOutput = 0.0f;         ///< mode 1: the unrounded output
  std::int64_t m_liLastTime = 0;  ///< clock reading (microseconds) of the last step or of En rising
  int m_bHold = 0;                ///< mode 1: holding for 100 ms
  int m_bStopping = 0;            ///< mode 1: stopping after St rose

private:
  // Methods
  void StepRamp(std::int64_t now, int sel, int st, int enPrev, int stPrev) noexcept;
  void StepStop(std::int64_t now, float level, float move) noexcept;
  void StepLevels(std::int64_t now, int sel, int st, int enPrev) noexcept;
  void SetOutput(float output) noexcept;

  friend class CItemBlock<CAR>;
  /// Keeps the parameters and the current value; the working values restart, so
  /// that a copy never resumes a hold or a stop from a level it does not have.
  void CopyParamsTo(CAR& to) const;
  /// A successor goes on from the same level, time and phase.
  void CopyWorkTo(CAR& to) const noexcept;
};

}  // namespace qm

#endif
