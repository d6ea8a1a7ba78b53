#ifndef QM_CORE_PANEL_FBD_FBDKEYSTEPS_H
#define QM_CORE_PANEL_FBD_FBDKEYSTEPS_H

// The recurring steps of the FBD keypad's rows, shared by the key tables.

#include "FbdKeyRows.h"

namespace qm::FbdKeySteps {

inline constexpr int kPageCell = 63;

bool IsDigit(int glyph) noexcept;
/// A digit or the decimal point.
bool IsDigitOrPoint(int glyph) noexcept;

/// The block's screen again from its words: its page (types up to 13) or its
/// parameter screen; nothing when none is shown.
void ShowBlock(FbdKeyPress& press);
/// The other page of a two-page screen (cell 63 '1' <-> '2'), drawn again.
void TurnPage(FbdKeyPress& press);
/// The cursor along its row onto the nearest digit.
bool SkipToDigit(FbdKeyPress& press);
/// SkipToDigit when the cursor landed on a blank or a letter (a source's name).
bool SkipOffBlankOrLetter(FbdKeyPress& press);
/// One more cell in the key's direction when the cursor landed on a point.
bool PastPoint(FbdKeyPress& press);
/// One cell on when the next cell (in the key's direction) holds a digit or
/// point, then past a point.
bool NextDigit(FbdKeyPress& press);
/// As NextDigit without the point rule.
bool NextDigitOnly(FbdKeyPress& press);
/// Nothing, and no repaint.
bool Nothing(FbdKeyPress& press);
/// Only a repaint.
bool Repaint(FbdKeyPress& press);

// The main screen's rows (FbdKeyMainRows.cpp)
/// Up or Down on the main screen: the guard, status pages, password digits,
/// HMI pages, the field cursor and the field's value; false: no repaint.
bool MainScreen(FbdKeyPress& press);
/// Up on the main menu's password prompt, at any level.
bool MenuPasswordPrompt(const FbdKeyPress& press) noexcept;
/// The password screen's digit under the cursor in 0..F while it is edited;
/// with SEL held nothing and no repaint.
bool MenuPasswordDigit(FbdKeyPress& press);

// The main menu list and the block programming screens (FbdKeyProgrammingRows.cpp)
/// Items 0 and 1 by their table; a state without a row repaints.
bool ProgrammingKeys(FbdKeyPress& press);
/// The menu cursor one line on, within the list of the run mode, and the window after it.
bool MenuList(FbdKeyPress& press);
/// The output block's number after a key on its ones or sixteens digit, inside 1..n.
int StepOutputNumber(int number, int n, bool onesDigit, bool up) noexcept;
/// The output block's kind (cell 38) or number (39, 40): that block shown, a new one kept aside.
bool OutputBlockName(FbdKeyPress& press);
/// A function block whose type field (cell 9 of its link page) the keys change: a logic gate's kind, a mode.
bool HasKindOrMode(const CItemBase& block) noexcept;
inline constexpr int kLinkTypeCell = 9;
inline constexpr int kLinkNameCell = 12;
/// An output-level block's kind letter on its link page, where its name (38..40) starts.
inline constexpr int kOutputNameCell = 38;

// The settings screens, items 3 to 15 but the register list (FbdKeySettingsRows.cpp)
bool OnSettingsItem(const FbdKeyPress& press) noexcept;
/// The first row of FbdKeyRows::Settings() that matches; a state without one repaints.
bool SettingsScreens(FbdKeyPress& press);

bool Simulating(const FbdKeyPress& press) noexcept;
/// A relay is monitored: the block screens show its values, and the keys leave them alone.
bool Monitoring(const FbdKeyPress& press) noexcept;
bool NoBlock(const FbdKeyPress& press) noexcept;

}  // namespace qm::FbdKeySteps

#endif
