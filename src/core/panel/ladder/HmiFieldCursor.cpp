// Left and Right over the value of an HMI/Text field on the ladder panel's main screen.
#include "HmiFieldKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"

#include <core/model/CLADProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

constexpr int kParamField = 240;
constexpr int kPageCells = 64;
constexpr int kHmiFieldCursorLastHmiPage = 31;
constexpr int kNoSkip = -1;

/// The columns a field's value spans on its line, and the glyph stepped over.
struct ColumnLimits {
  int lo = 0;
  int hi = 0;
  int skip = kNoSkip;
};

bool Shows(const LcdBuffer& lcd, int cell, char c) noexcept { return lcd.Get(cell) == CharToGlyph(c); }
/// Letters and every glyph numbered above them; digits and punctuation lie below.
bool IsLetter(const LcdBuffer& lcd, int cell) noexcept { return lcd.Get(cell) >= PanelGlyph::kLetterA; }

/// The limits of a T, C, G, O or D field from what its line shows; the first
/// row of the letter that holds applies.
ColumnLimits LimitsOf(char letter, const LcdBuffer& lcd, int first, bool signedRegisters) noexcept {
  const auto point = [&](int column) { return lcd.Get(first + column) == PanelGlyph::kDot; };
  const auto letterAt = [&](int column) { return IsLetter(lcd, first + column); };
  switch (letter) {
    case 'T':
      if (point(6) || point(7)) return {5, 9, PanelGlyph::kDot};
      if (letterAt(6)) return {7, 8, PanelGlyph::kDot};
      return {5, 8, PanelGlyph::kDot};
    case 'C':
      if (point(7)) return {5, 9, PanelGlyph::kDot};
      if (letterAt(6)) return {7, 10, PanelGlyph::kDot};
      return {5, 10, PanelGlyph::kDot};
    case 'G':
      if (point(6) || point(7)) return {5, 9, PanelGlyph::kDot};
      return {7, 8, PanelGlyph::kDot};
    case 'O':
      if (point(8)) return {5, 10, PanelGlyph::kDot};
      if (letterAt(7)) return {8, 9, PanelGlyph::kDot};
      return {5, 9, PanelGlyph::kDot};
    default:  // 'D'
      if (letterAt(8)) return {9, 10, kNoSkip};
      // Left stops at the sign cell: column 5 is the '=' that no key edits.
      if (signedRegisters) return {6, 12, kNoSkip};
      return {7, 12, kNoSkip};
  }
}

int StepWithinLimits(const LcdBuffer& lcd, int first, int column, bool right, const ColumnLimits& limits) noexcept {
  const int step = right ? 1 : -1;
  if (right ? column < limits.hi : column > limits.lo) column += step;
  // A point in the last column of the range is passed over onto the digit behind it.
  if (limits.skip != kNoSkip && lcd.Get(first + column) == limits.skip) column += step;
  return column;
}

/// A clock field: digit by digit over 5, 6, 8, 9 of a date, else between its
/// two values at columns 6 and 9.
int StepClockField(const LcdBuffer& lcd, int first, int column, bool right) noexcept {
  const bool digitWalk = lcd.Get(first + 5) <= PanelGlyph::kLetterA && Shows(lcd, first + 7, '-');
  if (digitWalk) {
    const int step = right ? 1 : -1;
    if (right ? column < 9 : column > 5) {
      column += step;
      if (column == 7) column += step;
    }
    return column;
  }
  if (right && column == 6) return 9;
  if (!right && column == 9) return 6;
  return column;
}

}  // namespace

int HmiFieldKeys::EditCursorTarget(const LcdBuffer& lcd, LineRecord line, int cursorCell, bool right,
                                   bool signedRegisters) noexcept {
  if (cursorCell < 0 || cursorCell >= kPageCells || line[0] != kParamField) return cursorCell;
  const int first = cursorCell / 16 * 16;
  const char letter = static_cast<char>(line[1]);
  // Cell 4 of a register line is its number's digit (DR0A, DR0C), no reference letter.
  const bool referenceShown = letter != 'D' && (Shows(lcd, first + 4, 'A') || Shows(lcd, first + 4, 'T') ||
                                                Shows(lcd, first + 4, 'C'));
  if (!Shows(lcd, first + 1, 'R') && (referenceShown || Shows(lcd, cursorCell, 'V'))) return cursorCell;
  int column = cursorCell - first;
  switch (letter) {
    case 'T':
    case 'C':
    case 'G':
    case 'O':
    case 'D': column = StepWithinLimits(lcd, first, column, right, LimitsOf(letter, lcd, first, signedRegisters)); break;
    case 'R': column = StepClockField(lcd, first, column, right); break;
    default: break;
  }
  // Back off a blank, except Left onto the blank sign of a positive register.
  if (lcd.Get(first + column) == PanelGlyph::kBlank && (right || letter != 'D')) column += right ? -1 : 1;
  return first + column;
}

void HmiFieldKeys::MoveEditCursor(PanelKeyContext& c, bool right) {
  CLADProgram& p = c.program;
  PanelKeyOps::PutBackCursorGlyph(c);
  const int page = p.m_nHmiPage;
  if (page < 1 || page > kHmiFieldCursorLastHmiPage || p.m_nCursorCell < 0 || p.m_nCursorCell >= kPageCells) return;
  const auto& screen = p.m_hmiScreens[static_cast<std::size_t>(page)];
  const LineRecord line(screen.data() + p.m_nCursorCell / 16 * 16, 16);
  LcdBuffer& lcd = PanelKeyOps::Lcd(c);
  if (line[0] != kParamField) return;
  p.m_nCursorCell = EditCursorTarget(lcd, line, p.m_nCursorCell, right, p.m_nDrSigned == 1);
  PanelKeyOps::KeepCursorGlyph(c);
  // While only selecting, the cursor shows in its new place at once.
  if (p.m_bHmiFieldEdit == 0) lcd.Set(p.m_nCursorCell, PanelGlyph::kBlockCursor);
}

}  // namespace qm
