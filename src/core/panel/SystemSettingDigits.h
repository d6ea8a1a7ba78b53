#ifndef QM_CORE_PANEL_SYSTEMSETTINGDIGITS_H
#define QM_CORE_PANEL_SYSTEMSETTINGDIGITS_H

namespace qm {

class CProgramBase;

/// Stores the edit digits of system-settings page 1, 2 or 3 into the program's
/// settings; both panels draw these pages with the same cells. Other pages change nothing.
void StoreSystemSettingDigits(CProgramBase& program, int page);

}  // namespace qm

#endif
