/*
 * Runs one device search on its own thread and passes the result over through a mutex-guarded list
 * and an end flag. The worker fills a private list, moves it into m_found under the lock and sets
 * the flag last, so whoever sees the flag set also finds the list complete.
 */
#include "RelinkSearch.h"

#include "WorkerScope.h"

#include <system_error>

namespace qm {

RelinkSearch::RelinkSearch(SearchTarget target, std::string localIp)
    : m_target(std::move(target)), m_strLocalIp(std::move(localIp)) {}

RelinkSearch::~RelinkSearch() {
  if (m_thread.joinable()) m_thread.join();
}

bool RelinkSearch::Start() {
  // The thread stays joinable after its search has ended, so an object runs one search only.
  if (m_thread.joinable()) return false;
  try {
    m_thread = std::thread([this] {
      {
        WorkerScope scope;
        std::vector<FoundDevice> list(1);
        list.front().strIp = m_strLocalIp;
        CCommPort search;
        search.DeviceSearch(list, m_target);
        std::lock_guard lock(m_mutex);
        m_found = std::move(list);
      }
      m_bEnded.store(true, std::memory_order_release);
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

std::vector<FoundDevice> RelinkSearch::Found() const {
  std::lock_guard lock(m_mutex);
  return m_found;
}

const FoundDevice* RelinkSearch::FindLost(const std::vector<FoundDevice>& found, const LostRelay& lost) noexcept {
  for (const FoundDevice& d : found) {
    // With neither MAC nor address known, nothing matches.
    const bool same = !lost.mac.empty() ? d.strMac == lost.mac : !lost.ip.empty() && d.strIp == lost.ip;
    if (same) return &d;
  }
  return nullptr;
}

}  // namespace qm
