#ifndef QM_CORE_MODEL_CPID_H
#define QM_CORE_MODEL_CPID_H

#include <core/model/CItemBase.h>

#include <cstdint>

namespace qm {

class Clock;

/**
 * @brief The PID controller: while enabled, an incremental PID step from the
 *        target SV and the process value PV once per sample time.
 *
 * Ts is in hundredths of a second, Kp in hundredths, Ti and Td in tenths of a
 * second; Ti 0 switches the integral term off.
 */
class CPID final : public CItemBlock<CPID> {
public:
  static constexpr int kType = 52;

  CPID();
  ~CPID() override;

  /// One simulation step, once per simulation tick: En is the value at input pin
  /// "1" now, EnPrev its value in the previous tick (0 off). Sets the signal: 1 for
  /// a sample time or gain of 0 while enabled, else 0. Samples when Ts hundredths of
  /// a second have passed since the last sample (or En rising) by the clock's
  /// monotonic reading; the output goes to m_nCurValue.
  void Simulate(const Clock& clock, int en, int enPrev, int& signal);

  // Data
  int m_nNumber = 0;      ///< PID number, 1-based; 0 until numbered
  int m_nSV = 0;          ///< target value SV
  int m_nPV = 0;          ///< process value PV
  int m_nTs = 1;          ///< sample time, hundredths of a second
  int m_nKp = 1;          ///< proportional gain, hundredths
  int m_nTi = 1;          ///< integral time, tenths of a second
  int m_nTd = 1;          ///< derivative time, tenths of a second
  int m_nDirection = 0;   ///< 0 positive, 1 negative; stored and sent only
  int m_nCurValue = 0;    ///< current output MV
  // Working values of the simulation step
  int m_nPrevError = 0;           ///< SV - PV of the previous sample
  int m_nPrevPV = 0;              ///< PV of the previous sample
  int m_nPrevPV2 = 0;             ///< PV of the sample before that
  std::int64_t m_liLastTime = 0;  ///< clock reading (microseconds) of the last sample or of En rising
  float m_fOutput = 0.0f;         ///< the unrounded output

private:
  // Methods
  /// Brings the parameters into their ranges, as the step reads them.
  void LimitParameters() noexcept;
  void Sample(int error) noexcept;

  friend class CItemBlock<CPID>;
  /// Keeps the parameters and the output; the working values restart.
  void CopyParamsTo(CPID& to) const;
};

}  // namespace qm

#endif
