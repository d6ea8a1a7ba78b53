#ifndef QM_CORE_MODEL_HEAPARRAY_H
#define QM_CORE_MODEL_HEAPARRAY_H

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>

namespace qm {

/**
 * @brief A fixed-size array kept on the heap, so that the large tables of a
 *        program do not make the program object itself large.
 *
 * Elements are value-initialised (zeros for numbers). The storage is made on
 * the first write: a program read from a file, refused or never shown, does
 * not pay for its display tables. Until then a read sees one shared array of
 * zeros. Copies are deep; there is no moved-from state.
 */
template <typename T, std::size_t N>
class HeapArray final {
public:
  // Types
  using Storage = std::array<T, N>;

  // Constructors / Destructor
  HeapArray() = default;
  HeapArray(const HeapArray& other) {
    if (const Storage* from = other.m_pData.load(std::memory_order_acquire)) m_pData.store(new Storage(*from));
  }
  HeapArray& operator=(const HeapArray& other) {
    if (this == &other) return *this;
    if (const Storage* from = other.m_pData.load(std::memory_order_acquire)) {
      Own() = *from;
    } else if (Storage* own = m_pData.load(std::memory_order_acquire)) {
      own->fill(T{});
    }
    return *this;
  }
  ~HeapArray() { delete m_pData.load(); }

  // Getters
  static constexpr std::size_t size() noexcept { return N; }
  /// Whether anything was written yet.
  bool IsMade() const noexcept { return m_pData.load(std::memory_order_acquire) != nullptr; }
  T* data() { return Own().data(); }
  const T* data() const noexcept { return Shown().data(); }
  Storage& array() { return Own(); }
  const Storage& array() const noexcept { return Shown(); }
  auto begin() { return Own().begin(); }
  auto end() { return Own().end(); }
  auto begin() const noexcept { return Shown().cbegin(); }
  auto end() const noexcept { return Shown().cend(); }

  // General Methods
  /// The storage; when it is made now, setUp(storage) fills it before another
  /// thread can see it.
  template <class SetUp>
  Storage& MakeWith(SetUp&& setUp) {
    Storage* own = m_pData.load(std::memory_order_acquire);
    if (own != nullptr) return *own;
    auto made = std::make_unique<Storage>();
    setUp(*made);
    if (m_pData.compare_exchange_strong(own, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *own;
  }
  void fill(const T& value) { Own().fill(value); }
  /// Every element value-initialised again; an array never written stays unmade.
  void Clear() {
    if (Storage* own = m_pData.load(std::memory_order_acquire)) own->fill(T{});
  }

  // Operators
  T& operator[](std::size_t i) {
    assert(i < N);
    return Own()[i];
  }
  const T& operator[](std::size_t i) const noexcept {
    assert(i < N);
    return Shown()[i];
  }

private:
  /// The storage, made now when there is none; two threads making it at once keep one.
  Storage& Own() {
    return MakeWith([](Storage&) noexcept {});
  }
  const Storage& Shown() const noexcept {
    const Storage* own = m_pData.load(std::memory_order_acquire);
    return own != nullptr ? *own : Zeros();
  }
  static const Storage& Zeros() noexcept {
    static const Storage zeros{};
    return zeros;
  }

  std::atomic<Storage*> m_pData{nullptr};
};

}  // namespace qm

#endif
