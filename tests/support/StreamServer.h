#ifndef QM_TESTS_SUPPORT_STREAMSERVER_H
#define QM_TESTS_SUPPORT_STREAMSERVER_H

#include "StopSignal.h"
#include "TimedReply.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qm::tests {

/// Called with every chunk as it was read; returns what to send back to the same
/// stream (nothing: stay silent). Runs on the server thread.
using ChunkHandler = std::function<TimedReplies(std::string_view chunk)>;

/// A chunk handler that gathers chunks into frames ending in ETX (0x03) and
/// answers each whole frame.
ChunkHandler answerFrames(std::function<TimedReplies(const std::string& frame)> answer);

/**
 * @brief Serves one descriptor on its own thread until destroyed.
 *
 * The descriptor is either a stream (a pseudo-terminal master) or a listening
 * socket whose clients are accepted and served alike. Everything read is kept in
 * order for the test to inspect. The given descriptor stays the caller's; the
 * accepted clients are closed by the server.
 */
class StreamServer final {
public:
  enum class Kind { kStream, kListener };

  StreamServer(int fd, Kind kind, ChunkHandler handler);
  StreamServer(const StreamServer&) = delete;
  StreamServer& operator=(const StreamServer&) = delete;
  ~StreamServer();

  /// All bytes read so far, in order.
  std::string received() const;
  /// Accepted clients still connected.
  std::size_t clientCount() const;
  /// Closes every accepted client (a peer hanging up); returns when done.
  void disconnectClients();

private:
  struct Stream {
    int fd;
    bool socket;
  };

  void run();
  std::vector<Stream> clients() const;
  void handleWake();
  void acceptClient();
  bool serveChunk(const Stream& stream);
  void closeClients();

  const int m_fd;
  const Kind m_kind;
  ChunkHandler m_handler;
  StopSignal m_signal;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_disconnectRequested = false;
  std::vector<Stream> m_clients;
  std::string m_received;
  std::thread m_thread;
};

}  // namespace qm::tests

#endif
