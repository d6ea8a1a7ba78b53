/*
 * Lists the serial ports and network adapters, searches for relays, and opens the shared
 * theCommPort on the chosen entry. FillPortList comes first: it builds the list that port indexes
 * refer to and loads the settings that searching, connecting and saving use. SearchDevices fills
 * m_found, from which a TCP Connect takes its peer, so a TCP connection needs a search before it.
 * A successful Connect writes the chosen entry and the known relay names back to the settings
 * file.
 */
#include "CommPortModel.h"

#include <core/model/CProgramBase.h>

#include <core/platform/UdpSocket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>
#include <tuple>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace qm {

namespace {

constexpr unsigned kBaud = 19200;
constexpr unsigned kQueue = 2048;
constexpr int kMaxStationId = CommPortModel::kMaxScanId;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

/// A port name split into its leading text and the number that ends it (-1
/// when it ends in no digit).
std::tuple<std::string, long, std::string> SortKey(const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  long number = -1;
  // Nine digits at most, so the number fits a long of 32 bits; a longer run of digits keeps -1 and
  // is ordered by its text.
  if (digits < name.size() && name.size() - digits <= 9) {
    std::from_chars(name.data() + digits, name.data() + name.size(), number);
  }
  return {name.substr(0, digits), number, name};
}

// Ignores letter case only; separators must match. The casts matter because tolower is undefined
// for negative char values.
bool SameMac(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<std::string> CommPortModel::OrderSerialPorts(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
  // unique removes neighbours only, so this relies on the sort above, which places identical names
  // side by side.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> CommPortModel::ListAdapters() {
  std::vector<std::string> entries;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, so the caller then offers serial ports alone.
  if (getifaddrs(&list) != 0) return entries;
  for (const ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
    // Interfaces may come without an address, so the null test must precede the family test. Only
    // IPv4 entries are listed, and an interface with several addresses appears once for each.
    if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET) continue;
    // Copied into a real sockaddr_in instead of reading through a cast pointer, which avoids
    // alignment and aliasing trouble.
    sockaddr_in address{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(at->ifa_addr), sizeof address,
                reinterpret_cast<std::uint8_t*>(&address));
    // The form is prefix, colon, address, then the interface name in brackets. AdapterAddress cuts
    // the address out between the colon and the bracket, so both must change together.
    entries.push_back(std::string(kTcpPrefix) + ":" + UdpSocket::addressText(address) + "(" +
                      (at->ifa_name ? at->ifa_name : "") + ")");
  }
  freeifaddrs(list);
  return entries;
}

bool CommPortModel::IsTcpEntry(std::string_view entry) noexcept {
  // find_first_not_of gives npos for a blank entry; the min turns that into the entry's size,
  // since substr would throw on npos.
  const std::string_view trimmed = entry.substr(std::min(entry.find_first_not_of(" \t"), entry.size()));
  return trimmed.starts_with(kTcpPrefix);
}

std::string CommPortModel::AdapterAddress(std::string_view entry) {
  const std::string text = Trimmed(entry);
  if (!IsTcpEntry(text)) return "0.0.0.0";
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return {};
  const std::size_t open = text.find('(', colon);
  return text.substr(colon + 1, (open == std::string::npos ? text.size() : open) - colon - 1);
}

// Returns the position of the remembered entry, or -1 when it is empty or no longer present.
// m_nPortIndex is not moved to a remembered entry; it is only reset to 0 when it lies outside the
// new list.
int CommPortModel::FillPortList(const std::vector<std::string>& serialNames,
                                const std::vector<std::string>& adapterEntries) {
  m_ports = OrderSerialPorts(serialNames);
  m_ports.insert(m_ports.end(), adapterEntries.begin(), adapterEntries.end());
  m_settings = CommSettingsFile::Load();
  const auto remembered = std::find(m_ports.begin(), m_ports.end(), m_settings.strPortEntry);
  if (!m_settings.strPortEntry.empty() && remembered != m_ports.end()) {
    return static_cast<int>(remembered - m_ports.begin());
  }
  if (m_nPortIndex < 0 || m_nPortIndex >= static_cast<int>(m_ports.size())) m_nPortIndex = 0;
  return -1;
}

// Any index outside the list gives an empty string, so callers can pass "no selection" as -1.
std::string CommPortModel::PortAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_ports.size()) ? m_ports[static_cast<std::size_t>(index)]
                                                                : std::string();
}

