/*
 * Binds a loopback listener to a port the system picks, then hands the socket and the handler to a
 * StreamServer that does the serving.
 */
#include "LoopbackTcpServer.h"

#include <arpa/inet.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::tests {

LoopbackTcpServer::LoopbackTcpServer(ChunkHandler handler) {
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // m_port is still 0 here, so bind chooses a free port; getsockname then writes the chosen one
  // back into addr.
  sockaddr_in addr = address();
  socklen_t len = sizeof addr;
  if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(m_listener, 8) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (m_listener >= 0) ::close(m_listener);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  m_port = ntohs(addr.sin_port);
  m_server = std::make_unique<StreamServer>(m_listener, StreamServer::Kind::kListener,
                                            std::move(handler));
}

LoopbackTcpServer::~LoopbackTcpServer() {
  // The server goes before the descriptor it was given is closed.
  m_server.reset();
  ::close(m_listener);
}

sockaddr_in LoopbackTcpServer::address() const noexcept {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(m_port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

}  // namespace qm::tests
