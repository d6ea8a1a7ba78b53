#ifndef QM_CORE_PANEL_LEFTRIGHTRULES_H
#define QM_CORE_PANEL_LEFTRIGHTRULES_H

#include "CursorRules.h"
#include "NetworkPanelPages.h"

#include <span>

namespace qm {

/**
 * @brief The cursor tables of the ladder panel's Left and Right keys, by
 *        screen family; direction is -1 for Left, +1 for Right. Each is data
 *        for CursorRules::Step (or a cycle for StepCycle); an empty table
 *        keeps the cursor.
 */
namespace LeftRightRules {

using Rules = std::span<const CursorRules::Rule>;

/// An element's rows by its letters; '*' as first letter: any (after the
/// pairs listed before it).
struct ElementRows {
  char first;
  char second;
  Rules left;
  Rules right;
};
/// The rows of the first element that the letters name; none when no element does.
Rules RowsOf(std::span<const ElementRows> elements, char first, char second, int direction) noexcept;

/// A function element's screen, by its letters (cells 44 and 45; a data
/// register's screen has two blanks). Cells from the screen's base.
Rules BlockScreen(char first, char second, int direction) noexcept;
/// The PARAMETER item's screen, by its letters (cells 12 and 13). Value 0 of
/// the screen is the clock element's mode.
Rules ParameterItem(char first, char second, int direction) noexcept;

/// The data register list and value edit on one line (cells 0..15 of the
/// cursor's line); value 0 is 1 for signed registers.
Rules RegisterLine(int direction) noexcept;
/// System settings; value 0 is the page shown (1..3).
Rules SystemSettings(int direction) noexcept;
/// The four digits of a password (cells 36..39).
Rules PasswordDigits(int direction) noexcept;
/// The analog settings' three-digit fields (columns 11..13).
Rules AnalogSettings(int direction) noexcept;
/// The element choice of FUN.BLOCK and the LCD ladder (item 1 or 2, letter
/// 45, number 46..47) and of PARAMETER (item 3, letter 13, number 14..15).
Rules ElementChoice(int item, int direction) noexcept;
/// The network items' address and number fields by state (both panels).
Rules Network(NetworkItem item, int state, int direction) noexcept;

/// The clock fields' cycles: the clock screen (the stop menu's item 10, the
/// run menu's item 7) and the user daylight-saving rule.
std::span<const int> ClockCycle() noexcept;
std::span<const int> DaylightSavingCycle() noexcept;

}  // namespace LeftRightRules

}  // namespace qm

#endif
