#ifndef QM_CORE_PLATFORM_TIMERHOST_H
#define QM_CORE_PLATFORM_TIMERHOST_H

#include <functional>

namespace qm {

/**
 * @brief The window timers of one frame, by id: started with a period, stopped
 *        by id. Starting a running timer restarts it with the new period.
 *
 * The host calls the tick handler it was given with the timer's id on the
 * thread that owns the frame; a one-shot timer is simply stopped by its own
 * tick. Tests use a host they tick by hand.
 */
class TimerHost {
public:
  using TickHandler = std::function<void(int id)>;

  TimerHost() = default;
  TimerHost(const TimerHost&) = delete;
  TimerHost& operator=(const TimerHost&) = delete;
  virtual ~TimerHost() = default;

  /// Where ticks go; set once by the frame's owner.
  virtual void SetTickHandler(TickHandler handler) = 0;
  virtual void StartTimer(int id, int periodMs) = 0;
  virtual void StopTimer(int id) = 0;
  virtual bool IsTimerRunning(int id) const = 0;
  /// The period the timer was last started with; 0 when it is not running.
  virtual int TimerPeriod(int id) const = 0;
};

}  // namespace qm

#endif
