/*
 * Reads the C library's local time and the steady clock, whose microseconds count from an
 * arbitrary start and so only serve for differences.
 */
#include "SystemClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace qm {

LocalDateTime SystemClock::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return LocalDateTime{};
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second may come as 60; it is held at 59.
  t.second = std::min(local.tm_sec, 59);
  t.weekday = local.tm_wday;
  return t;
}

std::int64_t SystemClock::MonotonicMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace qm
