#ifndef QM_CORE_PLATFORM_MAILSERVICESETTINGS_H
#define QM_CORE_PLATFORM_MAILSERVICESETTINGS_H

#include <string>

namespace qm {

/// The built-in sender account of the relays' e-mail function, as the user
/// configures it. Empty by default: the program carries no account of its own.
struct MailServiceSettings {
  std::string strServerHost;     ///< looked up when mail settings go to a relay
  std::string strServerAddress;  ///< dotted IPv4 used until a lookup succeeds
  std::string strSender;         ///< sender mailbox address
  std::string strAuthCode;       ///< authorization code of that mailbox
};

}  // namespace qm

#endif
