#ifndef QM_CORE_PLATFORM_CSERIAL_H
#define QM_CORE_PLATFORM_CSERIAL_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <netinet/in.h>

namespace qm {

/**
 * @brief The relay transport: a serial port (termios) or a TCP/IP connection.
 *
 * Copies share the open connection and the port mutex, so the one program-wide
 * port and every program's copy of it reach the same relay under the same lock.
 * Opening through any copy opens the connection for all of them, closing through
 * any copy closes it for all (the descriptor is never reused behind a copy's
 * back). Every read has a time-out: a silent peer ends an exchange with an error,
 * never a hang. Writes never raise SIGPIPE.
 *
 * Results are the transport's status codes: 0 means success.
 */
class CSerial {
public:
  // Status codes
  static constexpr long kOk = 0;
  static constexpr long kErrOpenFailed = 2;        ///< no such port or connect refused
  static constexpr long kErrAccessDenied = 5;      ///< the port is open elsewhere (or no right)
  static constexpr long kErrNotOpen = 6;           ///< no open port
  static constexpr long kErrWrite = 29;            ///< the request could not be sent
  static constexpr long kErrRead = 30;             ///< the read failed or the peer closed
  static constexpr long kErrInvalidArgument = 87;  ///< a line setting the port cannot take
  static constexpr long kErrTimeout = 1460;        ///< nothing arrived (or connected) in time

  /// Device text that selects TCP/IP instead of a serial port.
  static constexpr const char* kTcpIpDevice = "TCPIP";
  /// Default TCP port of a relay's protocol service.
  static constexpr std::uint16_t kDefaultTcpPort = 502;
  /// ETX, the last byte of every reply frame.
  static constexpr std::uint8_t kEtx = 0x03;

  // Constructors / Destructor
  CSerial();
  CSerial(const CSerial& other) = default;
  CSerial& operator=(const CSerial& other) = default;
  virtual ~CSerial();

  // Transport operations
  /// Opens a serial device path (e.g. "/dev/ttyUSB0") in raw mode, 8N1 at the
  /// given baud rate, or, with "TCPIP", connects to the peer address on tcpPort()
  /// within connectTimeout(). A port that was open is closed first. Queue sizes
  /// are accepted for compatibility. kErrAccessDenied: the serial port is locked
  /// by another open (or not permitted); kErrOpenFailed: no such port, not a
  /// terminal, no peer address or connect refused; kErrTimeout: connect time-out.
  long Open(const std::string& device, unsigned baud = 19200, unsigned inQueue = 2048,
            unsigned outQueue = 2048);
  /// Line settings; parity code 0 none, 1 odd, 2 even; stop-bit code 0 one,
  /// 1 or 2 two. Nothing to set (0) on TCP/IP.
  long Setup(unsigned baud, int dataBits, int parityCode, int stopBitCode);
  /// Handshaking mode; 2 is "none", the only one the relays use and accepted.
  long SetupHandshaking(int mode);
  /// Closes the connection for every copy. Closing a closed port succeeds (0).
  long Close();
  bool IsOpen() const noexcept;
  bool IsTcp() const noexcept;
  /// The serial device this port has open; empty when closed or over TCP/IP.
  std::string SerialDevice() const;

  /// One exchange under the port mutex: discards pending input, sends the whole
  /// request, then reads (through Read) until replyLen bytes or an ETX byte
  /// arrived or replyTimeout() passed. 0 when at least one byte came (a short or
  /// garbled reply is the caller's to judge); kErrTimeout when nothing came;
  /// kErrWrite, kErrRead or kErrNotOpen otherwise.
  long CommandSend(const std::uint8_t* request, std::size_t requestLen, std::uint8_t* reply,
                   std::size_t replyLen);
  /// Discards pending input.
  void clear();

  /**
   * Asks the relay with the given MAC ("aa-bb-cc-dd-ee-ff") to take a new IPv4
   * address. Returns 1 when the relay confirmed within 1000 ms, else 0; invalid
   * address or MAC text returns 0 without sending.
   *
   * The exchange is ours, over UDP from an ephemeral local port to the search
   * target (setSearchTarget, broadcast allowed):
   *   request, 14 bytes: 00 00 00 F8, the 6 MAC bytes, the 4 address bytes
   *                      (both most significant byte first);
   *   answer, to the sender: at least 30 bytes, byte 3 F9 and bytes 24-29 the
   *                      relay's MAC. Other datagrams are ignored.
   */
  int setIPAddress(const std::string& newIp, const std::string& mac);

  /// Reads what arrives within timeoutMs, up to len bytes, returning at the first
  /// chunk. 0 on success (got may be 0 on a time-out); kErrRead when the read
  /// failed or the peer closed; kErrNotOpen without a port.
  virtual long Read(std::uint8_t* buffer, std::size_t len, std::size_t& got, void* overlapped,
                    unsigned timeoutMs);

  // Settings
  /// The relay's address for a TCP/IP open; only the IPv4 address is used, the
  /// service port is tcpPort() (a found relay's address carries its search port).
  void setPeerAddress(const sockaddr_in& peer) noexcept { m_peer = peer; }
  const sockaddr_in& peerAddress() const noexcept { return m_peer; }
  /// TCP port of the relay's protocol service (default kDefaultTcpPort).
  void setTcpPort(std::uint16_t port) noexcept { m_nTcpPort = port; }
  std::uint16_t tcpPort() const noexcept { return m_nTcpPort; }
  /// Time-out of a TCP/IP connect, in milliseconds (default 3000).
  void setConnectTimeout(unsigned ms) noexcept { m_nConnectTimeoutMs = ms; }
  unsigned connectTimeout() const noexcept { return m_nConnectTimeoutMs; }
  /// Time-out of one reply (and of sending the request), in milliseconds
  /// (default 1000).
  void setReplyTimeout(unsigned ms) noexcept { m_nReplyTimeoutMs = ms; }
  unsigned replyTimeout() const noexcept { return m_nReplyTimeoutMs; }
  /// Where setIPAddress sends (255.255.255.255:30718 in the application).
  void setSearchTarget(const std::string& address, std::uint16_t port);

  /// The port mutex: every exchange with a relay is made under it. Recursive, so
  /// nested exchanges inside one transaction keep the hold.
  std::recursive_timed_mutex& portMutex() const noexcept { return *m_pMutex; }

  /// The descriptor of the open port, -1 when closed (for purging input).
  int nativeHandle() const noexcept;

protected:
  struct Connection;

private:
  long writeAll(const std::uint8_t* data, std::size_t len);

  std::shared_ptr<Connection> m_pConnection;
  std::shared_ptr<std::recursive_timed_mutex> m_pMutex;
  sockaddr_in m_peer{};
  std::uint16_t m_nTcpPort = kDefaultTcpPort;
  unsigned m_nConnectTimeoutMs = 3000;
  unsigned m_nReplyTimeoutMs = 1000;
  std::string m_strSearchAddress = "255.255.255.255";
  std::uint16_t m_nSearchPort = 30718;
};

}  // namespace qm

#endif
