#ifndef QM_TESTS_SUPPORT_FRAMESDURINGJOBS_H
#define QM_TESTS_SUPPORT_FRAMESDURINGJOBS_H

#include "SimulatedRelay.h"

#include <core/device/DeviceJob.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace qm::tests {

/// The commands a relay answered while some window's device job ran, cut to
/// their letters. A link's own periodic reads wait for those jobs, so only the
/// jobs' frames belong here, however late a loaded machine runs the link's
/// timers before or after them.
class FramesDuringJobs final {
 public:
  explicit FramesDuringJobs(SimulatedRelay& relay, std::size_t letters = 3) : m_relay(relay) {
    m_relay.SetReplyFilter([this, letters](const RelayRequest& request, RelayAnswer&) {
      if (!DeviceJob::AnyRunning()) return;
      const std::lock_guard lock(m_mutex);
      m_commands.push_back(request.command.substr(0, letters));
    });
  }
  FramesDuringJobs(const FramesDuringJobs&) = delete;
  FramesDuringJobs& operator=(const FramesDuringJobs&) = delete;
  ~FramesDuringJobs() { m_relay.SetReplyFilter({}); }

  std::vector<std::string> Commands() const {
    const std::lock_guard lock(m_mutex);
    return m_commands;
  }

 private:
  SimulatedRelay& m_relay;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_commands;
};

}  // namespace qm::tests

#endif
