#ifndef QM_CORE_DEVICE_LADDERFRAMELINK_H
#define QM_CORE_DEVICE_LADDERFRAMELINK_H

#include <core/device/CDeviceProtocol.h>
#include <core/device/RelayPasswordGate.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace qm {

class CProgramBase;
class DeviceCommandHost;
class TimerHost;

/**
 * A program read runs on the transfer worker, its frames one after another:
 * a one-shot tick whose exchange must follow the read (the relay's RUN) is
 * armed again while the read runs. True when it was, and the tick waits.
 */
bool WaitForReadEnd(const CProgramBase& program, TimerHost& timers, int timerId, int periodMs);

/**
 * @brief The single exchanges of a program frame's commands (ladder and
 *        FBD alike): one request through the frame's protocol object on
 *        behalf of a program (the link program is set to it first), the reply
 *        kept for reading at its fixed positions, and the password check
 *        before a protected command.
 */
class LadderFrameLink final {
public:
  using Builder = std::function<void(const CDeviceProtocol&, std::uint8_t*)>;

  LadderFrameLink(CDeviceProtocol& protocol, DeviceCommandHost& host) noexcept
      : m_protocol(protocol), m_host(host) {}

  /// Builds the request with a protocol builder and sends it; true for a
  /// good reply.
  bool Send(CProgramBase& program, int index, const Builder& build);
  /// Sends letters and data with the frame's station, sealed with the
  /// request length of the index.
  bool SendText(CProgramBase& program, int index, std::string_view text);
  /// The transaction's result of the last exchange.
  int LastResult() const noexcept { return m_nResult; }

  /// Reply byte k of the last exchange (0 past the buffer).
  char At(std::size_t k) const noexcept { return k < m_reply.size() ? static_cast<char>(m_reply[k]) : '\0'; }
  /// The decimal digit at k; -1 when the character there is none, so that
  /// a garbled reply never counts as a value.
  int Digit(std::size_t k) const noexcept { return At(k) >= '0' && At(k) <= '9' ? At(k) - '0' : -1; }
  /// Two hex digits at k, a character that is no hex digit counting 0.
  int HexPair(std::size_t k) const noexcept;
  /// The whole reply buffer of the last exchange.
  std::span<const std::uint8_t> Reply() const noexcept { return m_reply; }
  bool IsErrorReply() const noexcept { return m_reply[0] == kStx && m_reply[1] == '%'; }

  /**
   * Opens a relay that holds a password (RelayPasswordGate), asking in write
   * or read mode. False when an exchange failed, the dialog was cancelled or
   * the relay refused the typed password (which shows "Wrong password").
   */
  bool OpenPassword(CProgramBase& program, bool writeMode, TypedPassword use);

private:
  int Exchange(CProgramBase& program, std::span<const std::uint8_t> frame, int index);

  CDeviceProtocol& m_protocol;
  DeviceCommandHost& m_host;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
  int m_nResult = 0;
  RelayPasswordGate m_passwordGate;
};

}  // namespace qm

#endif
