#ifndef QM_CORE_DEVICE_DEVICEREPLIES_H
#define QM_CORE_DEVICE_DEVICEREPLIES_H

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qm {

class CProgramBase;

/// What the status query "MR" reports, by byte position of its reply.
struct ModuleStatus {
  bool running = false;   ///< byte 7 is '1'
  bool osv = false;       ///< byte 4 is '2'
  bool password = false;  ///< byte 12 is '1'
  int major = -1;         ///< byte 8 as a decimal digit; -1 when it is none
  int minor = -1;         ///< byte 9 likewise
  int code = 0;           ///< bytes 10 and 11 as hex digits, another character counting 0

  bool HasVersion() const noexcept { return major >= 0 && minor >= 0; }
  /// A QM3 relay: the model code's bit 7.
  bool IsQm3() const noexcept { return code >= 0x80; }
  /// Run state, variant word and (when the digits are digits) the two-digit
  /// version text and number into the program; a finer text of the same
  /// version (the "SRV" one) is kept.
  void ApplyTo(CProgramBase& program) const;
};

/// What the "SRU" reply tells of the relay's LCD: its language (hex pair at
/// byte 8), character variant (10) and state-memory selection (14). Read
/// and Monitor of both program kinds take all three, so that the next Write
/// sends back what the relay holds.
struct LcdSettings {
  int language = -1;  ///< -1 when the pair is not two hex digits
  int variant = -1;   ///< likewise
  int keepCode = -1;  ///< likewise
  /// Into the program, a value that is none keeping the program's; the LCD
  /// glyph map follows the variant.
  void ApplyTo(CProgramBase& program) const;
};

/**
 * @brief The decoders of the relay's replies that both program frames read:
 *        status, version digits, station, SD progress and network
 *        addresses. A character meant as a digit counts only when it is one;
 *        nothing is read past the reply.
 */
namespace DeviceReplies {

/// Message 62627 (a QM3 program, a QM2 relay) or 62628 (the reverse) when
/// the relay's generation is not the program's; 0 when it is.
int GenerationMismatchText(bool qm3Program, int code) noexcept;
ModuleStatus Status(std::span<const std::uint8_t> reply) noexcept;
/// The text of the "SRV" digits at 8, 9 and 10: "3.15", "1.2B"; none unless
/// 8 and 9 are decimal digits and 10 is a digit or a letter 'A'..'F'.
std::optional<std::string> VersionText(std::span<const std::uint8_t> reply);
/// The "SRV" version number (VersionFromDigits); none where the text is none.
std::optional<float> Version(std::span<const std::uint8_t> reply) noexcept;
/// The LCD settings of an "SRU" reply.
LcdSettings Lcd(std::span<const std::uint8_t> reply) noexcept;
/// The station of an "IR" reply (bytes 7 and 8, two decimal digits).
std::optional<int> Station(std::span<const std::uint8_t> reply) noexcept;
/// The SD progress of an "SDA" reply: three hex digits at 8..10 weighted
/// 100, 10, 1.
std::optional<int> SdStatus(std::span<const std::uint8_t> reply) noexcept;
/// Byte i of the "SRI" reply's sixteen hex pairs from byte 8; none when a
/// pair is not two hex digits.
std::optional<int> AddressByte(std::span<const std::uint8_t> reply, int i) noexcept;

/// The six settings of an "SR" reply, one hex digit each at bytes 7 to 12, as
/// "SW" writes them (LCD language, program kind, markers kept, remote I/O,
/// backlight, counters kept): an LCD language of 10 or more is a letter. None
/// when a character is not an upper-case hex digit.
std::optional<std::array<int, 6>> SwSettings(std::span<const std::uint8_t> reply) noexcept;

/// The system settings of the relay's settings replies into the program; a
/// setting whose character is no digit keeps its value. "SR": markers kept,
/// remote I/O, backlight, counters kept (bytes 9 to 12).
void ApplySystemSettings(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;
/// "SRM": RS-485 mode, baud, watchdog, scan time (two digits), signed
/// registers (bytes 8 to 10, 12 to 14). The contact layout (byte 11) is left
/// out: a ladder grid converts to it (LadderDeviceCommands::TakeContactLayout).
void ApplyModuleSettings(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;
/// The contact layout of an "SRM" reply (byte 11): true for 5 contacts ('1'),
/// false for 3 ('0'); none for another character.
std::optional<bool> ContactLayout(std::span<const std::uint8_t> reply) noexcept;
/// ApplyModuleSettings and the contact layout into the flag, for an FBD
/// program, to which the layout is only a setting it keeps for the relay.
void ApplyModuleSettingsAndLayout(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;
/// "SRN": the user's summer-time rule (bytes 25 to 32).
void ApplyUserDstRule(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;
/// "SRR": the clock zone's sign, hours and switch (bytes 8 to 11).
void ApplyClockZone(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;
/// "XR": the expansion count and the alarm and Z flags (bytes 7 and 8).
void ApplyExpansionSettings(std::span<const std::uint8_t> reply, CProgramBase& program) noexcept;

}  // namespace DeviceReplies

}  // namespace qm

#endif
