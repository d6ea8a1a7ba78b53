#ifndef QM_TESTS_SUPPORT_HANDMADEBYTES_H
#define QM_TESTS_SUPPORT_HANDMADEBYTES_H

// Stored bytes put together by hand, item by item as the file formats state
// them, without the archive writer: a fixture made so pins the field order of a
// reader even when its writer shares the same mistake.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qm::tests {

class HandMadeBytes {
public:
  HandMadeBytes& Byte(std::uint8_t b) {
    m_bytes.push_back(b);
    return *this;
  }
  HandMadeBytes& Bytes(std::size_t count, std::uint8_t b) {
    m_bytes.insert(m_bytes.end(), count, b);
    return *this;
  }
  /// 4 bytes, little-endian.
  HandMadeBytes& Int(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    return *this;
  }
  /// Four bytes as they stand (an address).
  HandMadeBytes& Four(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Byte(a).Byte(b).Byte(c).Byte(d);
  }
  HandMadeBytes& Float(float f) { return Int(std::bit_cast<std::int32_t>(f)); }
  HandMadeBytes& Ints(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t v : values) Int(v);
    return *this;
  }
  /// The text as it stands, no length and no terminator.
  HandMadeBytes& Chars(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  /// An archive string of fewer than 255 bytes: its length byte, then its bytes.
  HandMadeBytes& Text(const std::string& text) { return Byte(static_cast<std::uint8_t>(text.size())).Chars(text); }
  /// The text's bytes, then zero bytes up to `field` bytes.
  HandMadeBytes& Fixed(const std::string& text, std::size_t field) {
    return Chars(text).Bytes(field - text.size(), 0);
  }
  HandMadeBytes& Append(const std::vector<std::uint8_t>& more) {
    m_bytes.insert(m_bytes.end(), more.begin(), more.end());
    return *this;
  }

  std::size_t size() const noexcept { return m_bytes.size(); }
  const std::vector<std::uint8_t>& bytes() const noexcept { return m_bytes; }

private:
  std::vector<std::uint8_t> m_bytes;
};

/// An address word's four bytes as memory holds them, to set beside those Four() typed.
inline std::array<std::uint8_t, 4> AddressBytes(std::uint32_t word) {
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &word, 4);
  return bytes;
}

}  // namespace qm::tests

#endif
