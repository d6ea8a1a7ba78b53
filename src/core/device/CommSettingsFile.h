#ifndef QM_CORE_DEVICE_COMMSETTINGSFILE_H
#define QM_CORE_DEVICE_COMMSETTINGSFILE_H

#include <core/device/CCommPort.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

/// A relay label remembered by MAC.
struct RelayLabel {
  std::string strMac;
  std::string strName;

  bool operator==(const RelayLabel&) const = default;
};

/// Timing of the station scan; tests shorten it.
struct ScanTiming {
  int nFirstDelayMs = 300;   ///< before the first probe
  int nProbeGapMs = 80;      ///< between two probes
  int nReplyTimeoutMs = 1000;  ///< a silent station's wait
};

/// Everything the communication settings file holds.
struct CommSettings {
  std::string strPortEntry;   ///< the chosen port list entry, as shown
  std::string strLastDevice;  ///< the device list text at the last TCP/IP connect
  std::vector<RelayLabel> relays;
  std::uint16_t nTcpPort = CSerial::kDefaultTcpPort;
  SearchTarget search;  ///< where the LAN search and the IP assignment send
  ScanTiming scan;
};

/**
 * @brief The communication settings file "zprcomfile.ini": the last port, the
 *        relays of the last LAN search with their labels, the relay's TCP port,
 *        the search target and the scan timing.
 *
 * It is an INI file read through ProfileFile: [Port] Entry, Device; [Relays]
 * Count, Mac<n>, Name<n>; [Link] TcpPort; [Search] Address, Port, LocalPort,
 * WindowPolls; [Scan] FirstDelayMs, ProbeGapMs, ReplyTimeoutMs. Missing or bad
 * values take their defaults (a port number outside 1..65535, a negative time).
 * The file is looked for in the program folder first (a portable install) and
 * then in the user's own folder ($XDG_CONFIG_HOME/qmstudio, else
 * ~/.config/qmstudio, made with mode 0700), never in a folder that other
 * accounts can write; it is written where it was found, else in the program
 * folder when that can be written, else in the user's folder, as a file of
 * mode 0600. Keys this class does not know stay in the file.
 */
class CommSettingsFile final {
public:
  static constexpr const char* kFileName = "zprcomfile.ini";
  /// Relays remembered at most (found ones first).
  static constexpr std::size_t kMaxRelays = 256;

  CommSettingsFile() = delete;

  /// The file in the program folder when it exists there, else the one in the
  /// user's folder; empty when neither exists.
  static std::string ExistingPath();
  /// Where a write goes.
  static std::string WritePath();
  static std::string ProgramFolderPath();
  /// The file in the user's own settings folder; empty when no home folder is known.
  static std::string UserFolderPath();

  static CommSettings Load();
  static CommSettings LoadFrom(const std::string& path);
  /// False when neither folder could be written.
  static bool Save(const CommSettings& settings);
  static bool SaveTo(const CommSettings& settings, const std::string& path);
};

}  // namespace qm

#endif
