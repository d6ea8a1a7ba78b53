/*
 * Reads the relay's web login, checks what the user typed against it and writes a new one.
 * ReadLogin has to succeed before Write does anything, because it tells whether an old password
 * must be confirmed. Write then asks for the run state, picks the login to send and passes it
 * through BuildWWFrame, which applies the character and length rules. The password read from the
 * relay stays inside the model and is wiped by a new read, a successful write and the destructor.
 */
#include "NetPasswordModel.h"

#include <core/device/CDeviceProtocol.h>
#include <core/device/DeviceCommandIndex.h>
#include <core/platform/WebLoginSettings.h>
#include <core/platform/StringTable.h>

#include <algorithm>

namespace qm {

namespace {

constexpr std::size_t kUserPos = 7;
constexpr std::size_t kPasswordPos = 15;
constexpr std::size_t kRunPos = 7;

bool IsLetterOrDigit(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

NetPasswordModel::~NetPasswordModel() { WipePassword(); }

void NetPasswordModel::WipePassword() noexcept {
  // Writing through a volatile pointer keeps the compiler from dropping the zeros as unused.
  // clear() alone would only set the length and leave the characters in the buffer.
  volatile char* p = m_modulePassword.data();
  for (std::size_t i = 0; i < m_modulePassword.size(); ++i) p[i] = 0;
  m_modulePassword.clear();
}

bool NetPasswordModel::ReadLogin() {
  SettingsExchange exchange(m_program);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildWRFrame(frame.data());
  m_bRead = exchange.Send("WR", frame, devcmd::kWR);
  // The old login goes even when the read failed, so no stale user name is shown.
  m_moduleUser.clear();
  WipePassword();
  if (!m_bRead) return false;
  DecodeLogin(exchange.Reply(), m_moduleUser, m_modulePassword);
  m_bHasPassword = !m_modulePassword.empty();
  return true;
}

// Fields are padded with blanks, so dropping these gives the bare text: five blanks and "abc" read
// as "abc". Positions past the end of a short reply count as blanks, and an empty reply gives two
// empty strings.
void NetPasswordModel::DecodeLogin(std::span<const std::uint8_t> reply, std::string& user, std::string& password) {
  user.clear();
  password.clear();
  for (std::size_t i = 0; i < kFieldBytes; ++i) {
    const auto at = [&reply](std::size_t pos) { return pos < reply.size() ? static_cast<char>(reply[pos]) : ' '; };
    if (const char u = at(kUserPos + i); u != ' ') user += u;
    if (const char p = at(kPasswordPos + i); p != ' ') password += p;
  }
  // What the relay reports is shown and written back only as far as it keeps the rules.
  if (!IsValidUser(user)) user.clear();
  // Unlike the user name, a password with bad bytes loses only those bytes. What remains still
  // counts as a set password in ReadLogin.
  if (!IsValidPassword(password)) password.erase(std::remove_if(password.begin(), password.end(), [](char c) {
                                                   return c <= ' ' || c >= 0x7F;
                                                 }), password.end());
}

NetPasswordModel::Outcome NetPasswordModel::Write(bool clear, const std::string& user, const std::string& password,
                                                  const std::string& newPassword) {
  // Without a read it is unknown whether the relay has a password to confirm.
  if (!m_bRead) return {LoadString(kReadFailedText), false};
  // The run state first: a running relay refuses the login whatever was typed.
  SettingsExchange exchange(m_program);
  SettingsExchange::Frame status{};
  exchange.BuildFrame(status, "MR", devcmd::kMR);
  if (!exchange.Send("MR", status, devcmd::kMR)) return {exchange.Report().Text(), false};
  if (exchange.ReplyByte(kRunPos) == '1') return {LoadString(kRunningText), false};
  std::string sendUser = user, sendPassword = password;
  // Clear takes the configured login and skips the check of the old password.
  if (clear) {
    sendUser = g_webLogin.strUser;
    sendPassword = g_webLogin.strPassword;
  } else if (m_bHasPassword) {
    // With a password set, the typed entry is the old one and newPassword is sent; without one,
    // newPassword is ignored and the entry itself is sent.
    if (password != m_modulePassword) return {LoadString(kConfirmOldText), false};
    sendPassword = newPassword;
  }
  SettingsExchange::Frame frame{};
  // A login that breaks the rules is reported as a failed "WW", though no such frame was sent.
  if (!BuildWWFrame(exchange, frame, sendUser, sendPassword)) return {WriteReport{false, "WW"}.Text(), false};
  if (!exchange.Send("WW", frame, devcmd::kWW)) return {exchange.Report().Text(), false};
  // The old password is gone from here on, so another change of a set password needs a new
  // ReadLogin first.
  WipePassword();
  m_bHasPassword = !sendPassword.empty();
  return {clear ? LoadString(kClearOkText) : std::string(WriteReport::kWriteOk), true};
}

bool NetPasswordModel::IsValidUser(std::string_view text) noexcept {
  return text.size() <= kFieldBytes && std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

// Bytes from 0x80 up fail whether char is signed or not: as negative values they are below the
// blank, as positive ones above 0x7E. Empty text passes and means no password.
bool NetPasswordModel::IsValidPassword(std::string_view text) noexcept {
  return text.size() <= kFieldBytes && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// "abc" becomes five blanks followed by "abc".
std::string NetPasswordModel::PadLeftTo8(std::string_view text) {
  std::string out(text);
  if (out.size() < kFieldBytes) out.insert(0, kFieldBytes - out.size(), ' ');
  return out;
}

bool NetPasswordModel::BuildWWFrame(SettingsExchange& exchange, SettingsExchange::Frame& frame, std::string_view user,
                                    std::string_view password) {
  // The check must come before the padding, since the added blanks would themselves break the
  // rules.
  if (!IsValidUser(user) || !IsValidPassword(password)) return false;
  return exchange.Protocol().BuildWWFrame(frame.data(), PadLeftTo8(user), PadLeftTo8(password));
}

}  // namespace qm
