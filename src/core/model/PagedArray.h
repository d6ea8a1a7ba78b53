#ifndef QM_CORE_MODEL_PAGEDARRAY_H
#define QM_CORE_MODEL_PAGEDARRAY_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>

namespace qm {

/**
 * @brief A fixed-size array kept on the heap in pages of kPage elements, each
 *        made on its first write, for a large table that is mostly zeros.
 *
 * The comment rows of a ladder program are a third of a megabyte, of which a
 * program uses a few rows if any: reading a body, taking an undo snapshot and
 * restoring it then cost the rows in use, not the whole table. Elements are
 * value-initialised; a read of a page never written sees zeros. Copies are
 * deep and make only the pages the source has made.
 */
template <typename T, std::size_t N, std::size_t kPage = 16>
class PagedArray final {
public:
  // Constructors / Destructor
  PagedArray() = default;
  PagedArray(const PagedArray& other) { CopyFirst(other, N); }
  PagedArray& operator=(const PagedArray& other) {
    if (this != &other) CopyFirst(other, N);
    return *this;
  }
  ~PagedArray() {
    for (std::atomic<Page*>& page : m_pages) delete page.load();
  }

  // Getters
  static constexpr std::size_t size() noexcept { return N; }
  /// Whether any page was written yet.
  bool IsMade() const noexcept {
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [](const std::atomic<Page*>& page) { return page.load(std::memory_order_acquire) != nullptr; });
  }

  // General Methods
  /// Every element value-initialised again; pages never written stay unmade.
  void Clear() { Clear(0, N); }
  /// Elements first..first+count-1 value-initialised again, the same way.
  void Clear(std::size_t first, std::size_t count) {
    const std::size_t end = std::min(N, first + std::min(count, N));
    while (first < end) {
      const std::size_t n = std::min(kPage - first % kPage, end - first);
      if (Page* own = m_pages[first / kPage].load(std::memory_order_acquire)) {
        std::fill_n(own->begin() + first % kPage, n, T{});
      }
      first += n;
    }
  }
  /// Elements 0..count-1 as the other array holds them; the rest unchanged.
  void CopyFirst(const PagedArray& from, std::size_t count) {
    count = std::min(count, N);
    for (std::size_t first = 0; first < count; first += kPage) {
      const std::size_t n = std::min(kPage, count - first);
      const Page* source = from.m_pages[first / kPage].load(std::memory_order_acquire);
      Page* target = m_pages[first / kPage].load(std::memory_order_acquire);
      if (source != nullptr) {
        std::copy_n(source->begin(), n, OwnPage(first / kPage).begin());
      } else if (target != nullptr) {
        std::fill_n(target->begin(), n, T{});
      }
    }
  }

  // Operators
  T& operator[](std::size_t i) {
    assert(i < N);
    return OwnPage(i / kPage)[i % kPage];
  }
  const T& operator[](std::size_t i) const noexcept {
    assert(i < N);
    const Page* page = m_pages[i / kPage].load(std::memory_order_acquire);
    return page != nullptr ? (*page)[i % kPage] : Zero();
  }

private:
  using Page = std::array<T, kPage>;
  static constexpr std::size_t kPages = (N + kPage - 1) / kPage;

  /// The page, made now when there is none; two threads making it at once keep one.
  Page& OwnPage(std::size_t index) {
    std::atomic<Page*>& slot = m_pages[index];
    Page* own = slot.load(std::memory_order_acquire);
    if (own != nullptr) return *own;
    auto made = std::make_unique<Page>();
    if (slot.compare_exchange_strong(own, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *own;
  }
  static const T& Zero() noexcept {
    static const T zero{};
    return zero;
  }

  std::array<std::atomic<Page*>, kPages> m_pages{};
};

}  // namespace qm

#endif
