#ifndef QM_CORE_DEVICE_LOSTRELAY_H
#define QM_CORE_DEVICE_LOSTRELAY_H

#include <core/device/CCommPort.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

/// The relay a link was made to, so that an automatic re-link goes back to
/// that relay over the same transport and to no other. Each program keeps
/// the one its own link went to.
struct LostRelay {
  bool tcp = false;
  std::string device;  ///< the serial device (serial links)
  std::string mac;     ///< "aa-bb-cc-dd-ee-ff" when the link knew it (TCP/IP)
  std::string ip;      ///< the peer's dotted address (TCP/IP)
  std::uint16_t tcpPort = 0;  ///< the relay's service port (TCP/IP)
  /// Where the port dialog's LAN search found it: a re-link searches there too.
  std::optional<SearchTarget> search{};
};

}  // namespace qm

#endif
