#ifndef QM_CORE_PLATFORM_UDPSOCKET_H
#define QM_CORE_PLATFORM_UDPSOCKET_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <netinet/in.h>

namespace qm {

/**
 * @brief An IPv4 UDP socket, closed when it goes out of scope.
 *
 * Small on purpose: the LAN search and the IP-address assignment each send one
 * request and wait for datagrams with a time-out.
 */
class UdpSocket final {
public:
  // Constructors / Destructor
  UdpSocket() noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  bool isValid() const noexcept { return m_fd >= 0; }
  bool enableBroadcast() noexcept;
  bool bind(const sockaddr_in& local) noexcept;
  bool sendTo(const void* data, std::size_t len, const sockaddr_in& to) noexcept;
  /// Waits up to timeoutMs for one datagram; its size, or nothing when none came
  /// in time or the socket failed.
  std::optional<std::size_t> receiveFrom(std::uint8_t* buffer, std::size_t capacity,
                                         sockaddr_in& from, int timeoutMs) noexcept;
  /// The local address the socket is bound to (port 0 when unbound).
  sockaddr_in localAddress() const noexcept;

  /// Builds an IPv4 socket address from dotted text; false when the text is not
  /// exactly an IPv4 address.
  static bool makeAddress(const std::string& ip, std::uint16_t port, sockaddr_in& out) noexcept;
  /// The dotted text of an IPv4 address.
  static std::string addressText(const sockaddr_in& addr);

private:
  int m_fd = -1;
};

}  // namespace qm

#endif
