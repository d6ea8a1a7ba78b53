/*
 * Stores the typed password in the program and then sends it to the relay.
 */
#include "PasswordInputModel.h"

#include "PasswordText.h"
#include "SettingsExchange.h"

#include <core/model/CProgramBase.h>

namespace qm {

namespace {
constexpr int kNoPassword = 0xFFFF;
}  // namespace

bool PasswordInputModel::Submit(std::string_view text) {
  int password = PasswordText::Parse(text);
  // FFFF becomes 0, the same value that empty text gives.
  if (password == kNoPassword) password = 0;
  m_program.m_nPassword = password;
  SettingsExchange exchange(m_program);
  return PasswordText::Send(exchange, password) >= 0;
}

}  // namespace qm
