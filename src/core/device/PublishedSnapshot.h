#ifndef QM_CORE_DEVICE_PUBLISHEDSNAPSHOT_H
#define QM_CORE_DEVICE_PUBLISHEDSNAPSHOT_H

#include <memory>
#include <mutex>
#include <utility>

namespace qm {

/**
 * @brief The newest values a monitor worker has published, handed to the user
 *        interface as one consistent, immutable snapshot.
 *
 * The worker fills its own working copy and publishes it whole; readers get a
 * shared pointer that stays valid and unchanged however often the worker
 * publishes after. Only the exchange of the pointer is locked, never a
 * read of the values. Both program kinds' monitors use it.
 */
template <class Values>
class PublishedSnapshot final {
public:
  /// Makes a copy of the values the latest one (worker thread).
  void Publish(const Values& values) {
    auto copy = std::make_shared<const Values>(values);
    std::lock_guard lock(m_mutex);
    m_latest = std::move(copy);
  }
  /// The values published last; none before the first.
  std::shared_ptr<const Values> Latest() const {
    std::lock_guard lock(m_mutex);
    return m_latest;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_latest.reset();
  }

private:
  mutable std::mutex m_mutex;
  std::shared_ptr<const Values> m_latest;
};

}  // namespace qm

#endif
