/*
 * Runs one thread that polls a wake pipe, the given descriptor and the accepted clients, and hands
 * each chunk it reads to a handler whose replies go back on the same stream. The client list, the
 * received bytes and the disconnect request are shared with the test's threads under one mutex,
 * while the handler and the writes run outside it. Because replies are slept for on that one
 * thread, a delayed reply holds up the other streams as well.
 */
#include "StreamServer.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::tests {

namespace {

// Carries on after partial writes and interruptions; any other failure drops the rest without a
// report. MSG_NOSIGNAL keeps a socket closed by its peer from raising SIGPIPE.
void writeAll(int fd, bool socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                             : ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

ChunkHandler answerFrames(std::function<TimedReplies(const std::string& frame)> answer) {
  // Shared by copies of the handler, so a partial frame survives between calls: "AB\x03CD" answers
  // "AB\x03" and keeps "CD" until its ETX arrives.
  auto pending = std::make_shared<std::string>();
  return [pending, answer = std::move(answer)](std::string_view chunk) {
    TimedReplies replies;
    pending->append(chunk);
    for (auto end = pending->find('\x03'); end != std::string::npos; end = pending->find('\x03')) {
      const TimedReplies more = answer(pending->substr(0, end + 1));
      replies.insert(replies.end(), more.begin(), more.end());
      pending->erase(0, end + 1);
    }
    return replies;
  };
}

// The thread is the last member, so everything run() uses is constructed before it starts.
StreamServer::StreamServer(int fd, Kind kind, ChunkHandler handler)
    : m_fd(fd), m_kind(kind), m_handler(std::move(handler)), m_thread([this] { run(); }) {}

StreamServer::~StreamServer() {
  m_signal.stop();
  // Joined before the clients are closed, so the thread cannot still be using their descriptors.
  m_thread.join();
  closeClients();
}

std::string StreamServer::received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

std::size_t StreamServer::clientCount() const {
  std::lock_guard lock(m_mutex);
  return m_clients.size();
}

void StreamServer::disconnectClients() {
  std::unique_lock lock(m_mutex);
  m_disconnectRequested = true;
  m_signal.wake();
  // The server thread clears the request in handleWake(), so calling this from a chunk handler
  // would wait forever.
  m_changed.wait(lock, [this] { return !m_disconnectRequested; });
}

std::vector<StreamServer::Stream> StreamServer::clients() const {
  std::lock_guard lock(m_mutex);
  return m_clients;
}

void StreamServer::run() {
  bool primaryOpen = true;
  while (!m_signal.stopped()) {
    const std::vector<Stream> streams = clients();
    // Slot 0 is the wake pipe, slot 1 the given descriptor and slot i + 2 client i; poll() skips a
    // descriptor of -1, which retires a stream that has ended.
    std::vector<pollfd> fds{{m_signal.pollFd(), POLLIN, 0}, {primaryOpen ? m_fd : -1, POLLIN, 0}};
    for (const Stream& s : streams) fds.push_back({s.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
    if (fds[0].revents) {
      handleWake();
      continue;  // the client list may have changed
    }
    if (fds[1].revents) {
      if (m_kind == Kind::kListener)
        acceptClient();
      else
        primaryOpen = serveChunk({m_fd, false});
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (!fds[i + 2].revents || serveChunk(streams[i])) continue;
      std::lock_guard lock(m_mutex);
      std::erase_if(m_clients, [&](const Stream& s) { return s.fd == streams[i].fd; });
      ::close(streams[i].fd);
    }
  }
}

void StreamServer::handleWake() {
  m_signal.drain();
  std::lock_guard lock(m_mutex);
  // stop() wakes the pipe too, without asking for a disconnect.
  if (!m_disconnectRequested) return;
  // Connections still waiting in the backlog hang up too.
  for (pollfd p{m_fd, POLLIN, 0}; m_kind == Kind::kListener && ::poll(&p, 1, 0) > 0;) {
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    ::close(client);
  }
  for (const Stream& s : m_clients) ::close(s.fd);
  m_clients.clear();
  m_disconnectRequested = false;
  m_changed.notify_all();
}

void StreamServer::acceptClient() {
  const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  std::lock_guard lock(m_mutex);
  m_clients.push_back({client, true});
}

bool StreamServer::serveChunk(const Stream& stream) {
  char buffer[4096];
  const ssize_t n = ::read(stream.fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  const auto arrived = std::chrono::steady_clock::now();
  const std::string_view chunk(buffer, static_cast<std::size_t>(n));
  {
    std::lock_guard lock(m_mutex);
    m_received.append(chunk);
  }
  if (!m_handler) return true;
  for (const TimedReply& reply : m_handler(chunk)) {
    // Delays count from the chunk's arrival: 20 ms and 50 ms send the second reply 30 ms after the
    // first. A stop abandons the replies left.
    if (!m_signal.sleepUntil(arrived + reply.delay)) break;
    writeAll(stream.fd, stream.socket, reply.bytes);
  }
  return true;
}

void StreamServer::closeClients() {
  std::lock_guard lock(m_mutex);
  for (const Stream& s : m_clients) ::close(s.fd);
  m_clients.clear();
}

}  // namespace qm::tests
