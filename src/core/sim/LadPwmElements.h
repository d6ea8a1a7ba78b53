#ifndef QM_CORE_SIM_LADPWMELEMENTS_H
#define QM_CORE_SIM_LADPWMELEMENTS_H

#include <core/sim/LadSimContext.h>

namespace qm {

struct PwmRun;

/**
 * @brief The two PWM elements P01 and P02: pulse-width modulation over eight
 *        selectable settings, and a pulse train of a given frequency.
 *
 * Each element drives its output Q01 or Q02 besides its own state. Time comes
 * from each element's clock timer (frame timers 14 and 19), which the element
 * arms through the host while its input is ON; each tick adds 0.4 s. The pulse
 * train always runs on the first element's clock and counts its pulses in
 * register DRC9.
 */
class LadPwmElements final {
public:
  static constexpr int kCount = 2;
  static constexpr float kTickSeconds = 0.4f;

  explicit LadPwmElements(LadSimContext& cx) noexcept : m_cx(cx) {}

  /// New state of element index (0-based); 0 outside the elements.
  int Evaluate(int index) noexcept;
  /// One tick of the element's clock timer.
  void Advance(int index) noexcept;
  /// The frame timer of an element's clock.
  static int ClockTimer(int index) noexcept;

private:
  int Modulation(int index) noexcept;
  int PulseTrain(int index) noexcept;
  /// Arms or stops a clock timer on a rise or a fall of the input.
  void FollowInput(int index, int clockIndex) noexcept;
  int& Output(int index) noexcept;
  /// Hands the time into the current period to the program's run state.
  void ShowElapsed(int index) noexcept;
  static int ElapsedMs(const PwmRun& run) noexcept;

  LadSimContext& m_cx;
};

}  // namespace qm

#endif
