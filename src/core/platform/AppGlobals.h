#ifndef QM_CORE_PLATFORM_APPGLOBALS_H
#define QM_CORE_PLATFORM_APPGLOBALS_H

#include <core/platform/MailServiceSettings.h>

#include <string>

namespace qm {

class LcdFontFile;

/// The program folder (the executable's directory, no trailing separator); the
/// data files beside the executable are opened from it. Set by start-up.
extern std::string g_strAppDir;

/// The edition word (text 61504); "HALM" until start-up loads the string table's.
extern std::string g_strEdition;

/// The LCD font file opened at start-up and kept for the whole run; none while no
/// font file is open. Readers never open or close it.
extern LcdFontFile* g_pFontFile;

/// The built-in e-mail account from the user's configuration; empty until start-up
/// reads it. New programs take it over (no lookup until it is sent to a relay).
extern MailServiceSettings g_mailService;

}  // namespace qm

#endif
