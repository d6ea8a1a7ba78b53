/*
 * Exchanges frames with a device over a serial line or a TCP connection behind one set of status
 * codes, and assigns an IP address by a UDP request. Open picks the transport and puts the
 * descriptor into the Connection that copies share. CommandSend holds the shared mutex for a whole
 * exchange: it drops old input, writes the request, then gathers chunks through Read until an ETX
 * byte, a full buffer or the deadline. Reads and writes wait in short slices and look the
 * descriptor up again in each, so a Close from another thread ends them with kErrNotOpen.
 */
#include "CSerial.h"

#include "UdpSocket.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <shared_mutex>

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace qm {

/// The open descriptor every copy of a port shares. I/O holds the lock shared for
/// one short poll slice at a time; closing holds it exclusively, so a descriptor
/// is never closed (and its number reused) under a read or write in progress.
struct CSerial::Connection {
  std::shared_mutex lock;
  int fd = -1;
  bool tcp = false;
  std::string device;  ///< the serial device path; empty over TCP/IP

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // Runs when the last copy of the port lets go of the connection, so no other user is left and no
  // lock is needed.
  ~Connection() { closeFd(); }

  /// Caller holds the lock exclusively (or is the destructor).
  void closeFd() noexcept {
    if (fd < 0) return;
    if (!tcp) ::ioctl(fd, TIOCNXCL);  // the exclusive flag outlives our descriptor
    ::close(fd);
    fd = -1;
  }
};

namespace {

using SteadyClock = std::chrono::steady_clock;

/// Longest single wait while holding the connection shared, so Close never
/// waits long for a reader.
constexpr int kSliceMs = 20;
constexpr int kSetIpTimeoutMs = 1000;
constexpr int kMaxDrainChunks = 256;

class Deadline {
public:
  // The steady clock keeps a change of the system time from stretching or cutting a wait.
  explicit Deadline(unsigned ms) : m_end(SteadyClock::now() + std::chrono::milliseconds(ms)) {}
  int remainingMs() const {
    // Rounded up, so 0.4 ms left counts as 1 ms; rounding down would make the last poll calls
    // return at once and spin.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(m_end - SteadyClock::now()).count();
    // Never negative, because poll takes a negative time-out as waiting without end.
    return static_cast<int>(std::max<decltype(left)>(left, 0));
  }
  bool expired() const { return SteadyClock::now() >= m_end; }
  // With 500 ms left a slice is 20 ms, with 7 ms left it is 7.
  int sliceMs() const { return std::min(kSliceMs, remainingMs()); }

private:
  SteadyClock::time_point m_end;
};

/// poll on one descriptor: its revents, 0 on a time-out, -1 on failure.
int pollOnce(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int ready;
  // A signal restarts the wait with the full time-out, so one call can last longer than timeoutMs.
  do {
    ready = ::poll(&p, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  // The result may hold POLLERR or POLLHUP, which poll reports without being asked; callers must
  // test for the event they want.
  return ready <= 0 ? ready : p.revents;
}

bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

struct OpenResult {
  int fd;
  long status;
};

// The caller works out the status before the call, so close() cannot disturb the errno it was
// based on.
OpenResult failOpen(int fd, long status) {
  ::close(fd);
  return {-1, status};
}

speed_t baudConstant(unsigned baud) {
  struct Entry {
    unsigned baud;
    speed_t constant;
  };
  static constexpr Entry kRates[] = {
      {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
      {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
      {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (const Entry& e : kRates)
    if (e.baud == baud) return e.constant;
  // B0 marks a rate missing from the table; it must not reach the line, where it means hang up.
  return B0;
}

tcflag_t dataBitsFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return 0;
  }
}

/// Raw mode with the given line settings and no flow control.
long configureLine(int fd, unsigned baud, int dataBits, int parityCode, int stopBitCode) {
  const speed_t speed = baudConstant(baud);
  const tcflag_t size = dataBitsFlag(dataBits);
  if (speed == B0 || size == 0 || parityCode < 0 || parityCode > 2 || stopBitCode < 0 ||
      stopBitCode > 2)
    return CSerial::kErrInvalidArgument;
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) return CSerial::kErrOpenFailed;
  ::cfmakeraw(&tio);
  // The old size and parity bits are cleared first, since OR-ing new ones onto them would mix two
  // settings.
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines, and CREAD turns the receiver on.
  tio.c_cflag |= CLOCAL | CREAD | size;
  // Parity code 0 is none, 1 odd and 2 even.
  if (parityCode != 0) tio.c_cflag |= PARENB | (parityCode == 1 ? PARODD : 0);
  // Codes 1 and 2 both set two stop bits.
  if (stopBitCode != 0) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 1;  // with O_NONBLOCK: EAGAIN when empty, 0 only on hang-up
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, speed);
  ::cfsetospeed(&tio, speed);
  return ::tcsetattr(fd, TCSANOW, &tio) == 0 ? CSerial::kOk : CSerial::kErrOpenFailed;
}

OpenResult openSerial(const std::string& path, unsigned baud) {
  // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK keeps open from
  // waiting for a carrier, and O_CLOEXEC keeps child processes from inheriting the descriptor.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const bool denied = errno == EBUSY || errno == EACCES || errno == EPERM;
    return {-1, denied ? CSerial::kErrAccessDenied : CSerial::kErrOpenFailed};
  }
  // Refuses ordinary files and other devices before any terminal call is made on them.
  if (!::isatty(fd)) return failOpen(fd, CSerial::kErrOpenFailed);
  // flock keeps out other opens even for root, whom TIOCEXCL does not stop.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    return failOpen(fd, errno == EWOULDBLOCK ? CSerial::kErrAccessDenied : CSerial::kErrOpenFailed);
  // The line starts as 8 data bits, no parity, one stop bit, until Setup changes it. The flush
  // comes after this, so bytes received under the former settings are dropped.
  if (const long rc = configureLine(fd, baud, 8, 0, 0); rc != CSerial::kOk) return failOpen(fd, rc);
  ::ioctl(fd, TIOCEXCL);
  ::tcflush(fd, TCIOFLUSH);
  return {fd, CSerial::kOk};
}

OpenResult connectTcp(sockaddr_in addr, std::uint16_t port, unsigned timeoutMs) {
  if (addr.sin_addr.s_addr == htonl(INADDR_ANY)) return {-1, CSerial::kErrOpenFailed};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return {-1, CSerial::kErrOpenFailed};
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    // A non-blocking connect normally reports EINPROGRESS and finishes in the background; any
    // other error is final.
    if (errno != EINPROGRESS) return failOpen(fd, CSerial::kErrOpenFailed);
    const int revents = pollOnce(fd, POLLOUT, static_cast<int>(timeoutMs));
    if (revents == 0) return failOpen(fd, CSerial::kErrTimeout);
    // The socket also becomes writable when the connect fails, so only SO_ERROR tells the two
    // outcomes apart.
    int error = 0;
    socklen_t len = sizeof error;
    if (revents < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
      return failOpen(fd, CSerial::kErrOpenFailed);
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // frames are small
  return {fd, CSerial::kOk};
}

/// "aa-bb-cc-dd-ee-ff" (or with ':'), either case.
bool parseMac(const std::string& text, std::array<std::uint8_t, 6>& mac) {
  // Six pairs of digits and five separators make 17 characters.
  if (text.size() != 17) return false;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    // Pair i starts at 3 * i, with its separator just before it: pair 2 is at characters 6 and 7,
    // its separator at 5.
    const char* first = text.data() + 3 * i;
    if (i > 0 && first[-1] != '-' && first[-1] != ':') return false;
    const auto [end, ec] = std::from_chars(first, first + 2, mac[i], 16);
    // The end check rejects a pair with only one hex digit, such as "a-", which from_chars would
    // accept as 0x0a.
    if (ec != std::errc() || end != first + 2) return false;
  }
  return true;
}

constexpr std::uint8_t kSetIpRequest = 0xF8;
constexpr std::uint8_t kSetIpAnswer = 0xF9;
constexpr std::size_t kAnswerMacOffset = 24;

bool isSetIpAnswer(const std::uint8_t* data, std::size_t size,
                   const std::array<std::uint8_t, 6>& mac) {
  // The size test comes first because it guards the reads after it: 24 + 6 makes 30 bytes the
  // least an answer can have.
  return size >= kAnswerMacOffset + mac.size() && data[3] == kSetIpAnswer &&
         std::equal(mac.begin(), mac.end(), data + kAnswerMacOffset);
}

}  // namespace

CSerial::CSerial()
    : m_pConnection(std::make_shared<Connection>()),
      m_pMutex(std::make_shared<std::recursive_timed_mutex>()) {}

CSerial::~CSerial() = default;

long CSerial::Open(const std::string& device, unsigned baud, unsigned, unsigned) {
  Close();  // a serial port we still hold would refuse its own lock
  // Opened without holding the lock, so a slow connect does not block other copies. On failure the
  // port stays closed, as the former connection is already gone.
  const OpenResult opened = device == kTcpIpDevice
                                ? connectTcp(m_peer, m_nTcpPort, m_nConnectTimeoutMs)
                                : openSerial(device, baud);
  if (opened.status != kOk) return opened.status;
  std::unique_lock lock(m_pConnection->lock);
  m_pConnection->closeFd();  // another copy may have opened meanwhile
  m_pConnection->fd = opened.fd;
  m_pConnection->tcp = device == kTcpIpDevice;
  m_pConnection->device = m_pConnection->tcp ? std::string() : device;
  return kOk;
}

long CSerial::Setup(unsigned baud, int dataBits, int parityCode, int stopBitCode) {
  // A shared lock is enough: it only has to keep the descriptor from being closed during the call.
  std::shared_lock lock(m_pConnection->lock);
  if (m_pConnection->fd < 0) return kErrNotOpen;
  // A TCP connection has no line settings, so the arguments are accepted unchecked.
  if (m_pConnection->tcp) return kOk;
  return configureLine(m_pConnection->fd, baud, dataBits, parityCode, stopBitCode);
}

long CSerial::SetupHandshaking(int mode) {
  constexpr int kNoHandshaking = 2;
  std::shared_lock lock(m_pConnection->lock);
  if (m_pConnection->fd < 0) return kErrNotOpen;
  // The mode is checked before the transport, so a wrong one is refused over TCP as well.
  if (mode != kNoHandshaking) return kErrInvalidArgument;
  if (m_pConnection->tcp) return kOk;
  termios tio{};
  if (::tcgetattr(m_pConnection->fd, &tio) != 0) return kErrInvalidArgument;
  tio.c_cflag &= ~CRTSCTS;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  return ::tcsetattr(m_pConnection->fd, TCSANOW, &tio) == 0 ? kOk : kErrInvalidArgument;
}

long CSerial::Close() {
  std::unique_lock lock(m_pConnection->lock);
  m_pConnection->closeFd();
  return kOk;
}

bool CSerial::IsOpen() const noexcept { return nativeHandle() >= 0; }

std::string CSerial::SerialDevice() const {
  std::shared_lock lock(m_pConnection->lock);
  return m_pConnection->fd >= 0 ? m_pConnection->device : std::string();
}

bool CSerial::IsTcp() const noexcept {
  std::shared_lock lock(m_pConnection->lock);
  return m_pConnection->fd >= 0 && m_pConnection->tcp;
}

int CSerial::nativeHandle() const noexcept {
  std::shared_lock lock(m_pConnection->lock);
  // The lock ends with the return, so the number is a snapshot that a Close may make stale at
  // once.
  return m_pConnection->fd;
}

long CSerial::CommandSend(const std::uint8_t* request, std::size_t requestLen,
                          std::uint8_t* reply, std::size_t replyLen) {
  // Keeps the exchanges of all copies apart. Being recursive, it lets a thread that already holds
  // it send a command.
  std::lock_guard hold(*m_pMutex);
  if (!IsOpen()) return kErrNotOpen;
  // Drops what is left of an earlier exchange, so a late reply is not taken for the answer to this
  // request.
  clear();
  if (const long rc = writeAll(request, requestLen); rc != kOk) return rc;
  // The reply time starts after the write, which has a limit of the same length, so a call can
  // take about twice m_nReplyTimeoutMs.
  const Deadline deadline(m_nReplyTimeoutMs);
  std::size_t total = 0;
  while (total < replyLen) {
    std::size_t got = 0;
    const long rc = Read(reply + total, replyLen - total, got, nullptr,
                         static_cast<unsigned>(deadline.remainingMs()));
    // Once bytes have arrived, a later error or time-out still gives kOk. The length is not
    // reported, so the caller must judge from the content whether the reply is whole.
    if (rc != kOk) return total > 0 ? kOk : rc;
    if (got == 0) break;  // the time is up (or the reader declined)
    const std::uint8_t* const chunkStart = reply + total;
    const std::uint8_t* const chunkEnd = chunkStart + got;
    // Searching the new chunk is enough, since an ETX in an earlier one would have ended the loop.
    const bool complete = std::find(chunkStart, chunkEnd, kEtx) != chunkEnd;
    total += got;
    if (complete || deadline.expired()) break;
  }
  // With replyLen 0 no reply is expected, and a completed write is a success.
  return total > 0 || replyLen == 0 ? kOk : kErrTimeout;
}

long CSerial::writeAll(const std::uint8_t* data, std::size_t len) {
  const Deadline deadline(m_nReplyTimeoutMs);
  std::size_t sent = 0;
  while (sent < len) {
    // Taken anew in each round and released at its end, which gives Close its chance between
    // slices.
    std::shared_lock lock(m_pConnection->lock);
    const int fd = m_pConnection->fd;
    if (fd < 0) return kErrNotOpen;
    const int revents = pollOnce(fd, POLLOUT, deadline.sliceMs());
    // 0 only means that the slice ran out; events without POLLOUT are an error or a hang-up.
    if (revents < 0 || (revents != 0 && !(revents & POLLOUT))) return kErrWrite;
    if (revents & POLLOUT) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error code instead of a SIGPIPE that
      // would end the process.
      const ssize_t n = m_pConnection->tcp
                            ? ::send(fd, data + sent, len - sent, MSG_NOSIGNAL | MSG_DONTWAIT)
                            : ::write(fd, data + sent, len - sent);
      if (n > 0)
        sent += static_cast<std::size_t>(n);
      else if (n < 0 && !wouldBlock())
        return kErrWrite;
    }
    // A write that completes just at the deadline still counts as sent.
    if (sent < len && deadline.expired()) return kErrWrite;
  }
  return kOk;
}

long CSerial::Read(std::uint8_t* buffer, std::size_t len, std::size_t& got, void*,
                   unsigned timeoutMs) {
  got = 0;
  const Deadline deadline(timeoutMs);
  for (;;) {
    std::shared_lock lock(m_pConnection->lock);
    const int fd = m_pConnection->fd;
    if (fd < 0) return kErrNotOpen;
    // Answered before any system call, because a read of 0 bytes returns 0 and would look like the
    // peer's end.
    if (len == 0) return kOk;
    const int revents = pollOnce(fd, POLLIN, deadline.sliceMs());
    if (revents < 0) return kErrRead;
    // POLLERR and POLLHUP lead here too. If the read then finds nothing and POLLIN is not set, it
    // is an error; waiting on would spin, as poll reports such events at once.
    if (revents != 0) {
      const ssize_t n = m_pConnection->tcp ? ::recv(fd, buffer, len, MSG_DONTWAIT)
                                           : ::read(fd, buffer, len);
      if (n > 0) {
        got = static_cast<std::size_t>(n);
        return kOk;
      }
      // 0 is the peer's end (VMIN 1 makes an empty tty answer EAGAIN instead).
      if (n == 0 || !wouldBlock() || !(revents & POLLIN)) return kErrRead;
    }
    // Tested after the poll, so a time-out of 0 still picks up data that is already waiting.
    // Running out of time is kOk with got at 0, not an error.
    if (deadline.expired()) return kOk;
  }
}

void CSerial::clear() {
  std::shared_lock lock(m_pConnection->lock);
  const int fd = m_pConnection->fd;
  if (fd < 0) return;
  if (!m_pConnection->tcp) {
    ::tcflush(fd, TCIFLUSH);
    return;
  }
  std::uint8_t sink[4096];
  // A socket has no input flush, so it is read empty. The cap of 256 chunks of 4096 bytes, 1 MiB,
  // ends the loop even if the peer keeps sending.
  for (int i = 0; i < kMaxDrainChunks; ++i)
    if (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) <= 0) break;
}

