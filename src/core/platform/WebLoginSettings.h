#ifndef QM_CORE_PLATFORM_WEBLOGINSETTINGS_H
#define QM_CORE_PLATFORM_WEBLOGINSETTINGS_H

#include <string>

namespace qm {

/// The factory web login of the relays, which Clear in the web password
/// dialog writes back; a setting of the user's configuration.
struct WebLoginSettings {
  std::string strUser = "tovek";
  std::string strPassword = "tovek";
};

/// The factory web login from the user's configuration (defaults until start-up reads it).
extern WebLoginSettings g_webLogin;

}  // namespace qm

#endif
