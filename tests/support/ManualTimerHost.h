#ifndef QM_TESTS_SUPPORT_MANUALTIMERHOST_H
#define QM_TESTS_SUPPORT_MANUALTIMERHOST_H

#include <core/platform/TimerHost.h>

#include <map>

namespace qm::tests {

/// A timer host the test ticks by hand: it only remembers which timers run
/// with which period and hands a tick to the handler when told.
class ManualTimerHost final : public TimerHost {
public:
  void SetTickHandler(TickHandler handler) override { m_handler = std::move(handler); }
  void StartTimer(int id, int periodMs) override { m_running[id] = periodMs; }
  void StopTimer(int id) override { m_running.erase(id); }
  bool IsTimerRunning(int id) const override { return m_running.count(id) != 0; }
  int TimerPeriod(int id) const override {
    const auto it = m_running.find(id);
    return it == m_running.end() ? 0 : it->second;
  }

  /// Fires a timer as the window system would: only while it runs.
  bool Tick(int id) {
    if (!IsTimerRunning(id) || !m_handler) return false;
    m_handler(id);
    return true;
  }

private:
  TickHandler m_handler;
  std::map<int, int> m_running;
};

}  // namespace qm::tests

#endif