void CSerial::setSearchTarget(const std::string& address, std::uint16_t port) {
  m_strSearchAddress = address;
  m_nSearchPort = port;
}

// Returns 1 only when the device with this MAC has answered; bad arguments, a failed send or
// silence give 0.
int CSerial::setIPAddress(const std::string& newIp, const std::string& mac) {
  std::array<std::uint8_t, 6> macBytes{};
  sockaddr_in ip{};
  sockaddr_in target{};
  if (!parseMac(mac, macBytes) || !UdpSocket::makeAddress(newIp, 0, ip) ||
      !UdpSocket::makeAddress(m_strSearchAddress, m_nSearchPort, target))
    return 0;

  // Three zero bytes, the request code at 3, the MAC at 4 to 9 and the new address at 10 to 13
  // make up the 14 bytes.
  std::array<std::uint8_t, 14> request{0x00, 0x00, 0x00, kSetIpRequest};
  std::copy(macBytes.begin(), macBytes.end(), request.begin() + 4);
  std::memcpy(request.data() + 10, &ip.sin_addr, 4);  // network order: first byte first

  UdpSocket socket;
  // Broadcasting must be enabled before the send, or the system refuses a broadcast target.
  if (!socket.isValid() || !socket.enableBroadcast() ||
      !socket.sendTo(request.data(), request.size(), target))
    return 0;

  const Deadline deadline(kSetIpTimeoutMs);
  std::uint8_t answer[1024];
  while (!deadline.expired()) {
    sockaddr_in from{};
    // Waits only for the time left, so unrelated packets are skipped without extending the one
    // second.
    const auto size = socket.receiveFrom(answer, sizeof answer, from, deadline.remainingMs());
    if (!size) return 0;
    if (isSetIpAnswer(answer, *size, macBytes)) return 1;
  }
  return 0;
}

}  // namespace qm
