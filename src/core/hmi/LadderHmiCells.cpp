/*
 * Lays out ladder field names, timer values and clock rows as cells, for the printed grid and the
 * LCD alike. Value glyphs arrive already formatted; patterns decide which glyph goes into which
 * cell, and all offsets count from the field's first cell.
 */
#include "LadderHmiCells.h"

#include <core/panel/PanelGlyphs.h>

namespace qm {

void PutLadderPattern(HmiCellWriter& w, int offset, std::string_view pattern, LadderValueOut out) noexcept {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const char p = pattern[k];
    const int cell = offset + static_cast<int>(k);
    // With "01.23" the cells get out[0], out[1], a point, out[2] and out[3].
    if (p >= '0' && p <= '9') w.Put(cell, out[static_cast<std::size_t>(p - '0')]);
    else if (p == 'a' || p == 'b') w.Put(cell, out[static_cast<std::size_t>(10 + p - 'a')]);
    else w.Char(cell, p);
  }
}

bool IsConstantGlyph(int glyph) noexcept { return glyph < PanelGlyph::kLetterA && glyph != PanelGlyph::kBlank; }

std::string_view TimerValuePattern(int timeBase, bool constant) noexcept {
  if (timeBase == 1 && constant) return "01.23";
  if (timeBase == 2 && constant) return "012.3";
  if (timeBase == 3 || timeBase == 4) return "0123 ";
  return "0123";
}

std::string_view TimerUnit(int timeBase) noexcept {
  return timeBase == 4 ? LadderHmiText::kMinutes : LadderHmiText::kSeconds;
}

std::string_view LadderHmiName(char letter) noexcept {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  switch (letter) {
    case 'D': return "DR";
    case 'O': return "AQ";
    case 'W': return "AT";
    default:
      if (letter < 'A' || letter > 'Z') return {};
      return kLetters.substr(static_cast<std::size_t>(letter - 'A'), 1);
  }
}

void PutFieldName(HmiCellWriter& w, char letter, int number, int width) noexcept {
  const std::string_view name = LadderHmiName(letter);
  // The digits follow '#' and the name. For 'D', number 10 and width 8 they stand in cells 3 and
  // 4, and '#' fills cells 5 to 7.
  const int digits = 1 + static_cast<int>(name.size());
  w.Char(0, '#');
  w.Text(1, name);
  w.Hex2(digits, number);
  for (int k = digits + 2; k < width; ++k) w.Char(k, '#');
}

// Offsets run on across 16-cell rows, so 5, 21 and 37 are the same column in three successive
// rows. A mode outside 1 to 4 writes nothing.
void PutClockRows(HmiCellWriter& w, int clockMode, LadderValueOut out) noexcept {
  switch (clockMode) {
    case 1:
    case 2:
    case 3: {
      const bool dates = clockMode == 3;
      PutLadderPattern(w, 5, "01-23", out);
      PutLadderPattern(w, 21, dates ? "45.67" : "45:67", out);
      w.Text(26, LadderHmiText::kOn);
      PutLadderPattern(w, 37, dates ? "89.ab" : "89:ab", out);
      w.Text(42, LadderHmiText::kOff);
      break;
    }
    case 4:
      PutLadderPattern(w, 8, "01", out);
      PutLadderPattern(w, 21, "23:45", out);
      PutLadderPattern(w, 39, ":67", out);
      break;
    default: break;
  }
}

}  // namespace qm
