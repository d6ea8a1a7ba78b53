/*
 * Pairs a non-blocking pipe, which makes a poll() return, with a flag and condition variable,
 * which end a timed sleep, so that one stop() reaches a thread in either wait.
 */
#include "StopSignal.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace qm::tests {

StopSignal::StopSignal() {
  if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

StopSignal::~StopSignal() {
  ::close(m_pipe[0]);
  ::close(m_pipe[1]);
}

void StopSignal::wake() noexcept {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(m_pipe[1], &byte, 1);
}

void StopSignal::drain() noexcept {
  char sink[64];
  while (::read(m_pipe[0], sink, sizeof sink) > 0) {
  }
}

void StopSignal::stop() {
  {
    // Set under the mutex, so a sleeper between checking the flag and starting to wait cannot miss
    // the notification.
    std::lock_guard lock(m_mutex);
    m_stopped = true;
  }
  m_cv.notify_all();
  wake();
}

bool StopSignal::sleepUntil(std::chrono::steady_clock::time_point due) {
  std::unique_lock lock(m_mutex);
  return !m_cv.wait_until(lock, due, [this] { return m_stopped.load(); });
}

}  // namespace qm::tests
