#include "FbdLcdWindow.h"

#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

constexpr int kColonCell = 60;  ///< line 3, column 12 of the main screen

bool InWindow(int cell, int top) noexcept {
  const int pos = cell - LcdBuffer::kLineCells * top;
  return pos >= 0 && pos < LcdBuffer::kWindowCells;
}

/// The cursor cell shows the block cursor or its own glyph, inside the window only.
void PutCursor(LcdBuffer& lcd, const FbdLcdState& s, int top, int glyph) {
  if (InWindow(s.cursorCell, top)) lcd.Set(s.cursorCell, glyph);
}

/// The password prompt stays over the main screen until a key closes it, also
/// when the run that offered it ends (its HMI pages go, the prompt does not).
bool ShowsMainScreen(const FbdLcdState& s) noexcept { return !s.hmiPageShown && s.hmiCount <= 0 && !s.passwordEntry; }

/// Level 1 before the cells are drawn: the live main screen, the colon, the HMI field cursor.
int PrepareMainScreen(const FbdLcdState& s, LcdBuffer& lcd) {
  int mainCursor = -1;
  if (ShowsMainScreen(s)) {
    if (s.mainScreen != nullptr) mainCursor = RenderLcdMainScreen(lcd, *s.mainScreen).cursorCell;
    if (s.statusPage == 0 && !s.passwordEntry) lcd.Set(kColonCell, s.blinkVisible ? PanelGlyph::kColon : PanelGlyph::kBlank);
  }
  if (s.hmiFieldCursor && !s.hmiFieldEdit) {
    PutCursor(lcd, s, 0, s.blinkVisible ? PanelGlyph::kBlockCursor : s.glyphUnderCursor);
  }
  return mainCursor;
}

bool BlockCursorState(const FbdLcdState& s) noexcept {
  switch (s.subState) {
    case 0: case 3: case 5: case 6: case 7: case 8: return true;
    case 4: return s.menuItem >= 16 && s.menuItem <= 18;
    default: return false;
  }
}

/// The blink rule after the cells are drawn; the underline is drawn in this paint.
void ApplyBlink(const FbdLcdState& s, LcdBuffer& lcd, FbdLcdStep& step) {
  if (s.timedMessage) return;
  const int top = step.topLine;
  const int pos = s.cursorCell - LcdBuffer::kLineCells * top;
  const bool inWindow = InWindow(s.cursorCell, top);
  const auto underline = [&] {
    if (inWindow) step.frame.underline = pos;
  };
  if (s.level == 2 || s.passwordFromMain) {
    if (!s.blinkVisible) {
      PutCursor(lcd, s, top, s.glyphUnderCursor);
    } else if (BlockCursorState(s)) {
      const bool noBlock = s.menuItem == 9 || (s.menuItem == 5 && s.simulateOrMonitor);
      PutCursor(lcd, s, top, noBlock ? s.glyphUnderCursor : PanelGlyph::kBlockCursor);
    } else {
      underline();
    }
    return;
  }
  if (s.hmiFieldEdit) {
    if (s.blinkVisible) underline();
    else PutCursor(lcd, s, top, s.glyphUnderCursor);
  }
  if (s.passwordEntry) {
    if (!s.blinkVisible) PutCursor(lcd, s, top, s.glyphUnderCursor);
    else if (s.subState == 10) underline();
    else PutCursor(lcd, s, top, PanelGlyph::kBlockCursor);
  }
}

}  // namespace

int FbdLcdTopLine(const FbdLcdState& s) noexcept {
  if (s.level != 2) return 0;
  switch (s.menuItem) {
    case 0: return s.menuTopLine;
    case 4: return s.drTopLine;
    case 8: return s.panelRunning ? s.listTopLine : 0;
    case 12: case 16: case 19: return s.listTopLine;
    default: return 0;
  }
}

FbdLcdStep StepFbdLcd(const FbdLcdState& s, LcdBuffer& lcd) {
  FbdLcdStep step;
  step.topLine = LcdBuffer::ClampTop(FbdLcdTopLine(s));
  if (s.level == 1 && !s.passwordFromMain) step.mainCursor = PrepareMainScreen(s, lcd);
  const int first = LcdBuffer::kLineCells * step.topLine;
  for (int i = 0; i < LcdBuffer::kWindowCells; ++i) step.frame.glyphs[static_cast<std::size_t>(i)] = lcd.Get(first + i);
  const int past = first + LcdBuffer::kWindowCells;
  step.frame.pastWindow = past < LcdBuffer::kCells ? lcd.Get(past) : -1;
  ApplyBlink(s, lcd, step);
  return step;
}

}  // namespace qm
