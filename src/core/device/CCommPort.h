#ifndef QM_CORE_DEVICE_CCOMMPORT_H
#define QM_CORE_DEVICE_CCOMMPORT_H

#include <core/platform/CSerial.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <netinet/in.h>

namespace qm {

/// One relay found by the LAN search.
struct FoundDevice {
  std::string strMac;   ///< "aa-bb-cc-dd-ee-ff", lower-case hex
  std::string strIp;    ///< sender's IPv4 address, dotted
  std::string strName;  ///< user label remembered per MAC; empty when found
  sockaddr_in addr{};   ///< sender's address, becomes the port's peer on connect
};

/// Where a LAN search sends its request, which local port it listens on, and how
/// long it listens.
struct SearchTarget {
  std::string broadcast = "255.255.255.255";
  std::uint16_t port = 30718;       ///< the relays' search port
  std::uint16_t localPort = 30718;  ///< 0 = any free port
  /// Polls of one listening window (2 ms wait and 20 ms pause each when nothing
  /// came): the search ends after a window without a reply.
  unsigned windowPolls = 50;
  /// The search also ends once this many replies came, so a chatty network
  /// cannot keep it going for ever.
  std::size_t maxDevices = 256;
};

/// How a LAN search ended. Only kSendFailed is shown to the user ("communicate
/// failed!"); the others just mean an empty list.
enum class SearchStatus {
  kCompleted,     ///< listened until a window passed without a reply
  kSocketFailed,  ///< no UDP socket or no broadcast permission
  kBindFailed,    ///< the local adapter address could not be bound
  kSendFailed,    ///< the request could not be sent
};

/**
 * @brief The system's port object: the transport plus the LAN device search.
 *
 * There is one program-wide instance, theCommPort; every program and protocol
 * object holds a copy, refreshed from the link program before each transaction.
 */
class CCommPort : public CSerial {
public:
  /// Largest read passed on to the transport.
  static constexpr std::size_t kMaxRead = 160;

  CCommPort() = default;
  CCommPort(const CCommPort& other) = default;
  CCommPort& operator=(const CCommPort& other) = default;
  ~CCommPort() override = default;

  /// Limits reads: a request for more than kMaxRead bytes purges the receive
  /// buffer and reads nothing (0, got 0).
  long Read(std::uint8_t* buffer, std::size_t len, std::size_t& got, void* overlapped,
            unsigned timeoutMs) override;

  /**
   * Sends a search request (00 00 00 F6) to the target and collects the relays
   * that answer (byte 3 F7, MAC at bytes 24-29), in order of arrival, never
   * de-duplicated. The first element of the list passed in names the local
   * adapter address to bind to (any address when the list is empty or that text
   * is empty). Lasts until a listening window passes without a reply. The list
   * is empty unless the status is kCompleted. Does not take the port mutex.
   */
  SearchStatus DeviceSearch(std::vector<FoundDevice>& list, const SearchTarget& target = {});

  std::string m_strLocalIp;  ///< adapter address of the last TCP/IP connect
  int m_bDevicesFound = 0;   ///< set by the re-link search when it found a relay
};

/// The one program-wide port, opened by the communication-port dialog.
extern CCommPort theCommPort;

}  // namespace qm

#endif
