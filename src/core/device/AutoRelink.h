#ifndef QM_CORE_DEVICE_AUTORELINK_H
#define QM_CORE_DEVICE_AUTORELINK_H

#include <core/device/PortChoice.h>
#include <core/device/RelinkSearch.h>

#include <memory>
#include <optional>
#include <string>

namespace qm {

class CCommPort;
class CProgramBase;

/**
 * @brief The automatic re-link of a program frame, alike for ladder and FBD:
 *        it has each program remember the relay its own link went to and,
 *        tick by tick, reopens that program's port to that relay only, over
 *        the transport it was linked by (a LAN search for the same MAC, else
 *        the same address, for TCP/IP; the same device for a serial link).
 *        Stations shown one after another in the frame keep their own relays.
 */
class AutoRelink final {
public:
  /// What one tick did.
  enum class Step { kWaiting, kReopened };

  AutoRelink() = default;
  AutoRelink(const AutoRelink&) = delete;
  AutoRelink& operator=(const AutoRelink&) = delete;
  /// Waits for a running search (one listening window).
  ~AutoRelink();

  /// Where the LAN search sends when the link's port dialog named no place
  /// (tests: 127.0.0.1 only).
  void SetTarget(SearchTarget target) { m_target = std::move(target); }
  /// The relay the program's successful link went to, with the port it was
  /// made over; the search goes where the port dialog's search found it.
  static void Remember(CProgramBase& program, const PortChoice& choice, const CCommPort& port);
  bool IsSearching() const noexcept { return m_pSearch != nullptr; }

  /// Starts or checks a search for the program's relay, or reopens its serial
  /// device; kReopened when the program's own port, as theCommPort, is open
  /// and set up onto that relay.
  Step Tick(const CProgramBase& program);
  /// Forgets a running search (the frame left the re-link mode).
  void Cancel();

  /// The dotted address of a TCP/IP port's peer; empty when it has none.
  static std::string PeerIp(const CCommPort& port);

private:
  /// None until the caller names one: a re-link never searches a
  /// network nobody chose.
  std::optional<SearchTarget> m_target;
  std::unique_ptr<RelinkSearch> m_pSearch;
};

}  // namespace qm

#endif
