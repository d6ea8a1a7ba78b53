/*
 * Moves the cursor and the top line of a 240-line register list together, by one line or by four.
 * Move picks the helper; each changes the cursor first, holds it within the list, and then derives
 * the top line from the cursor's new line. The buffer is only read, to tell a value from a
 * reference, so it must already hold the lines the cursor can reach.
 */
#include "RegisterListCursor.h"

#include "LcdBuffer.h"
#include "PanelGlyphs.h"

namespace qm::RegisterListCursor {

namespace {

constexpr int kLineCells = 16;
constexpr int kLastLineCell = kLineCells * 239;  ///< register F0's line
constexpr int kFirstNumberCell = 3;              ///< register 01's number
constexpr int kLastNumberCell = kLastLineCell + 3;
constexpr int kSignColumn = 5;
constexpr int kReferenceNumberColumn = 9;
constexpr int kPage = 4;

bool IsDigit(int glyph) noexcept { return glyph >= PanelGlyph::kDigit0 && glyph <= PanelGlyph::kDigit0 + 9; }

/// On a value column of a line that shows a reference, the cursor goes to the
/// reference's number.
void KeepOnValue(const LcdBuffer& lcd, int& cursor) {
  if (cursor % kLineCells >= kSignColumn && !IsDigit(lcd.Get(cursor))) {
    cursor = cursor / kLineCells * kLineCells + kReferenceNumberColumn;
  }
}

void LineDown(const LcdBuffer& lcd, int& cursor, int& top) {
  if (cursor >= kLastLineCell) return;
  cursor += kLineCells;
  KeepOnValue(lcd, cursor);
  const int line = cursor / kLineCells;
  if (line >= kPage && line - top > kPage - 1) top = line - (kPage - 1);
}

void LineUp(const LcdBuffer& lcd, int& cursor, int& top) {
  cursor -= kLineCells;
  if (cursor < 0) cursor = kFirstNumberCell;
  KeepOnValue(lcd, cursor);
  // One step is enough, since the cursor rose by at most one line.
  if (cursor / kLineCells < top) --top;
}

void PageDown(int& cursor, int& top) {
  cursor += kLineCells * kPage;
  if (cursor > kLineCells * 240) cursor = kLastNumberCell;
  const int line = cursor / kLineCells;
  top = line - top < kPage ? line : top + kPage;
  if (top > kLastTopLine) {
    top = kLastTopLine;
    cursor = kLastNumberCell;
  }
}

void PageUp(const LcdBuffer& lcd, int& cursor, int& top) {
  cursor -= kLineCells * kPage;
  if (cursor < 0) cursor = kFirstNumberCell;
  KeepOnValue(lcd, cursor);
  const int line = cursor / kLineCells;
  top = top - line < kPage ? line : top - kPage;
}

}  // namespace

void Move(const LcdBuffer& lcd, int& cursor, int& topLine, bool up, bool page) {
  if (page) {
    up ? PageUp(lcd, cursor, topLine) : PageDown(cursor, topLine);
  } else {
    up ? LineUp(lcd, cursor, topLine) : LineDown(lcd, cursor, topLine);
  }
}

}  // namespace qm::RegisterListCursor
