/*
 * Holds editable copies of a mail account and its server settings, and writes them back once the
 * entries pass. Load fills the copies and must come first; ControlStates derives the state of the
 * controls from the current modes. ResolveHost looks a name up and ApplyLookup puts its result in
 * the address list. ValidateEmailAddresses checks both mail addresses and then moves the edited
 * values into the account and server records.
 */
#include "SmtpSettingsModel.h"

#include <core/platform/StringTable.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

bool IsWordChar(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/// Words of word characters joined by single dots.
bool IsDottedName(std::string_view text) noexcept {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  char previous = '.';
  for (const char c : text) {
    // A dot fails only right after another dot, and any other character must be a word character:
    // "a.b" passes, "a..b" does not.
    if (c == '.' ? previous == '.' : !IsWordChar(c)) return false;
    previous = c;
  }
  return true;
}

std::string DottedText(const std::array<std::uint8_t, 4>& b) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

int DecimalOf(std::string_view text) noexcept {
  int value = 0;
  for (const char c : text) {
    // Reading stops at the first character that is no digit, so "25a" gives 25 and an empty text
    // 0.
    if (c < '0' || c > '9') break;
    // The cap applies after each digit, which keeps a long run of digits from overflowing the int.
    value = std::min(value * 10 + (c - '0'), 99999);
  }
  return value;
}

/// The chosen address into the four bytes; a missing dot leaves its byte as it was.
void ParseDotted(std::string_view text, std::array<std::uint8_t, 4>& bytes) {
  for (std::size_t i = 0; i < 4 && !text.empty(); ++i) {
    const std::size_t dot = text.find('.');
    // With no dot left, the loop skips ahead to the last byte, which takes the rest. "10.5" sets
    // byte 0 to 10 and byte 3 to 5, and bytes 1 and 2 keep their values.
    if (dot == std::string_view::npos && i < 3) continue;
    const std::string_view part = text.substr(0, dot);
    bytes[i] = static_cast<std::uint8_t>(DecimalOf(part) & 0xFF);
    text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  }
}

}  // namespace

void SmtpSettingsModel::Load(const SmtpAccount& a, const SmtpServerSettings& s, int custom, int hmi) {
  account = a;
  server = s;
  customServer = custom;
  hmiIndex = hmi;
  serverIp = a.m_abServerIp;
  portText = std::to_string(a.m_nPort);
  authCode = a.m_strAuthCode;
  senderText = a.m_strSender;
  receiverText = a.m_strReceiver;
  serverMode = s.m_nMode;
  hostName = s.m_strServerName;
  addresses.clear();
  selectedAddress = -1;
  if (s.m_nCount > 0) {
    // The stored count may exceed the list, so the smaller of the two is used.
    const std::size_t count = std::min(static_cast<std::size_t>(s.m_nCount), s.m_list.size());
    addresses.assign(s.m_list.begin(), s.m_list.begin() + static_cast<std::ptrdiff_t>(count));
    // An index outside the copied list leaves the selection at -1, meaning none.
    if (s.m_nValue >= 0 && s.m_nValue < static_cast<int>(addresses.size())) selectedAddress = s.m_nValue;
  }
}

std::vector<SmtpSettingsModel::ControlState> SmtpSettingsModel::ControlStates(const std::string& edition) const {
  const bool user = customServer != 0;
  const bool byName = serverMode == 1;
  const bool yre = edition == "YRE";
  // Each mask row has the opposite first flag of its field's row: kPort follows user, kPortMask
  // its negation. With a user-defined server, the second flag is set either for kAddress or for
  // the host name, lookup and list rows, depending on serverMode.
  return {
      {kDefault, true, true},           {kUserDefine, true, true},
      {kServerIp, true, user},          {kServerUrl, true, user},
      {kAddress, user, user && !byName}, {kHostName, true, user && byName},
      {kResolve, true, user && byName},  {kAddressList, true, user && byName},
      {kPort, user, true},              {kSender, user, true},
      {kAuthCode, user, true},          {kReceiver, true, true},
      {kAddressMask, !user, false},     {kPortMask, !user, false},
      {kSenderMask, !user, false},      {kAuthMask, !user, false},
      {kHmiLabel, yre, true},           {kHmiList, yre, true},
  };
}

bool SmtpSettingsModel::ValidateEmailAddresses(std::string* error) {
  const auto check = [error](const std::string& text, std::string& stored, int message) {
    if (text.empty()) return true;  // a cleared entry keeps the stored address
    if (!IsValidEmailAddress(text) || !IsPrintableWithin(text, kMaxAddressBytes)) {
      if (error != nullptr) *error = LoadString(message);
      return false;
    }
    stored = text;
    return true;
  };
  // Both are checked before either is taken, so a failure leaves the records whole.
  std::string sender = account.m_strSender, receiver = account.m_strReceiver;
  // The sender is checked first, and its failure skips the receiver, so at most one message is
  // reported.
  if (!check(senderText, sender, kOutgoingInvalidText) || !check(receiverText, receiver, kIncomingInvalidText)) {
    return false;
  }
  account.m_strSender = sender;
  account.m_strReceiver = receiver;
  account.m_abServerIp = serverIp;
  // The text is derived from the same four bytes, which keeps both forms of the address in step.
  account.m_strServerIp = DottedText(serverIp);
  account.m_nPort = DecimalOf(portText);
  // A code that is too long or not printable leaves the stored one in place.
  if (IsPrintableWithin(authCode, kMaxAuthCodeBytes)) account.m_strAuthCode = authCode;
  // Without a valid selection the server's address bytes stay as they were.
  if (selectedAddress >= 0 && selectedAddress < static_cast<int>(addresses.size())) {
    ParseDotted(addresses[static_cast<std::size_t>(selectedAddress)], server.m_abServerIp);
  }
  server.m_nMode = serverMode;
  server.m_strServerName = hostName;
  server.m_nValue = selectedAddress;
  server.m_nCount = static_cast<int>(addresses.size());
  server.m_list = addresses;
  return true;
}

bool SmtpSettingsModel::ApplyLookup(const std::optional<std::vector<std::string>>& found) {
  // A failed or empty lookup keeps the previous list and selection.
  if (!found || found->empty()) return false;
  addresses = *found;
  selectedAddress = 0;
  return true;
}

bool SmtpSettingsModel::IsValidEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) return false;
  // The split is at the first '@', so a second one falls into the domain part and fails there as
  // no word character. A domain without a dot passes: "a@b" is valid.
  return IsDottedName(text.substr(0, at)) && IsDottedName(text.substr(at + 1));
}

bool SmtpSettingsModel::IsPrintableWithin(std::string_view text, std::size_t maxBytes) {
  // Bytes above 0x7F fail whether char is signed or not: they are either negative or too large.
  return text.size() <= maxBytes && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::optional<std::vector<std::string>> SmtpSettingsModel::ResolveHost(const std::string& host) {
  if (host.empty()) return std::nullopt;
  addrinfo hints{};
  // Asking for IPv4 only is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  std::vector<std::string> out;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const auto* address = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    // Duplicates are dropped and the resolver's order is kept, so the entry ApplyLookup selects is
    // the resolver's first.
    if (std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
  }
  // The texts are copies by now, so the resolver's list can go.
  freeaddrinfo(found);
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace qm
