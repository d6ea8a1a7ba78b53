#ifndef QM_CORE_PLATFORM_USERFOLDERS_H
#define QM_CORE_PLATFORM_USERFOLDERS_H

// The user's own folder for the application's settings files: what the per-user
// folders of the original platform stand for here. Only the user's account can
// write there, so no other account can plant a file the application then reads.

#include <string>

namespace qm {

/// $XDG_CONFIG_HOME/qmstudio when that variable holds an absolute path, else
/// ~/.config/qmstudio (the home folder from $HOME, else from the account);
/// empty when no home folder is known.
std::string UserSettingsFolder();

/// Makes the missing folders of `path`, each with mode 0700; true when `path`
/// is a folder afterwards.
bool MakePrivateFolders(const std::string& path);

}  // namespace qm

#endif
