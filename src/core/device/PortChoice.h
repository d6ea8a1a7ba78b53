#ifndef QM_CORE_DEVICE_PORTCHOICE_H
#define QM_CORE_DEVICE_PORTCHOICE_H

#include <core/device/CCommPort.h>

#include <optional>
#include <string>

namespace qm {

/// What the communication-port dialog leaves for Link.
struct PortChoice {
  bool opened = false;  ///< the dialog opened theCommPort
  bool tcp = false;     ///< through its "TCPIP" entry
  std::string device;   ///< the serial device it opened (empty for TCP/IP)
  std::string mac;      ///< the relay chosen from the LAN list (TCP/IP), when known
  int stationSearch = 0;
  int lowest = 0;
  int highest = 99;
  /// Where the dialog's LAN search found it: a re-link searches there too.
  std::optional<SearchTarget> search;
};

}  // namespace qm

#endif