void CommPortModel::ApplySearchTarget() const {
  theCommPort.setSearchTarget(m_settings.search.broadcast, m_settings.search.port);
}

int CommPortModel::SearchDevices(int portIndex) {
  const std::string entry = Trimmed(PortAt(portIndex));
  // The list goes in with one entry that carries the chosen adapter's address, empty for a serial
  // port, and the same vector is read afterwards as the result.
  m_found.assign(1, FoundDevice{});
  m_found.front().strIp = IsTcpEntry(entry) ? AdapterAddress(entry) : std::string();
  m_lastSearch = theCommPort.DeviceSearch(m_found, m_settings.search);
  // An empty result is tried once more after closing the port; a second empty result is final and
  // returns -1.
  if (m_found.empty()) {
    theCommPort.Close();
    m_lastSearch = theCommPort.DeviceSearch(m_found, m_settings.search);
  }
  ApplyLabels();
  theCommPort.Close();
  return m_found.empty() ? -1 : static_cast<int>(m_found.size());
}

void CommPortModel::ApplyLabels() {
  for (FoundDevice& device : m_found) {
    for (const RelayLabel& label : m_settings.relays) {
      // The saved name replaces the one found. Relays without a saved label keep theirs, and with
      // duplicate labels the last one wins.
      if (SameMac(label.strMac, device.strMac)) device.strName = label.strName;
    }
  }
}

std::string CommPortModel::DeviceText(int index) const {
  return index >= 0 && index < static_cast<int>(m_found.size())
             ? m_found[static_cast<std::size_t>(index)].strMac
             : std::string();
}

std::string CommPortModel::DeviceTip(int index) const {
  if (index < 0 || index >= static_cast<int>(m_found.size())) return {};
  const FoundDevice& device = m_found[static_cast<std::size_t>(index)];
  return device.strIp + "(" + device.strName + ")";
}

int CommPortModel::FindDevice(std::string_view mac) const noexcept {
  for (std::size_t i = 0; i < m_found.size(); ++i) {
    if (SameMac(m_found[i].strMac, mac)) return static_cast<int>(i);
  }
  return -1;
}

// A negative number falls back to the start of the range, and one above the maximum is ignored.
// The return value is the number now held, which can differ from the typed one. SetLastId works
// alike but falls back to the maximum.
int CommPortModel::SetFirstId(int typed) noexcept {
  if (typed < 0) m_nFirstId = 0;
  else if (typed <= kMaxStationId) m_nFirstId = typed;
  return m_nFirstId;
}

int CommPortModel::SetLastId(int typed) noexcept {
  if (typed < 0) m_nLastId = kMaxStationId;
  else if (typed <= kMaxStationId) m_nLastId = typed;
  return m_nLastId;
}

void CommPortModel::ServeProgram(const CProgramBase& program) {
  // The port in use is remembered before it is replaced, so that Connect can return to it when the
  // program's own port is closed.
  m_lineInUse = theCommPort;
  theCommPort = program.m_port;
  m_bProgramLinked = program.m_bLinked;
  m_bProgramLinkedTcp = program.m_bLinkedOverTcp;
}

