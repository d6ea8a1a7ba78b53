/*
 * Tries the typed password on the relay, unless clear-all lets the dialog go on without sending
 * anything.
 */
#include "PasswordEntryModel.h"

#include "PasswordText.h"
#include "SettingsExchange.h"

namespace qm {

bool PasswordEntryModel::Submit(std::string_view text) {
  const int password = PasswordText::Parse(text);
  if (m_bPasswordOnly == 0 && m_bClearAll != 0) {
    m_bMayProceed = 1;
    return true;
  }
  SettingsExchange exchange(m_program);
  const int verdict = PasswordText::Send(exchange, password);
  if (verdict < 0) return false;
  // A refusal closes the dialog too, but leaves both flags as they were.
  if (verdict == 1) {
    (m_bPasswordOnly != 0 ? m_bAccepted : m_bMayProceed) = 1;
    m_nAccepted = password;
  }
  return true;
}

}  // namespace qm
