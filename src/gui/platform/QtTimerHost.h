#ifndef QM_GUI_PLATFORM_QTTIMERHOST_H
#define QM_GUI_PLATFORM_QTTIMERHOST_H

#include <core/platform/TimerHost.h>

#include <QObject>

#include <algorithm>
#include <map>
#include <memory>

class QTimer;

namespace qm::gui {

/**
 * @brief The timer host of a frame over QTimer: one timer per id, created on
 *        first use, ticking on the thread of its owner.
 */
class QtTimerHost final : public QObject, public TimerHost {
  Q_OBJECT

public:
  explicit QtTimerHost(QObject* parent = nullptr);
  ~QtTimerHost() override;

  void SetTickHandler(TickHandler handler) override { m_handler = std::move(handler); }
  void StartTimer(int id, int periodMs) override;
  void StopTimer(int id) override;
  bool IsTimerRunning(int id) const override;
  int TimerPeriod(int id) const override;
  /// Every period runs this many times faster (at least 1 ms), so that a
  /// test sees minutes of a frame's life in seconds; TimerPeriod still
  /// reports the period asked for.
  void SetPeriodDivisor(int divisor) noexcept { m_nDivisor = divisor > 0 ? divisor : 1; }
  /// The timer of `id` runs at `periodMs` whatever it is started with, so
  /// that a test need not wait out a pause the user sees (a transfer's start,
  /// its progress polls); TimerPeriod still reports the period asked for.
  void OverridePeriod(int id, int periodMs) { m_overrides[id] = std::max(periodMs, 1); }
  /// The timer of `id` ticks now, as at the end of its period, when it runs:
  /// a test sees what a second's notice leaves without waiting the second.
  /// False when it does not run.
  bool TickNow(int id);

private:
  TickHandler m_handler;
  std::map<int, QTimer*> m_timers;  // children of this object
  std::map<int, int> m_periods;     ///< as asked for, by id
  std::map<int, int> m_overrides;   ///< a test's own periods, by id
  int m_nDivisor = 1;
};

}  // namespace qm::gui

#endif
