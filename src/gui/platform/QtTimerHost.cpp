/*
 * Keeps a QTimer for each id and passes its timeouts to the one tick handler. A stopped timer
 * stays in the map, so a later start reuses it with its connection.
 */
#include "QtTimerHost.h"

#include <QTimer>

#include <algorithm>

namespace qm::gui {

QtTimerHost::QtTimerHost(QObject* parent) : QObject(parent) {}

QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::StartTimer(int id, int periodMs) {
  QTimer*& timer = m_timers[id];
  if (timer == nullptr) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (m_handler) m_handler(id);
    });
  }
  m_periods[id] = periodMs;
  if (const auto it = m_overrides.find(id); it != m_overrides.end()) {
    timer->start(it->second);
  } else {
    // Divisor 100 makes 1000 ms into 10 ms, and 50 ms, which divides to 0, into 1 ms. A new
    // divisor reaches a running timer at its next start.
    timer->start(m_nDivisor == 1 ? periodMs : std::max(periodMs / m_nDivisor, 1));
  }
}

void QtTimerHost::StopTimer(int id) {
  if (const auto it = m_timers.find(id); it != m_timers.end()) it->second->stop();
}

bool QtTimerHost::IsTimerRunning(int id) const {
  const auto it = m_timers.find(id);
  return it != m_timers.end() && it->second->isActive();
}

bool QtTimerHost::TickNow(int id) {
  if (!IsTimerRunning(id)) return false;
  if (m_handler) m_handler(id);
  return true;
}

int QtTimerHost::TimerPeriod(int id) const { return IsTimerRunning(id) ? m_periods.at(id) : 0; }

}  // namespace qm::gui
