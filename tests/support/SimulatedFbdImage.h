#ifndef QM_TESTS_SUPPORT_SIMULATEDFBDIMAGE_H
#define QM_TESTS_SUPPORT_SIMULATEDFBDIMAGE_H

#include "RelayAddressBlock.h"
#include "SimulatedRelay.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qm::tests {

/**
 * @brief The FBD program image of a simulated relay: block records by place,
 *        the operand-block tables, registers, network tables, settings, glyphs
 *        and analog settings, as the download writes them and the upload reads.
 *
 * A read answers the stored write frame's data at the same positions with
 * the read letters, except where the relay translates: the block map is
 * derived from the stored records, an empty place answers "00" as its type
 * code, an analog channel's reply has no channel digit, and a network entry's
 * one-letter operand ("I030") comes back right-aligned (" I03"). "CL" clears
 * records and tables; settings stay. The module settings frames ("SW",
 * "SWM", "SWN", "SWR", "SWU", "XW") are kept by key; a plain "SW" sets the
 * relay's edit mode from its program kind, and the settings reads ("SR",
 * "SRM", "SRN", "SRR", "XR") answer what they carried.
 *
 * It also plays a running relay in FBD edit mode for the monitor: block
 * outputs ("CRB", live values "B001".."B260"), LG and MV states ("LG01",
 * "MV01"), the PWM channels ("P01:step", "P01:period", "P01:width") and the
 * value tables of up to fifteen entries ("PI01", "AR10", "NQ0B", "AT02"); an
 * entry never written answers blank. The relay's own "SR" gives way to one
 * that reports FBD edit mode while the image lives.
 *
 * Answer() serves a command without the relay (bytes 5..n-4 in and out), so a
 * test can check a group's round trip directly.
 */
class SimulatedFbdImage final {
public:
  explicit SimulatedFbdImage(SimulatedRelay& relay);
  SimulatedFbdImage(const SimulatedFbdImage&) = delete;
  SimulatedFbdImage& operator=(const SimulatedFbdImage&) = delete;
  /// Takes its handlers off the relay.
  ~SimulatedFbdImage();

  /// The answer to a command (letters and data).
  RelayAnswer Answer(const std::string& command);
  /// The stored write frame of a key ("B012", "Q01", "HWDRD0", "SWA", "UW05" ...).
  std::optional<std::string> Stored(const std::string& key) const;
  /// One local network address as the relay holds it from the last "SWI"
  /// (dotted); empty when none was written.
  std::string LocalAddress(RelayAddress which) const { return RelayAddressText(Stored("SWI").value_or(""), which); }
  /// Program frames stored since the last "CL".
  int StoredCount() const;
  /// What a Write leaves on the relay that a Read takes back, by key: the
  /// program frames since the last "CL", the network and mail settings
  /// ("SWB", "SWA", "SWI", "SWH") and the module settings.
  std::map<std::string, std::string> Held() const;

  /// The key of a write or read command.
  static std::string KeyOf(const std::string& command);

private:
  RelayAnswer Write(const std::string& command);
  RelayAnswer Read(const std::string& command);
  std::string BlockMap() const;
  /// The last write of a module settings group; empty when none came.
  std::string HeldSetting(const std::string& key) const;
  void InstallMonitorCommands();

  SimulatedRelay& m_relay;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_written;   ///< records and tables since "CL"
  std::map<std::string, std::string> m_settings;  ///< network and mail settings
};

}  // namespace qm::tests

#endif
