/*
 * Opens the pseudo-terminal pair on construction, puts a StreamServer on the master end when
 * asked, and tears both down in hangUp().
 */
#include "PtyPair.h"

#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace qm::tests {

PtyPair::PtyPair() {
  char name[256] = {};
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  m_slaveName = name;
  termios tio{};
  ::tcgetattr(m_slave, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(m_slave, TCSANOW, &tio);
}

PtyPair::~PtyPair() { hangUp(); }

void PtyPair::serve(ChunkHandler handler) {
  // Assignment alone would build the new server while the old one still held m_master.
  m_server.reset();
  m_server = std::make_unique<StreamServer>(m_master, StreamServer::Kind::kStream,
                                            std::move(handler));
}

std::string PtyPair::received() const { return m_server ? m_server->received() : std::string(); }

void PtyPair::hangUp() {
  // The server goes before the descriptor it was given is closed.
  m_server.reset();
  for (int* fd : {&m_master, &m_slave}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace qm::tests
