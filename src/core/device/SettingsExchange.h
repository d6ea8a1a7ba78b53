#ifndef QM_CORE_DEVICE_SETTINGSEXCHANGE_H
#define QM_CORE_DEVICE_SETTINGSEXCHANGE_H

#include <core/device/CDeviceProtocol.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CProgramBase;

/// What a run of settings frames did: every frame succeeded, or the step that
/// failed (the frames before it have reached the relay).
struct WriteReport {
  static constexpr const char* kWriteOk = "Write OK!";

  bool bOk = true;
  std::string strFailedStep;

  /// "Write OK!", or "Write failed: <step>!" naming the frame that failed.
  std::string Text() const;
};

/**
 * @brief Sends the settings frames of one program's relay: a protocol object
 *        addressed to the station being edited, the program made the link
 *        program before each exchange, one reply buffer and the report of the
 *        run.
 *
 * The station is the program's unless set otherwise, never a fixed 1. The
 * first failed Send ends the run in the report; later sends still go out only
 * if the caller makes them.
 */
class SettingsExchange final {
public:
  /// A frame buffer large enough for every settings request.
  using Frame = std::array<std::uint8_t, 48>;

  SettingsExchange(CProgramBase& program, int station);
  /// Addressed to the relay the program talks to (CProgramBase::FrameStation).
  explicit SettingsExchange(CProgramBase& program);

  CDeviceProtocol& Protocol() noexcept { return m_protocol; }
  CProgramBase& Program() noexcept { return m_program; }
  void SetStation(int station) noexcept { m_protocol.m_nStation = station; }
  int Station() const noexcept { return m_protocol.m_nStation; }

  /// Builds a frame of letters and data characters to the exchange's station,
  /// sealed with the request length of the index (data beyond it is cut).
  void BuildFrame(Frame& frame, std::string_view lettersAndData, int index) const noexcept;
  /// One exchange of a sealed frame; false (and the step noted as failed,
  /// unless an earlier one failed already) when the transaction failed.
  bool Send(std::string_view step, std::span<const std::uint8_t> frame, int index);
  /// The reply of the last exchange.
  std::span<const std::uint8_t> Reply() const noexcept { return m_reply; }
  /// A reply byte; 0 outside the buffer.
  std::uint8_t ReplyByte(std::size_t pos) const noexcept;
  /// A reply digit (character minus '0'), as the relay's settings replies carry them.
  int ReplyDigit(std::size_t pos) const noexcept { return ReplyByte(pos) - '0'; }
  /// Two reply digits as a decimal number.
  int ReplyNumber(std::size_t pos) const noexcept {
    return ReplyDigit(pos) * 10 + ReplyDigit(pos + 1);
  }

  const WriteReport& Report() const noexcept { return m_report; }

private:
  CProgramBase& m_program;
  CDeviceProtocol m_protocol;
  std::array<std::uint8_t, CDeviceProtocol::kReplyBufferSize> m_reply{};
  WriteReport m_report;
};

}  // namespace qm

#endif