CommPortModel::ConnectResult CommPortModel::Connect(int portIndex, int deviceIndex) {
  const std::string entry = Trimmed(PortAt(portIndex));
  m_nPortIndex = portIndex;
  // Cleared before the first early return, so a failed attempt leaves the model unconnected.
  m_bConnected = 0;
  const bool tcp = IsTcpEntry(entry);
  m_nPortKind = tcp ? 1 : 0;
  std::string deviceText;
  if (tcp) {
    // Without a valid relay the call ends before the port is touched. The peer address and TCP
    // port have to be set before Open, which is given only the device name.
    if (deviceIndex < 0 || deviceIndex >= static_cast<int>(m_found.size())) return ConnectResult::kNoUnit;
    theCommPort.setPeerAddress(m_found[static_cast<std::size_t>(deviceIndex)].addr);
    theCommPort.setTcpPort(m_settings.nTcpPort);
    deviceText = DeviceText(deviceIndex);
  }
  // If the program's port is closed but the previous line is on the same serial device, that line
  // is taken over instead of opening the device a second time.
  if (!tcp && !theCommPort.IsOpen() && m_lineInUse.SerialDevice() == entry) theCommPort = m_lineInUse;
  const long rc = theCommPort.Open(tcp ? CSerial::kTcpIpDevice : entry, kBaud, kQueue, kQueue);
  if (rc == CSerial::kErrAccessDenied) return ConnectResult::kPortBusy;
  if (rc != CSerial::kOk) return ConnectResult::kOpenFailed;
  m_bConnected = 1;
  theCommPort.Setup(kBaud, 8, 0, 0);
  theCommPort.SetupHandshaking(2);
  theCommPort.m_strLocalIp = tcp ? AdapterAddress(entry) : "0.0.0.0";
  // Saved only after the port opened, so a failed attempt does not replace the remembered entry.
  // The save result is not used: a file that cannot be written does not undo the connection.
  SaveSettings(entry, deviceText);
  m_strLastDevice = deviceText;
  return ConnectResult::kConnected;
}

bool CommPortModel::Disconnect() {
  // Without a link the port is not closed at all. The flags are cleared only after a successful
  // close, so a failed one leaves the link state as it was.
  if (m_bProgramLinked == 0 || theCommPort.Close() != CSerial::kOk) return false;
  m_bProgramLinked = 0;
  m_bProgramLinkedTcp = 0;
  m_bConnected = 0;
  return true;
}

int CommPortModel::AssignIp(int portIndex, const std::string& ip, const std::string& mac, int settleMs) {
  ApplySearchTarget();
  const int confirmed = theCommPort.setIPAddress(ip, mac);
  // -2 means the new address was not confirmed, -1 that it was but the search afterwards found
  // nothing. Otherwise the result is a position in m_found, 0 if the relay itself is not listed.
  int select = -2;
  if (confirmed != 0) {
    // Gives the relay time to take the address before it is searched for. The calling thread
    // blocks meanwhile, and a negative time counts as 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(settleMs, 0)));
    select = SearchDevices(portIndex) < 0 ? -1 : std::max(FindDevice(mac), 0);
  }
  theCommPort.Close();
  return select;
}

bool CommPortModel::SaveSettings(const std::string& entry, const std::string& deviceText) {
  // Starts from a copy so that the search parameters and TCP port are carried over, and so that
  // m_settings.relays can still be read below while the new list is built.
  CommSettings settings = m_settings;
  settings.strPortEntry = entry;
  settings.strLastDevice = deviceText;
  settings.relays.clear();
  if (IsTcpEntry(entry)) {
    for (const FoundDevice& device : m_found) settings.relays.push_back({device.strMac, device.strName});
  }
  // Labels of relays that did not answer this time are kept behind the found ones.
  for (const RelayLabel& known : m_settings.relays) {
    // With A and B saved and B and C found, the result is B, C, A. For a serial entry no found
    // relays are added, so the saved labels simply carry over.
    const bool listed = std::any_of(settings.relays.begin(), settings.relays.end(),
                                    [&](const RelayLabel& r) { return SameMac(r.strMac, known.strMac); });
    if (!listed) settings.relays.push_back(known);
  }
  // The settings in memory are updated even when the file cannot be written; only the return value
  // tells the caller.
  m_settings = settings;
  return CommSettingsFile::Save(settings);
}

}  // namespace qm
