#ifndef QM_CORE_PANEL_LCDMAINMENU_H
#define QM_CORE_PANEL_LCDMAINMENU_H

#include "LcdLabels.h"

#include <span>

namespace qm {

class LcdBuffer;

/// The main menu's lines for a generation and run state: the label of line n
/// (item n + 1); the menu has as many items as lines.
std::span<const LcdLabel> MainMenuLines(bool currentGeneration, bool running) noexcept;

/// The last line the pointer may reach: 19, 13, 9 or 8.
int MainMenuLastLine(bool currentGeneration, bool running) noexcept;

/// The whole main menu into the buffer (cleared first): every line's label
/// from column 1 in the LCD language. Cursor, pointer and window stay the
/// caller's.
void BuildMainMenuScreen(LcdBuffer& lcd, bool currentGeneration, bool running, int language);

/// Labels on consecutive lines from line 0, each from column 1; LcdLabel::Count
/// leaves its line as it is.
void DrawMenuLines(LcdBuffer& lcd, std::span<const LcdLabel> lines, int language);

/// A menu label at a line and column (the menu's items from column 1, the
/// captions of other screens from column 0).
void DrawMenuItem(LcdBuffer& lcd, LcdLabel label, int language, int line, int column);

}  // namespace qm

#endif
