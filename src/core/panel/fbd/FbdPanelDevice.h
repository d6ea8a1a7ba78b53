#ifndef QM_CORE_PANEL_FBD_FBDPANELDEVICE_H
#define QM_CORE_PANEL_FBD_FBDPANELDEVICE_H

#include <core/device/SettingsExchange.h>

#include <cstdint>
#include <optional>
#include <span>

namespace qm {

class CFBDProgram;

/**
 * @brief The FBD panel's runs of settings frames with a linked relay: the
 *        system settings read when item 8 opens and the one write of a
 *        committed system page, the analog gains and offsets read when item
 *        10 opens and written after its commit.
 *
 * Each run is a plain sequence on one SettingsExchange (addressed to the
 * relay's link station), so that a device job can carry it off the user
 * interface thread; the report names the first frame that failed. Reads keep
 * the members of a frame that failed and go on; a write never goes out after
 * a failed fresh read, so no setting is overwritten with guessed values.
 */
namespace FbdPanelDevice {

/// IR, SR, SRM, XR and SR "U" into the program's station and settings.
WriteReport ReadSystemSettings(SettingsExchange& exchange);
/// Fresh SR, XR, SRM and SR "U" reads, then the one write that the system
/// page and the cursor cell choose (IW, SW, XW, SW "U" or SWM). After an
/// answered IW the link addresses the new station.
WriteReport WriteSystemSetting(SettingsExchange& exchange, int page, int cursor);
/// AR for channels 1..8; a channel whose read failed keeps its values.
WriteReport ReadAnalogSettings(SettingsExchange& exchange, CFBDProgram& program);
/// AW for channels 1..8; the first failure ends the run (its step names the channel).
WriteReport WriteAnalogSettings(SettingsExchange& exchange, CFBDProgram& program);

// Reply readers (bounded by the reply; a character that is no digit makes no value)
/// An "AR" reply into channel 1..8's gain, offset and sign; false, nothing
/// changed, for another channel or a reply whose digits are none.
bool ApplyAnalogReply(std::span<const std::uint8_t> reply, CFBDProgram& program, int channel) noexcept;
/// The state memory of an SR "U" reply: its fourth field (bytes 14 and 15),
/// 0..255, the field the "SW" + 'U' write fills; none when the pair is no hex.
std::optional<int> StateMemoryOf(std::span<const std::uint8_t> reply) noexcept;

}  // namespace FbdPanelDevice

}  // namespace qm

#endif
