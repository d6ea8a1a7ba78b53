#ifndef QM_CORE_PANEL_FBD_FBDMAINMENU_H
#define QM_CORE_PANEL_FBD_FBDMAINMENU_H

#include <core/panel/LcdLabels.h>

#include <array>

namespace qm {

class LcdBuffer;

/// One line of the FBD view's main menu (item = line + 1): its label in the
/// stopped list of each generation and in the running list; LcdLabel::Count
/// leaves the line blank.
struct FbdMenuRow {
  LcdLabel olderStopped;
  LcdLabel currentStopped;
  LcdLabel running;
};

inline constexpr int kFbdMenuLines = 19;

/// The menu's table, line 0 first.
const std::array<FbdMenuRow, kFbdMenuLines>& FbdMenuRows() noexcept;
/// The label of a line in a list; Count for a blank line or a line outside the menu.
LcdLabel FbdMenuLabel(int line, bool currentGeneration, bool running) noexcept;

/// The last line the menu cursor reaches: the running list's last item, or
/// the stopped list's last line (blank lines of the older generation too).
int FbdMenuLastLine(bool running) noexcept;

/// The whole list into the buffer (cleared first), every label from column 1
/// in the LCD language. Cursor, pointer glyph, window and item stay the caller's.
void BuildFbdMainMenuScreen(LcdBuffer& lcd, bool currentGeneration, bool running, int language);

/// The yes label from cell 33 and the no label from cell 49 (column 0 of the
/// two lines is the cursor's).
void WriteYesNoLabels(LcdBuffer& lcd, int language);
/// The confirmation screens of the card copies and of clearing the program:
/// lines 0..11 (0..12 for clearing) blanked, the item's text in line 0 from
/// column 0, the yes and no labels. The cursor is the opener's.
void ConfirmPlcToSd(LcdBuffer& lcd, int language);
void ConfirmSdToPlc(LcdBuffer& lcd, int language);
void ConfirmClearProgram(LcdBuffer& lcd, int language);

// The row writers other screens borrow for their titles.
void DrawMenuItemFbdProgram(LcdBuffer& lcd, int language);
void DrawMenuItemParameter(LcdBuffer& lcd, int language, int line);
void DrawMenuItemDataRegister(LcdBuffer& lcd, int language, int line);
void DrawMenuItemClearProgram(LcdBuffer& lcd, int language, int line, int column);
void DrawMenuItemPassword(LcdBuffer& lcd, int language, int line, int column);

}  // namespace qm

#endif
