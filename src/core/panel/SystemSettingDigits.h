#ifndef QM_CORE_PANEL_SYSTEMSETTINGDIGITS_H
#define QM_CORE_PANEL_SYSTEMSETTINGDIGITS_H

namespace qm {

class CProgramBase;

/// Stores the edit digits of system-settings page 1, 2 or 3 into the program's
/// settings; both panels draw these pages with the same cells. Other pages change nothing.
void StoreSystemSettingDigits(CProgramBase& program, int page);
/// The settings of page 1, 2 or 3 into the edit digits those pages show (SEL).
void LoadSystemSettingDigits(CProgramBase& program, int page);
/// Daylight-saving rule 1..3 as two digits each into the rule page's cells
/// (summer month 41, summer D 46, hour 30, winter month 57, winter D 62); 0 loads nothing.
void LoadClockRuleDigits(CProgramBase& program, int rule);
/// The relay clock image into the clock edit fields, its year in two digits from yearCell.
void LoadRelayClockDigits(CProgramBase& program, int yearCell);

}  // namespace qm

#endif
