#ifndef QM_TESTS_SUPPORT_LOOPBACKTCPSERVER_H
#define QM_TESTS_SUPPORT_LOOPBACKTCPSERVER_H

#include "StreamServer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <netinet/in.h>

namespace qm::tests {

/**
 * @brief A TCP server on 127.0.0.1 and an ephemeral port, serving every client on
 * one thread with the handler, until destroyed.
 */
class LoopbackTcpServer final {
public:
  explicit LoopbackTcpServer(ChunkHandler handler);
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;
  ~LoopbackTcpServer();

  std::uint16_t port() const noexcept { return m_port; }
  /// 127.0.0.1 and port().
  sockaddr_in address() const noexcept;
  /// Everything the clients sent, in order.
  std::string received() const { return m_server->received(); }
  std::size_t clientCount() const { return m_server->clientCount(); }
  /// Closes every client connection (the relay hangs up).
  void disconnectClients() { m_server->disconnectClients(); }

private:
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::unique_ptr<StreamServer> m_server;
};

}  // namespace qm::tests

#endif
