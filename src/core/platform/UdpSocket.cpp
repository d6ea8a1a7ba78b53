/*
 * Wraps one IPv4 datagram socket, whose descriptor is opened by the constructor and closed by the
 * destructor. A failed open leaves the descriptor negative, and later calls then report failure
 * through their own results. Receiving first waits in poll and then reads without blocking, so the
 * time-out governs the wait.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm {

UdpSocket::UdpSocket() noexcept : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

UdpSocket::~UdpSocket() {
  if (m_fd >= 0) ::close(m_fd);
}

bool UdpSocket::enableBroadcast() noexcept {
  const int on = 1;
  return ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpSocket::bind(const sockaddr_in& local) noexcept {
  return ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

bool UdpSocket::sendTo(const void* data, std::size_t len, const sockaddr_in& to) noexcept {
  const ssize_t sent = ::sendto(m_fd, data, len, MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
  return sent == static_cast<ssize_t>(len);
}

std::optional<std::size_t> UdpSocket::receiveFrom(std::uint8_t* buffer, std::size_t capacity,
                                                  sockaddr_in& from, int timeoutMs) noexcept {
  pollfd p{m_fd, POLLIN, 0};
  int ready;
  // A signal that interrupts the wait is not a failure; poll starts again with the full time-out.
  do {
    ready = ::poll(&p, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return std::nullopt;
  socklen_t fromLen = sizeof from;
  // A readable socket may still have nothing to give, as when a datagram fails its checksum;
  // MSG_DONTWAIT keeps that from blocking. A datagram longer than the capacity is cut.
  const ssize_t n = ::recvfrom(m_fd, buffer, capacity, MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &fromLen);
  if (n < 0) return std::nullopt;
  // Zero is a valid size: an empty datagram, distinct from nullopt.
  return static_cast<std::size_t>(n);
}

sockaddr_in UdpSocket::localAddress() const noexcept {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return addr;
}

bool UdpSocket::makeAddress(const std::string& ip, std::uint16_t port, sockaddr_in& out) noexcept {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) return false;
  // Written only after the text has parsed, so a failure leaves the caller's address as it was.
  out = addr;
  return true;
}

std::string UdpSocket::addressText(const sockaddr_in& addr) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  return text;
}

}  // namespace qm
