#ifndef QM_CORE_MODEL_SMTPACCOUNT_H
#define QM_CORE_MODEL_SMTPACCOUNT_H

#include <array>
#include <cstdint>
#include <string>

namespace qm {

/// An e-mail sender account of the relay's e-mail function.
struct SmtpAccount {
  std::string m_strServerIp = "0.0.0.0";       ///< server address, dotted
  std::array<std::uint8_t, 4> m_abServerIp{};  ///< the same, first octet first
  int m_nPort = 0;
  std::string m_strSender;    ///< sender mailbox address
  std::string m_strAuthCode;  ///< authorization code of the sender mailbox
  std::string m_strReceiver;  ///< receiver mailbox address

  bool operator==(const SmtpAccount&) const = default;
};

}  // namespace qm

#endif
