/*
 * Applies Up and Down to the settings screens by changing values, cursors and pages passed in by
 * reference; no state is kept between calls. Value steps go through StepWrapped with a range
 * chosen by cell, and a cell outside the known fields changes nothing. The movers handle rows of
 * 16 cells and change the page or channel pair when the cursor leaves the screen. List and confirm
 * steps also blank the old marker, so the caller draws it again at the new cursor.
 */
#include "SettingsKeyRules.h"

#include "LcdBuffer.h"
#include "PanelCalendar.h"
#include "PanelGlyphs.h"

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr int kYesCell = 32;
constexpr int kNoCell = 48;
constexpr int kLineCells = 16;
constexpr int kScreenCells = 64;
constexpr int kLastPair = 3;
constexpr int kPairFirstCell = 11;

// Does not check its index; callers test HasDigit or an equivalent bound first.
int& Digit(std::span<int> digits, int cell) { return digits[static_cast<std::size_t>(cell)]; }
bool HasDigit(std::span<int> digits, int cell) noexcept {
  return cell >= 0 && static_cast<std::size_t>(cell) < digits.size();
}

/// A system setting: its page and edit cell, and its values.
struct SystemCell {
  int page;
  int cell;
  int first;
  int last;
};
// Page and cell together are the key, as cells such as 14 and 30 recur with other ranges: cell 14
// wraps after 9 on page 1, after 3 on page 2 and after 5 on page 3.
constexpr SystemCell kSystemCells[] = {
    {1, 13, 0, 9}, {1, 14, 0, 9}, {1, 30, 1, 3}, {1, 46, 0, 1}, {1, 62, 0, 1},
    {2, 14, 0, 3}, {2, 30, 0, 1}, {2, 46, 0, 1}, {2, 62, 0, 1},
    {3, 13, 0, 2}, {3, 14, 0, 5}, {3, 30, 0, 1}, {3, 46, 0, 8},
};

}  // namespace

void SettingsKeys::StepWrapped(int& value, int first, int last, bool up) noexcept {
  if (up) {
    // Over 0..5, Up turns 5 or a stray 9 into 0, and Down turns 0 or 9 into 5.
    value = value >= last || value < first ? first : value + 1;
  } else {
    value = value <= first || value > last ? last : value - 1;
  }
}

int SettingsKeys::StepConfirmCursor(LcdBuffer& lcd, int cursor, bool up) {
  lcd.Set(cursor, PanelGlyph::kBlank);
  if (up && cursor == kNoCell) return kYesCell;
  if (!up && cursor == kYesCell) return kNoCell;
  return cursor;
}

void SettingsKeys::StepPasswordDigit(std::span<int> digits, int cursor, int firstCell, int last, bool up) noexcept {
  // With firstCell 36, cursor 38 selects digit 6.
  const int index = 4 + cursor - firstCell;
  if (cursor < firstCell || cursor > firstCell + 3 || !HasDigit(digits, index)) return;
  StepWrapped(Digit(digits, index), 0, last, up);
}

void SettingsKeys::StepListPointer(LcdBuffer& lcd, int& cursor, int& topLine, int lastCell, bool follow, bool up) {
  lcd.Set(cursor, PanelGlyph::kBlank);
  if (up) {
    cursor = std::max(cursor - kLineCells, 0);
    if (cursor / kLineCells < topLine) --topLine;
  } else {
    cursor = std::min(cursor + kLineCells, lastCell);
    const int line = cursor / kLineCells;
    if (line > 3 && (follow || line - topLine > 3)) topLine = line - 3;
  }
}

void SettingsKeys::StepSystemSetting(std::span<int> digits, int page, int cell, bool up) noexcept {
  for (const SystemCell& s : kSystemCells) {
    if (s.page == page && s.cell == cell && HasDigit(digits, cell)) StepWrapped(Digit(digits, cell), s.first, s.last, up);
  }
}

void SettingsKeys::MoveSystemSettingCursor(int& cell, int& page, bool up) noexcept {
  if (!up) {
    // The rows below have their edit cell in column 14, so 13 must go to 30, not 29.
    cell = page == 1 && cell == 13 ? 30 : cell + kLineCells;
    if (page < 3 && cell >= kScreenCells) {
      ++page;
      cell = 14;
    } else if (page == 3 && cell > 48) {
      cell = 46;  // row 2 is page 3's last
    }
  } else {
    cell -= kLineCells;
    if (cell < 0) {
      // Leaving page 2 or 3 upwards lands on the previous page's first row, not its last; on page
      // 1 the cursor stops at the tens cell.
      cell = page == 1 ? 13 : 14;
      if (page > 1) --page;
    }
  }
}

void SettingsKeys::StepAnalogSetting(std::span<int> digits, int cell, bool up) noexcept {
  // The cell to the right must exist too, because an offset's tens digit depends on its units.
  if (cell < 0 || cell >= kScreenCells || !HasDigit(digits, cell + 1)) return;
  // A channel takes two rows, so cell 45 folds to 13, a gain digit, and 60 to 28, an offset's tens
  // digit.
  const int column = cell % 32;
  if (column >= 11 && column <= 13) {
    StepWrapped(Digit(digits, cell), 0, 9, up);
  } else if (column == 27) {
    Digit(digits, cell) = 1 - Digit(digits, cell);
  } else if (column == 28) {
    // Offsets run to 50 at most: a tens digit of 5 only with units 0.
    StepWrapped(Digit(digits, cell), 0, Digit(digits, cell + 1) == 0 ? 5 : 4, up);
  } else if (column == 29) {
    if (Digit(digits, cell - 1) == 5) {
      Digit(digits, cell) = 0;
    } else {
      StepWrapped(Digit(digits, cell), 0, 9, up);
    }
  }
}

void SettingsKeys::MoveAnalogSettingCursor(int& cell, int& pair, bool twoInputs, AnalogPairEnds ends, bool up) noexcept {
  cell += up ? -kLineCells : kLineCells;
  if (cell >= 0 && cell < kScreenCells) return;
  // Undone first, so a model with two inputs keeps its cell and Ring can still read the column:
  // from 61 on the last pair, Down gives pair 0 and cell 13.
  cell += up ? kLineCells : -kLineCells;  // back on the row it left
  if (twoInputs) {
    pair = 0;
    return;
  }
  const int next = pair + (up ? -1 : 1);
  if (next >= 0 && next <= kLastPair) {
    pair = next;
    cell = kPairFirstCell;
  } else if (ends == AnalogPairEnds::Ring) {
    pair = up ? kLastPair : 0;
    cell %= kLineCells;
  }
}

void SettingsKeys::StepClockDate(std::array<int, 6>& e, std::span<int> digits, int cursor, bool up) noexcept {
  // The sixth edit value takes no part in the step and is put back unchanged.
  PanelClockEdit clock{e[0], e[1], e[2], e[3], e[4]};
  PanelCalendar::StepRtcDigit(clock, digits, cursor, up);
  e = {clock.weekday, clock.hour, clock.minute, clock.month, clock.day, e[5]};
}

}  // namespace qm
