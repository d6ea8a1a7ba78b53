/*
 * Defines the program-wide settings and font pointer with their values before start-up.
 */
#include "AppGlobals.h"

#include <core/platform/WebLoginSettings.h>

namespace qm {

std::string g_strAppDir;
std::string g_strEdition = "HALM";
LcdFontFile* g_pFontFile = nullptr;
MailServiceSettings g_mailService;
WebLoginSettings g_webLogin;

}  // namespace qm
