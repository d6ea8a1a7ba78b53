#ifndef QM_CORE_MODEL_SHAREDLIST_H
#define QM_CORE_MODEL_SHAREDLIST_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

/**
 * @brief A list read once and then only looked at, shared by every copy.
 *
 * The model catalogue is read once a process, and every program made takes
 * it twice: a copy costs a reference, not the descriptions and records again.
 * It reads as a const std::vector, and converts to one for a caller that
 * keeps a list of its own.
 */
template <typename T>
class SharedList final {
public:
  // Constructors
  SharedList() = default;
  explicit SharedList(std::vector<T> items) : m_pItems(std::make_shared<const std::vector<T>>(std::move(items))) {}

  // Getters
  const std::vector<T>& Items() const noexcept { return m_pItems != nullptr ? *m_pItems : Empty(); }
  operator const std::vector<T>&() const noexcept { return Items(); }
  std::size_t size() const noexcept { return Items().size(); }
  bool empty() const noexcept { return Items().empty(); }
  const T& operator[](std::size_t i) const noexcept { return Items()[i]; }
  const T& at(std::size_t i) const { return Items().at(i); }
  auto begin() const noexcept { return Items().begin(); }
  auto end() const noexcept { return Items().end(); }

private:
  static const std::vector<T>& Empty() noexcept {
    static const std::vector<T> empty;
    return empty;
  }

  std::shared_ptr<const std::vector<T>> m_pItems;
};

}  // namespace qm

#endif
