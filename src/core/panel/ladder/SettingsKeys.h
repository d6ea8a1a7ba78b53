#ifndef QM_CORE_PANEL_LADDER_SETTINGSKEYS_H
#define QM_CORE_PANEL_LADDER_SETTINGSKEYS_H

#include "LadderPanelKeypad.h"

#include <core/panel/SettingsKeyRules.h>

namespace qm {

/**
 * @brief The keys on the simulated relay's settings screens: the entries of
 *        system settings, analog settings and initial settings (with their
 *        relay reads while linked), the OK confirms of the clock's two pages,
 *        password, language, analog, initial and system settings, and Up and
 *        Down there. Each is a row handler of the keypad's tables.
 *
 * Values are typed into the edit digits; only OK takes them into the program.
 * A key's relay exchanges run as one job (PanelDeviceActions::RunKeyJob)
 * while the panel's timers keep off the LCD.
 */
namespace SettingsKeys {

/// A day beyond its month's length becomes the last day (February 29 in
/// years divisible by 4, 30 for months outside 1..12).
int ClampDayOfMonth(int year, int month, int day) noexcept;

// Entries from the menu list
bool EnterSystemSettings(PanelKeyContext& c);
bool EnterAnalogSettings(PanelKeyContext& c);
bool ShowInitialConfirm(PanelKeyContext& c);

/// The linked relay's clock read anew into the clock edit values, its
/// two-digit year into the edit digits from yearCell.
void LoadRelayClock(PanelKeyContext& c, int yearCell);

// OK
/// The edited date and time into the relay clock image, sent to a linked
/// relay with "BWR"; the edit ends.
void StoreEditedClock(PanelKeyContext& c);
bool OnClockOk(PanelKeyContext& c);
bool OnClockRuleOk(PanelKeyContext& c);
bool OnPasswordOk(PanelKeyContext& c);
bool OnLanguageOk(PanelKeyContext& c);
bool OnAnalogSetOk(PanelKeyContext& c);
bool OnInitialOk(PanelKeyContext& c);
bool OnSystemSetOk(PanelKeyContext& c);
/// Cell 0 shows the clock's date and time page (not its rule page).
bool OnClockDatePage(const PanelKeyContext& c) noexcept;
bool OnClockRulePage(const PanelKeyContext& c) noexcept;

// Up and Down
/// The yes/no marker between cells 32 and 48.
bool ConfirmChoice(PanelKeyContext& c);
/// Steps the clock field in the edit, else shows the clock's other page.
bool ClockUpDown(PanelKeyContext& c);
/// Steps the clock field in the edit of a clock screen that has no rule
/// page (the main screen's clock shortcut); nothing outside the edit.
bool ClockDateUpDown(PanelKeyContext& c);
bool PasswordDigits(PanelKeyContext& c);
/// The language list's pointer: to cell 96 (run mode's list) or 144.
bool ShortLanguageList(PanelKeyContext& c);
bool LanguageList(PanelKeyContext& c);
bool SystemSettingsUpDown(PanelKeyContext& c);
bool AnalogUpDown(PanelKeyContext& c);
/// The alternate key mode leaves these screens alone, unpainted.
bool Nothing(PanelKeyContext& c);

/// A list's pointer one line up or down, at most to the last cell, the
/// window following it; `follow` puts a cursor below line 3 on the window's
/// last line (the network list), else the window moves only when the cursor
/// leaves it (the language lists).
bool MoveListPointer(PanelKeyContext& c, int lastCell, bool follow);

/// Guards of the rows.
bool Simulating(const PanelKeyContext& c) noexcept;
bool NotSimulating(const PanelKeyContext& c) noexcept;

}  // namespace SettingsKeys

}  // namespace qm

#endif
