#ifndef QM_CORE_DEVICE_RELINKSEARCH_H
#define QM_CORE_DEVICE_RELINKSEARCH_H

#include <core/device/CCommPort.h>
#include <core/device/LostRelay.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm {

/**
 * @brief One LAN search for a lost relay on a worker thread: the keep-alive
 *        starts it, looks on later ticks whether it has ended and then picks
 *        the lost relay from what answered.
 *
 * The search does not take the port mutex and touches no port but its own
 * socket. Destroying the object waits for the search (one listening window).
 */
class RelinkSearch final {
public:
  explicit RelinkSearch(SearchTarget target, std::string localIp);
  RelinkSearch(const RelinkSearch&) = delete;
  RelinkSearch& operator=(const RelinkSearch&) = delete;
  ~RelinkSearch();

  /// False when the thread could not be started.
  bool Start();
  bool HasEnded() const noexcept { return m_bEnded.load(std::memory_order_acquire); }
  /// What answered; only after the search has ended.
  std::vector<FoundDevice> Found() const;

  /// The lost relay among the found ones: the same MAC when the link knew
  /// it, else the same address; none when it did not answer.
  static const FoundDevice* FindLost(const std::vector<FoundDevice>& found, const LostRelay& lost) noexcept;

private:
  SearchTarget m_target;
  std::string m_strLocalIp;
  mutable std::mutex m_mutex;
  std::vector<FoundDevice> m_found;
  std::atomic<bool> m_bEnded{false};
  std::thread m_thread;
};

}  // namespace qm

#endif
