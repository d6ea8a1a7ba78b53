/*
 * Runs the network settings command: it moves settings between program and form and exchanges
 * addresses and role with a linked relay. Run first reads the relay into the program, so the form
 * shows the relay's values, then stores the edited form back and, if asked, writes to the relay. A
 * running relay is stopped before the write and offered its run again afterwards. Every exchange
 * builds its own SettingsExchange and reports success as a bool, and the program object carries
 * the values between the steps.
 */
#include "NetworkSetCommand.h"

#include <core/device/DeviceCommandIndex.h>
#include <core/device/DeviceReplies.h>
#include <core/model/CProgramBase.h>
#include <core/model/NetAddresses.h>
#include <core/platform/StringTable.h>
#include <core/platform/UdpSocket.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

constexpr std::size_t kRolePos = 8;

// Rounds instead of cutting: 1.16 held as a float lies just below 1.16, and cutting would give
// 1159 where 1160 is meant.
long Thousandths(float version) noexcept { return std::lround(static_cast<double>(version) * 1000.0); }

// The value is already in network order, so its bytes are copied as they are, without swapping.
std::string DottedText(std::uint32_t networkOrder) {
  sockaddr_in address{};
  std::memcpy(&address.sin_addr, &networkOrder, sizeof networkOrder);
  return UdpSocket::addressText(address);
}

/// A relay that refuses a network frame is still there: the command goes on.
void KeepLinkOnRefusal(SettingsExchange& exchange) { exchange.Protocol().m_bErrorReplyKeepsLink = true; }

}  // namespace

NetworkSettingsForm NetworkSettingsForm::FromProgram(const CProgramBase& p) {
  NetworkSettingsForm f;
  f.nModbusTcpMode = p.m_nModbusTcpMode;
  f.smtpUser = p.m_smtpUser;
  f.smtpServer = p.m_smtpServer;
  f.bEmailEnabled = p.m_bEmailEnabled;
  f.nNetRole = p.m_nNetRole;
  f.nSwhValue = p.m_nSwhValue;
  f.netIoNI = p.m_aNetIoNI;
  f.netIoNQ = p.m_aNetIoNQ;
  f.netIoAI = p.m_aNetIoAI;
  f.netIoAQ = p.m_aNetIoAQ;
  f.modbusServers = p.m_modbusServers;
  f.modbusServers2 = p.m_modbusServers2;
  const auto stored = NetAddresses::RelayOrder(p);
  for (std::size_t i = 0; i < stored.size(); ++i) f.addresses[i] = DottedText(*stored[i]);
  return f;
}

bool NetworkSettingsForm::ToProgram(CProgramBase& p) const {
  p.m_nModbusTcpMode = nModbusTcpMode;
  p.m_smtpUser = smtpUser;
  p.m_smtpServer = smtpServer;
  p.m_bEmailEnabled = bEmailEnabled;
  p.m_nNetRole = nNetRole;
  p.m_nSwhValue = nSwhValue;
  p.m_aNetIoNI = netIoNI;
  p.m_aNetIoNQ = netIoNQ;
  p.m_aNetIoAI = netIoAI;
  p.m_aNetIoAQ = netIoAQ;
  p.m_modbusServers = modbusServers;
  p.m_modbusServers2 = modbusServers2;
  const auto stored = NetAddresses::RelayOrder(p);
  std::array<std::uint32_t, 4> parsed{};
  for (std::size_t i = 0; i < stored.size(); ++i) {
    sockaddr_in address{};
    // Text that does not parse as an address keeps the stored one, so a bad entry neither clears
    // an address nor counts as a change.
    parsed[i] = UdpSocket::makeAddress(addresses[i], 0, address) ? address.sin_addr.s_addr : *stored[i];
  }
  bool changed = false;
  for (std::size_t i = 0; i < stored.size(); ++i) changed = changed || parsed[i] != *stored[i];
  if (changed) {
    for (std::size_t i = 0; i < stored.size(); ++i) *stored[i] = parsed[i];
  }
  // Speaks for the addresses alone; the other settings are stored above without being compared.
  return changed;
}

// --- relay exchanges ---------------------------------------------------------------

int ProtocolNetworkLink::Station() const noexcept { return m_station.value_or(m_program.FrameStation()); }

bool ProtocolNetworkLink::ReadAddresses() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  exchange.BuildFrame(frame, "SRI", devcmd::kSRI);
  if (!exchange.Send("SRI", frame, devcmd::kSRI)) return false;
  // The block is collected completely before the program is touched, so addresses from two states
  // never mix.
  std::array<std::uint8_t, NetAddresses::kBlockBytes> block{};
  for (std::size_t i = 0; i < block.size(); ++i) {
    const auto byte = DeviceReplies::AddressByte(exchange.Reply(), static_cast<int>(i));
    if (!byte) return false;  // a garbled block leaves the addresses as they were
    block[i] = static_cast<std::uint8_t>(*byte);
  }
  NetAddresses::TakeRelayBlock(m_program, block);
  return true;
}

