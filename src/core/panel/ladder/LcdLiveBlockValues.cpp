/*
 * Redraws the values of an open PID or ramp screen inside a window that starts at base, turning
 * its page as it does so. The page is kept on the screen itself: the marker glyph in cell 63 tells
 * which one is up, and rendering draws the other. A refresh therefore flips the marker first, so
 * that the flip made by the render lands on the page already shown.
 */
#include "LcdLiveBlockValues.h"

#include "TwoPageBlockValues.h"

#include <core/model/CLADProgram.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

constexpr int kNumberCell = 46;
constexpr int kMarkerCell = 63;
constexpr int kPage1 = 296;
constexpr int kPage2 = 297;
constexpr int kCursorStart = 52;
constexpr int kPidBlocks = 15;

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The digits 1 and F give 31. Only capital A to F count, so a small letter yields -1 like a blank.
int ReadHexNumber(const LcdBuffer& lcd, int cell) {
  const int high = HexValue(GlyphToChar(lcd.Get(cell)));
  const int low = HexValue(GlyphToChar(lcd.Get(cell + 1)));
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void RenderLcdLiveBlockValues(LcdBuffer& lcd, CLADProgram& program, int base, int elementType) {
  if (elementType != kPidElementType && elementType != kRampElementType) return;
  const int n = ReadHexNumber(lcd, base + kNumberCell);
  if (n < 1 || n > kPidBlocks) return;
  LcdFieldWriter out(lcd, base);
  if (elementType == kRampElementType) out.Glyph(2, PanelGlyph::HexDigit(program.m_arParams.Mode(n)));
  for (int line = 0; line < 4; ++line) {
    for (int column = 4; column <= 10; ++column) out.Glyph(16 * line + column, PanelGlyph::kBlank);
  }
  // The marker must be read before it is overwritten. A glyph other than kPage1, blank included,
  // leads to page 1.
  const bool second = out.GlyphAt(kMarkerCell) == kPage1;
  out.Glyph(kMarkerCell, second ? kPage2 : kPage1);
  const bool live = program.m_bSimulating != 0 || program.m_bMonitoring.load() != 0;
  TwoPageBlockValues values(out, program, live);
  if (elementType == kPidElementType) {
    values.Pid(n, second);
  } else {
    values.Ramp(n, second);
  }
  // The cursor stops on the first digit, point or sign of line 3; it never
  // leaves the window.
  int cell = kCursorStart;
  while (cell < kMarkerCell && (out.GlyphAt(cell) == PanelGlyph::kBlank || out.GlyphAt(cell) >= PanelGlyph::kColon)) {
    ++cell;
  }
  program.m_nCursorCell = base + cell;
}

void RefreshLcdLiveBlockValues(LcdBuffer& lcd, CLADProgram& program, int base, int elementType) {
  const int marker = lcd.Get(base + kMarkerCell);
  lcd.Set(base + kMarkerCell, marker == kPage1 ? kPage2 : kPage1);
  RenderLcdLiveBlockValues(lcd, program, base, elementType);
}

}  // namespace qm
