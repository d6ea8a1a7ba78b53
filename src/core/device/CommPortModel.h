#ifndef QM_CORE_DEVICE_COMMPORTMODEL_H
#define QM_CORE_DEVICE_COMMPORTMODEL_H

#include <core/device/CCommPort.h>
#include <core/device/CommSettingsFile.h>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CProgramBase;

/**
 * @brief The logic of the communication-port dialog: the port list (serial
 *        ports, then one "TCPIP:" entry per network adapter), the relays a LAN
 *        search found, the link mode and station range, Connect, Disconnect and
 *        the IP assignment, and the settings file that remembers the choice.
 *
 * It works on the program-wide port theCommPort. Serial port names and adapter
 * entries come from the caller as plain lists; the search target, the relay's
 * TCP port and the scan timing come from the settings file. The LAN search and
 * the IP assignment block: the dialog runs them as device jobs.
 */
class CommPortModel final {
public:
  /// How Connect ended.
  enum class ConnectResult {
    kConnected,   ///< the port is open; the caller links
    kNoUnit,      ///< TCP/IP without a found relay: "No unit!Refresh!", the dialog stays
    kPortBusy,    ///< the port is open elsewhere: message 61588, the dialog closes
    kOpenFailed,  ///< any other open failure: reported, the dialog closes
  };

  static constexpr const char* kTcpPrefix = "TCPIP";
  static constexpr const char* kNoUnitText = "No unit!Refresh!";
  static constexpr int kPortOpenedText = 61588;
  static constexpr int kSearchingText = 61753;
  static constexpr const char* kOpenFailedText = "Can't open the port!";
  static constexpr const char* kAssignFailedText = "set IP address failed!";

  CommPortModel() = default;

  // Port list
  /// Serial port names without repeats, ordered by the number that ends them
  /// within the same leading text (ttyS1, ttyS2, ttyS10, ttyUSB0).
  static std::vector<std::string> OrderSerialPorts(std::vector<std::string> names);
  /// "TCPIP:<address>(<interface>)" for every IPv4 address of the PC's adapters.
  static std::vector<std::string> ListAdapters();
  static bool IsTcpEntry(std::string_view entry) noexcept;
  /// The address between "TCPIP:" and "(" of an adapter entry; "0.0.0.0" for
  /// any other entry.
  static std::string AdapterAddress(std::string_view entry);
  /// Fills the port list and reads the settings file. Returns the index of the
  /// entry equal to the remembered one, or -1 (then m_nPortIndex stays the
  /// selection when the list is long enough, else 0).
  int FillPortList(const std::vector<std::string>& serialNames,
                   const std::vector<std::string>& adapterEntries);
  const std::vector<std::string>& Ports() const noexcept { return m_ports; }
  /// The entry at an index; empty outside the list.
  std::string PortAt(int index) const;

  // LAN search (blocking)
  /// Searches through the adapter of the entry, and once more through any
  /// adapter when nothing answered; gives the found relays their labels.
  /// Returns the number found, or -1.
  int SearchDevices(int portIndex);
  /// The device list text of a found relay: its MAC.
  std::string DeviceText(int index) const;
  /// "<ip>(<label>)" of a found relay; empty outside the list.
  std::string DeviceTip(int index) const;
  /// The found relay whose MAC (any case) is the given one; -1 when none.
  int FindDevice(std::string_view mac) const noexcept;

  // Mode and station range
  /// The highest station a scan reaches.
  static constexpr int kMaxScanId = 99;
  /// Takes a typed first ID: 100 or more keeps the previous value, a negative
  /// one gives 0. Returns the value kept.
  int SetFirstId(int typed) noexcept;
  /// As SetFirstId, but a negative value gives 99.
  int SetLastId(int typed) noexcept;

  // Buttons
  /// Opens theCommPort on the entry (and, for TCP/IP, the found relay at
  /// deviceIndex) and remembers the choice on success.
  ConnectResult Connect(int portIndex, int deviceIndex);
  /// Closes a linked program's port; true when the program went offline.
  bool Disconnect();
  /// Asks the relay with the MAC to take the address, then searches again
  /// (after settleMs) through the entry's adapter. Returns the index of the
  /// relay to select (0 when the assigned one is not listed, -1 when none was
  /// found), or -2 when the relay did not confirm the address.
  int AssignIp(int portIndex, const std::string& ip, const std::string& mac, int settleMs = 1000);

  // Settings
  const CommSettings& Settings() const noexcept { return m_settings; }
  CommSettings& Settings() noexcept { return m_settings; }
  /// Applies the settings' search target to theCommPort's IP assignment.
  void ApplySearchTarget() const;

  // Inputs (set by the caller before the dialog opens)
  /// The program the dialog links: its link state, and its own port as
  /// theCommPort. The search, Connect and Disconnect close and reopen that
  /// port only: another station's link, on a port of its own, stays.
  void ServeProgram(const CProgramBase& program);
  int m_bProgramLinked = 0;
  int m_bProgramLinkedTcp = 0;

  // State and outputs
  int m_nMode = 0;  ///< 0 link one station, 1 scan a range
  int m_nFirstId = 0;
  int m_nLastId = 99;
  int m_nPortKind = -1;  ///< 0 serial, 1 TCP/IP
  int m_nPortIndex = 0;
  int m_bConnected = 0;
  std::string m_strLastDevice;
  std::vector<FoundDevice> m_found;
  /// How the last search ended; the window tells a failed send ("communicate failed!").
  SearchStatus m_lastSearch = SearchStatus::kCompleted;

private:
  /// The found relays' labels from the settings.
  void ApplyLabels();
  /// Writes the chosen entry, the device text and the relays (found ones
  /// first, then the others the file knew).
  bool SaveSettings(const std::string& entry, const std::string& deviceText);

  std::vector<std::string> m_ports;
  CommSettings m_settings;
  /// The port linked last when the dialog opened for a program: a station on
  /// the same serial line shares it, as the stations of one line are told
  /// apart by their numbers.
  CCommPort m_lineInUse;
};

}  // namespace qm

#endif
