#ifndef QM_CORE_PANEL_LADDER_PANELRELAYSETTINGS_H
#define QM_CORE_PANEL_LADDER_PANELRELAYSETTINGS_H

#include <cstdint>
#include <optional>
#include <span>

namespace qm {

class CLADProgram;
class DeviceJob;
class SettingsExchange;

/**
 * @brief The settings the simulated panel exchanges with a linked relay: the
 *        system settings read when their screen opens, the one field written
 *        back per confirm, and the eight analog settings records.
 *
 * Every exchange goes through the caller's SettingsExchange (its station);
 * reply bytes are read through its bounded ReplyByte, so a short or garbled
 * reply gives zeros, never bytes beyond the reply.
 */
namespace PanelRelaySettings {

/// "IR", "SR", "SRM", "XR", "SRU" in this order; a read stores only when its
/// exchange succeeded, and the next read is still made. Returns the contact
/// layout "SRM" reported (true: 5 contacts), which the grid is converted to
/// once the reads have ended; none when it did not answer with one.
std::optional<bool> ReadSystemSettings(SettingsExchange& exchange, CLADProgram& program);

/// The relay's own values a confirm fills the rest of its frame with.
struct FreshValues {
  int s[6] = {};   ///< "SR" digits
  int x1 = 0;      ///< "XR" expansion count
  int m[6] = {};   ///< "SRM": mode, baud, watchdog, contacts, scan time, sign
  int u[3] = {};   ///< "SRU": language, variant, panel option
};

/// The five reads again and then one write of the field confirmed on a page
/// at a cell; the field goes with the program's new value, every other digit
/// with the relay's. A failed read sends no write (a frame of zeros would
/// overwrite the relay's settings): false, and the exchange's report names
/// the read. The station confirm moves the exchange to the new station.
bool WriteSystemSetting(SettingsExchange& exchange, CLADProgram& program, int page, int cursorCell);

/// "AR" for channels 1..8 into the analog settings table, the job's progress
/// at each channel; false at the first failed channel (those before stay).
bool ReadAnalogSettings(SettingsExchange& exchange, CLADProgram& program, DeviceJob& job);

/// One system-settings read reply (command index of "IR", "SR", "SRM",
/// "XR" or "SRU") into the program, the contact layout left out; another
/// index stores nothing.
void StoreSystemReply(int index, std::span<const std::uint8_t> reply, CLADProgram& program);

/// An "AR" reply (gain digits from byte 7, sign at 10, offset digits at 11)
/// into a record of the analog settings table; its number byte stays.
void StoreAnalogReply(std::span<const std::uint8_t> reply, std::span<std::uint8_t> record) noexcept;

}  // namespace PanelRelaySettings

}  // namespace qm

#endif
