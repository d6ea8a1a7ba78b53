#ifndef QM_TESTS_SUPPORT_UDPRESPONDER_H
#define QM_TESTS_SUPPORT_UDPRESPONDER_H

#include "StopSignal.h"
#include "TimedReply.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <netinet/in.h>

namespace qm::tests {

/// Chooses the datagrams sent back to the sender of one received datagram
/// (nothing: stay silent). Runs on the responder thread.
using DatagramHandler = std::function<TimedReplies(std::string_view datagram)>;

/**
 * @brief A UDP peer on a loopback address that answers requests on its own thread
 * and records every datagram it received, until destroyed.
 */
class UdpResponder final {
public:
  using Mac = std::array<std::uint8_t, 6>;

  /// Binds address:port (port 0 = ephemeral).
  explicit UdpResponder(DatagramHandler handler, const std::string& address = "127.0.0.1",
                        std::uint16_t port = 0);
  UdpResponder(const UdpResponder&) = delete;
  UdpResponder& operator=(const UdpResponder&) = delete;
  ~UdpResponder();

  const std::string& address() const noexcept { return m_address; }
  std::uint16_t port() const noexcept { return m_port; }
  /// Every datagram received, in order.
  std::vector<std::string> received() const;

  /// A 30-byte answer as relays send it: byte 3 the marker, bytes 24-29 the MAC.
  static std::string answer(std::uint8_t marker, const Mac& mac);

private:
  void run();
  void answerRequest(std::string_view request, const sockaddr_in& from);

  DatagramHandler m_handler;
  std::string m_address;
  std::uint16_t m_port = 0;
  int m_fd = -1;
  StopSignal m_signal;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_received;
  std::thread m_thread;
};

}  // namespace qm::tests

#endif
