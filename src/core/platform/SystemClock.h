#ifndef QM_CORE_PLATFORM_SYSTEMCLOCK_H
#define QM_CORE_PLATFORM_SYSTEMCLOCK_H

#include <core/platform/Clock.h>

namespace qm {

/// The PC's clocks: local time from the C library, intervals from the steady clock.
class SystemClock final : public Clock {
public:
  SystemClock() = default;

  LocalDateTime LocalNow() const override;
  std::int64_t MonotonicMicros() const override;
};

}  // namespace qm

#endif
