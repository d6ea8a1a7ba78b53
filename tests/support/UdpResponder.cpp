/*
 * Runs a UDP peer whose single thread waits on both the socket and a stop signal, logs each
 * datagram and sends the replies its handler picks. The log is shared with callers under a mutex.
 * Replies go out on the receiving thread, so a delayed one holds up the datagrams behind it.
 */
#include "UdpResponder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::tests {

UdpResponder::UdpResponder(DatagramHandler handler, const std::string& address,
                           std::uint16_t port)
    : m_handler(std::move(handler)), m_address(address) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  socklen_t len = sizeof addr;
  m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (m_fd < 0 || ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 ||
      ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // A throwing constructor runs no destructor, so the socket is closed here.
    if (m_fd >= 0) ::close(m_fd);
    throw std::runtime_error("cannot bind UDP responder to " + address);
  }
  // getsockname has replaced the address, so this is the real port even when 0 was requested.
  m_port = ntohs(addr.sin_port);
  m_thread = std::thread([this] { run(); });
}

UdpResponder::~UdpResponder() {
  // The thread has to be stopped and joined before the socket closes, since it polls that
  // descriptor.
  m_signal.stop();
  m_thread.join();
  ::close(m_fd);
}

std::vector<std::string> UdpResponder::received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

std::string UdpResponder::answer(std::uint8_t marker, const Mac& mac) {
  std::string bytes(30, '\0');
  bytes[3] = static_cast<char>(marker);
  for (std::size_t i = 0; i < mac.size(); ++i) bytes[24 + i] = static_cast<char>(mac[i]);
  return bytes;
}

void UdpResponder::run() {
  while (!m_signal.stopped()) {
    pollfd fds[] = {{m_signal.pollFd(), POLLIN, 0}, {m_fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[0].revents || !fds[1].revents) continue;
    char buffer[2048];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0,
                                 reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) continue;
    const std::string_view request(buffer, static_cast<std::size_t>(n));
    {
      std::lock_guard lock(m_mutex);
      // Logged before answering, so whoever gets a reply finds its request in received().
      m_received.emplace_back(request);
    }
    answerRequest(request, from);
  }
}

void UdpResponder::answerRequest(std::string_view request, const sockaddr_in& from) {
  if (!m_handler) return;
  const auto arrived = std::chrono::steady_clock::now();
  for (const TimedReply& reply : m_handler(request)) {
    // Delays count from arrival, not from the previous reply: 20 ms and 50 ms go out 30 ms apart.
    // A false result drops the remaining replies.
    if (!m_signal.sleepUntil(arrived + reply.delay)) return;
    ::sendto(m_fd, reply.bytes.data(), reply.bytes.size(), 0,
             reinterpret_cast<const sockaddr*>(&from), sizeof from);
  }
}

}  // namespace qm::tests
