#ifndef QM_CORE_PANEL_REGISTERLISTCURSOR_H
#define QM_CORE_PANEL_REGISTERLISTCURSOR_H

namespace qm {

class LcdBuffer;

/**
 * @brief The cursor of the panels' data-register lists (line i of the buffer
 *        for register i + 1, the value from column 6, a reference's number in
 *        column 9) and the window of four lines from the list's top line.
 *        Both keypads move their lists with it.
 */
namespace RegisterListCursor {

/// The list's last top line: the window shows registers ED..F0.
inline constexpr int kLastTopLine = 236;

/**
 * Up or Down in the list: a line, or a page of four lines. Above the first
 * line the cursor goes to cell 3 (register 01's number), past the last page
 * to cell 3827 (register F0's); on a value column of a line that shows a
 * reference it goes to the reference's number (not on a page down). The top
 * line follows so that the cursor's line stays in the window.
 */
void Move(const LcdBuffer& lcd, int& cursor, int& topLine, bool up, bool page);

}  // namespace RegisterListCursor

}  // namespace qm

#endif
