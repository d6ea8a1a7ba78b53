#ifndef QM_CORE_DEVICE_CAUTOTHREAD_H
#define QM_CORE_DEVICE_CAUTOTHREAD_H

#include <core/device/CCommPort.h>

#include <atomic>
#include <string>
#include <thread>

namespace qm {

class CProgramBase;

/**
 * @brief One LAN device search for the automatic re-link after a lost TCP/IP
 *        link, on a worker thread that then ends.
 *
 * The search binds the adapter address of the last TCP/IP connect
 * (theCommPort.m_strLocalIp, taken when the object is made) and sets
 * theCommPort.m_bDevicesFound when a relay answered. The starter reads that
 * flag only after it has seen the thread end. It does not take the port mutex.
 */
class CAutoThread final {
public:
  /// What a keep-alive tick did about the re-link.
  enum class RelinkStep {
    kSearching,     ///< a search still runs
    kStarted,       ///< a search was started
    kNothingFound,  ///< the search ended without a relay; the next tick searches again
    kReopened,      ///< a relay answered and the port is open again: run the Link command
    kReopenFailed,  ///< a relay answered but the port did not open
  };

  explicit CAutoThread(SearchTarget target = {});
  CAutoThread(const CAutoThread&) = delete;
  CAutoThread& operator=(const CAutoThread&) = delete;
  /// Waits for a running search.
  ~CAutoThread();

  bool CreateThread();
  /// The search; always 1.
  int InitInstance();
  int Run() noexcept { return 0; }
  bool HasEnded() const noexcept { return m_bEnded.load(std::memory_order_acquire); }
  void Wait();

  /// The keep-alive tick of a frame waiting to re-link: starts a search, waits
  /// for it on later ticks and, when it found a relay, opens theCommPort again
  /// as TCP/IP to the peer of the last connect and marks the program's re-link
  /// as pending.
  static RelinkStep RelinkTick(CProgramBase& program, const SearchTarget& target = {});

private:
  SearchTarget m_target;
  std::string m_strLocalIp;
  std::atomic<bool> m_bEnded{false};
  std::thread m_thread;
};

}  // namespace qm

#endif
