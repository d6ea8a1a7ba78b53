/*
 * Lets one test body run over a pseudo-terminal or TCP: the constructor builds just one of the two
 * servers, and later calls choose their branch by whether m_pty is set.
 */
#include "LoopbackPeer.h"

#include <core/platform/CSerial.h>

namespace qm::tests {

const char* peerKindName(PeerKind kind) { return kind == PeerKind::kPty ? "Pty" : "Tcp"; }

LoopbackPeer::LoopbackPeer(PeerKind kind, ChunkHandler handler) : m_kind(kind) {
  if (kind == PeerKind::kPty) {
    m_pty = std::make_unique<PtyPair>();
    m_pty->serve(std::move(handler));
  } else {
    m_tcp = std::make_unique<LoopbackTcpServer>(std::move(handler));
  }
}

LoopbackPeer::~LoopbackPeer() = default;

long LoopbackPeer::open(CSerial& port) const {
  if (m_pty) return port.Open(m_pty->slaveName());
  // The TCP target must be set before Open, which receives only the kTcpIpDevice name.
  port.setPeerAddress(m_tcp->address());
  port.setTcpPort(m_tcp->port());
  return port.Open(CSerial::kTcpIpDevice);
}

std::string LoopbackPeer::received() const {
  return m_pty ? m_pty->received() : m_tcp->received();
}

void LoopbackPeer::hangUp() {
  if (m_pty)
    m_pty->hangUp();
  else
    m_tcp->disconnectClients();
}

}  // namespace qm::tests