bool ProtocolNetworkLink::ReadRole() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  exchange.BuildFrame(frame, "SRS", devcmd::kSRS);
  if (!exchange.Send("SRS", frame, devcmd::kSRS)) return false;
  // Any letter other than 'M' is taken as role 0.
  m_program.m_nNetRole = exchange.ReplyByte(kRolePos) == 'M' ? 1 : 0;
  return true;
}

bool ProtocolNetworkLink::Stop() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildSTFrame(frame.data());
  return exchange.Send("ST", frame, devcmd::kST);
}

bool ProtocolNetworkLink::WriteRole() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  std::string data = "SWS";
  data += m_program.m_nNetRole != 0 ? 'M' : 'S';
  // Pads the data to 11 characters: three for the command, one for the role, seven zeros.
  data.append(7, '\0');
  exchange.BuildFrame(frame, data, devcmd::kSWS);
  return exchange.Send("SWS", frame, devcmd::kSWS);
}

bool ProtocolNetworkLink::WriteAddresses() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  std::string data = "SWI";
  for (const std::uint8_t b : NetAddresses::RelayBlock(m_program)) {
    // Two digits and the terminating zero; a byte of 10 goes out as "0A".
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    data += hex;
  }
  exchange.BuildFrame(frame, data, devcmd::kSWI);
  return exchange.Send("SWI", frame, devcmd::kSWI);
}

bool ProtocolNetworkLink::Run() {
  SettingsExchange exchange(m_program, Station());
  KeepLinkOnRefusal(exchange);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildRUFrame(frame.data());
  return exchange.Send("RU", frame, devcmd::kRU);
}

// --- the command ---------------------------------------------------------------------

NetworkSwitches NetworkSetCommand::Switches(const CProgramBase& p, const std::string& edition) {
  const bool linked = p.m_bLinked != 0;
  const long version = Thousandths(p.m_fModuleVersion);
  const bool braven = edition == "BRAVEN";
  const bool yre = edition == "YRE";
  NetworkSwitches s;
  // The limits are exclusive: outside the special editions version 1.16 gives 1160 and no write,
  // 1.17 gives 1170 and allows it.
  s.bWrite = linked && ((!braven && version > 1160) || (braven && version > 190) || yre);
  // Offline the role can always be edited, since it is only stored. Linked, it needs a newer relay
  // than the write does: 1.20 may write addresses but not the role.
  s.bRole = !linked || (!braven && version > 1270) || (braven && version > 390) || yre;
  return s;
}

WriteReport NetworkSetCommand::Run(CProgramBase& p, NetworkLink& link, NetworkSetHost& host,
                                   const std::string& edition) {
  // Remembered before the dialog, so that a link lost meanwhile can be told from a program that
  // was never linked.
  const bool linked = p.m_bLinked != 0;
  if (linked) {
    // The results are not checked: after a failed read the form shows what the program already
    // held.
    link.ReadAddresses();
    if (p.HasExtendedFeatures()) link.ReadRole();
  }
  NetworkSettingsForm form = NetworkSettingsForm::FromProgram(p);
  const NetworkSwitches switches = Switches(p, edition);
  // Leaving here drops the form's edits, but values just read from the relay stay in the program.
  if (!host.Edit(form, switches)) return {};
  const bool addressesChanged = form.ToProgram(p);
  if (linked && p.m_bLinked == 0) {
    // The link went while the command ran: OK says why nothing was written
    // (an unlinked program offers no Write and stores only).
    host.ShowMessage(LoadString(kOfflineText));
    return {};
  }
  if (!linked || !form.bWrite || !switches.bWrite) return {};

  bool stopped = false;
  // A relay stopped for the write is offered its run again however the write
  // ended: a refused frame must not leave it stopped unasked.
  const auto offerRun = [&] {
    // Does nothing unless this command stopped the relay, so a failed stop or a relay already at
    // rest brings no question.
    if (stopped && host.AskYesNo(LoadString(kRunAgainText)) && !link.Run()) host.ShowMessage(LoadString(kRunFailedText));
  };
  const auto fail = [&](const char* step) {
    const WriteReport report{false, step};
    host.ShowMessage(report.Text());
    offerRun();
    return report;
  };
  if (p.m_bModuleRunning != 0) {
    // A no sends nothing to the relay, though the form's values are already stored in the program.
    if (!host.AskYesNo(LoadString(kRunningQuestionText))) return {};
    if (!link.Stop()) return fail("ST");
    stopped = true;
  }
  if (switches.bRole && !link.WriteRole()) return fail("SWS");
  // An FBD program sends its addresses every time, a ladder program only when the form changed
  // one.
  const bool writeAddresses = p.m_nProgramKind == 1 || addressesChanged;
  if (writeAddresses && !link.WriteAddresses()) return fail("SWI");
  const WriteReport ok;
  host.ShowNotice(ok.Text());
  offerRun();
  return ok;
}

}  // namespace qm
