/*
 * Changes the relay's password, proving the old one first if there is one. ReadPasswordState
 * should run before Submit, which chooses its path by m_bHasPassword.
 */
#include "PasswordSetModel.h"

#include "DeviceCommandIndex.h"
#include "PasswordText.h"
#include "SettingsExchange.h"

#include <core/model/CProgramBase.h>

namespace qm {

namespace {
constexpr std::size_t kHasPasswordPos = 12;
}  // namespace

void PasswordSetModel::ReadPasswordState() {
  SettingsExchange exchange(m_program);
  SettingsExchange::Frame frame{};
  exchange.Protocol().BuildMRFrame(frame.data());
  m_bQueried = exchange.Send("MR", frame, devcmd::kMR);
  // A failed query leaves the flag alone; m_bQueried then keeps the old-password edit enabled.
  if (m_bQueried) m_bHasPassword = exchange.ReplyByte(kHasPasswordPos) == '1' ? 1 : 0;
}

PasswordSetModel::Outcome PasswordSetModel::Submit(std::string_view newText, std::string_view oldText) {
  const int newPassword = PasswordText::Parse(newText);
  SettingsExchange exchange(m_program);
  if (m_bHasPassword != 0) {
    // The old password goes out first, and the new one follows only once the relay has accepted
    // it.
    const int verdict = PasswordText::Send(exchange, PasswordText::Parse(oldText));
    if (verdict < 0) return Outcome::kStay;
    if (verdict == 0) return Outcome::kWrongPassword;
    if (PasswordText::Send(exchange, newPassword) < 0) return Outcome::kStay;
    m_program.m_nPassword = newPassword;
    return Outcome::kClose;
  }
  m_program.m_nPassword = newPassword;
  return PasswordText::Send(exchange, newPassword) < 0 ? Outcome::kStay : Outcome::kClose;
}

}  // namespace qm
