#ifndef QM_TESTS_SUPPORT_LOOPBACKPEER_H
#define QM_TESTS_SUPPORT_LOOPBACKPEER_H

#include "LoopbackTcpServer.h"
#include "PtyPair.h"

#include <memory>
#include <string>

namespace qm {
class CSerial;
}

namespace qm::tests {

/// How a port under test reaches its peer.
enum class PeerKind { kPty, kTcp };

const char* peerKindName(PeerKind kind);

/**
 * @brief The far end of a port under test, over a pseudo-terminal or loopback
 * TCP, answering with a handler: lets one test run on both transports.
 */
class LoopbackPeer final {
public:
  LoopbackPeer(PeerKind kind, ChunkHandler handler);
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;
  ~LoopbackPeer();

  PeerKind kind() const noexcept { return m_kind; }
  /// Opens the port onto this peer (device path, or TCPIP to 127.0.0.1).
  long open(CSerial& port) const;
  /// The serial device a port opens (empty over TCP).
  std::string deviceName() const { return m_pty ? m_pty->slaveName() : std::string(); }
  /// Everything the port sent.
  std::string received() const;
  /// The peer goes away: the line dies or the connection closes.
  void hangUp();

private:
  PeerKind m_kind;
  std::unique_ptr<PtyPair> m_pty;
  std::unique_ptr<LoopbackTcpServer> m_tcp;
};

}  // namespace qm::tests

#endif
