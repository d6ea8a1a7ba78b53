#ifndef QM_TESTS_SUPPORT_PTYPAIR_H
#define QM_TESTS_SUPPORT_PTYPAIR_H

#include "StreamServer.h"

#include <memory>
#include <string>

namespace qm::tests {

/**
 * @brief A pseudo-terminal pair in raw mode, both ends open, closed on scope exit.
 *
 * The port under test opens slaveName() like any serial device; the test plays
 * the relay on master(), by hand or through serve(). Keeping our own slave
 * descriptor open means the master never sees a hang-up when the port closes.
 */
class PtyPair final {
public:
  PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;
  ~PtyPair();

  int master() const noexcept { return m_master; }
  int slave() const noexcept { return m_slave; }
  const std::string& slaveName() const noexcept { return m_slaveName; }

  /// Answers, on a thread, what the port writes; replaces an earlier handler.
  void serve(ChunkHandler handler);
  /// What the port wrote while served.
  std::string received() const;
  /// Stops serving and closes both ends: the port sees the line go dead.
  void hangUp();

private:
  int m_master = -1;
  int m_slave = -1;
  std::string m_slaveName;
  std::unique_ptr<StreamServer> m_server;
};

}  // namespace qm::tests

#endif
