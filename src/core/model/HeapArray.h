#ifndef QM_CORE_MODEL_HEAPARRAY_H
#define QM_CORE_MODEL_HEAPARRAY_H

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>

namespace qm {

/**
 * @brief A fixed-size array kept on the heap, so that the large tables of a
 *        program do not make the program object itself large.
 *
 * Elements are value-initialised (zeros for numbers). Copies are deep; there is
 * no moved-from state, so the array always exists.
 */
template <typename T, std::size_t N>
class HeapArray final {
public:
  // Types
  using Storage = std::array<T, N>;

  // Constructors / Destructor
  HeapArray() : m_pData(std::make_unique<Storage>()) {}
  HeapArray(const HeapArray& other) : m_pData(std::make_unique<Storage>(*other.m_pData)) {}
  HeapArray& operator=(const HeapArray& other) {
    *m_pData = *other.m_pData;
    return *this;
  }
  ~HeapArray() = default;

  // Getters
  static constexpr std::size_t size() noexcept { return N; }
  T* data() noexcept { return m_pData->data(); }
  const T* data() const noexcept { return m_pData->data(); }
  Storage& array() noexcept { return *m_pData; }
  const Storage& array() const noexcept { return *m_pData; }
  auto begin() noexcept { return m_pData->begin(); }
  auto end() noexcept { return m_pData->end(); }
  auto begin() const noexcept { return m_pData->cbegin(); }
  auto end() const noexcept { return m_pData->cend(); }

  // General Methods
  void fill(const T& value) { m_pData->fill(value); }

  // Operators
  T& operator[](std::size_t i) noexcept {
    assert(i < N);
    return (*m_pData)[i];
  }
  const T& operator[](std::size_t i) const noexcept {
    assert(i < N);
    return (*m_pData)[i];
  }

private:
  std::unique_ptr<Storage> m_pData;
};

}  // namespace qm

#endif
