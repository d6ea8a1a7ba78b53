#ifndef QM_TESTS_SUPPORT_MANUALCLOCK_H
#define QM_TESTS_SUPPORT_MANUALCLOCK_H

#include <core/platform/Clock.h>

#include <cstdint>

namespace qm::tests {

/// A clock the test sets: a calendar reading and a monotonic time.
class ManualClock final : public Clock {
public:
  LocalDateTime LocalNow() const override { return now; }
  std::int64_t MonotonicMicros() const override { return micros; }
  void AdvanceMs(int ms) { micros += static_cast<std::int64_t>(ms) * 1000; }

  LocalDateTime now{2024, 6, 21, 12, 0, 0, 5};
  std::int64_t micros = 1000000;
};

}  // namespace qm::tests

#endif
