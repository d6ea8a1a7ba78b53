#ifndef QM_CORE_MODEL_NETADDRESSES_H
#define QM_CORE_MODEL_NETADDRESSES_H

// The four local network addresses of a program in the two orders they travel
// in. The project file keeps them as IP, gateway, subnet mask, master; the
// relay ("SWI"/"SRI"), Network Set and the panel's pages as IP, subnet mask,
// gateway, master. Every reader and writer goes through these two lists, so a
// block never lands in the other order's place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qm::NetAddresses {

inline constexpr std::size_t kCount = 4;
inline constexpr std::size_t kBlockBytes = 4 * kCount;

/// The places of the addresses (const or not) in the project file's order.
template <class Program>
auto FileOrder(Program& p) noexcept {
  return std::array{&p.m_dwIpAddress, &p.m_dwGateway, &p.m_dwSubnetMask, &p.m_dwMasterIp};
}

/// The places of the addresses (const or not) in the relay's order: its
/// "SWI"/"SRI" block, Network Set's fields and the panel's pages 0 to 3.
template <class Program>
auto RelayOrder(Program& p) noexcept {
  return std::array{&p.m_dwIpAddress, &p.m_dwSubnetMask, &p.m_dwGateway, &p.m_dwMasterIp};
}

/// The relay's 16-byte block: each address as it is kept (network order).
template <class Program>
std::array<std::uint8_t, kBlockBytes> RelayBlock(const Program& p) noexcept {
  std::array<std::uint8_t, kBlockBytes> bytes{};
  const auto words = RelayOrder(p);
  for (std::size_t i = 0; i < kCount; ++i) std::memcpy(bytes.data() + 4 * i, words[i], 4);
  return bytes;
}

/// The relay's 16-byte block into the program's addresses.
template <class Program>
void TakeRelayBlock(Program& p, const std::array<std::uint8_t, kBlockBytes>& bytes) noexcept {
  const auto words = RelayOrder(p);
  for (std::size_t i = 0; i < kCount; ++i) std::memcpy(words[i], bytes.data() + 4 * i, 4);
}

}  // namespace qm::NetAddresses

#endif
