/*
 * Row actions for the keypad's key tables, with the conditions those tables test. The cursor steps
 * read the glyphs on the LCD, not the block's words, so a screen has to be drawn before a step can
 * judge where the cursor may stand. A step with a bool result returns true to ask for a repaint
 * and false for none.
 */
#include "FbdKeySteps.h"

#include "FbdPanel.h"
#include "FbdPanelKeys.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/PanelGlyphs.h>

namespace qm::FbdKeySteps {

namespace {

constexpr int kLastPageType = 13;

}  // namespace

bool IsDigit(int glyph) noexcept { return glyph >= PanelGlyph::kDigit0 && glyph <= PanelGlyph::kDigit0 + 9; }
bool IsDigitOrPoint(int glyph) noexcept { return IsDigit(glyph) || glyph == PanelGlyph::kDot; }

void ShowBlock(FbdKeyPress& press) {
  CItemBase* block = press.Block();
  if (block == nullptr) return;
  if (block->m_nType <= kLastPageType) press.panel.RenderBlockPage(press.p, *block, -1, -1);
  else press.panel.RenderBlockParameterScreen(press.p, block, -1, -1);
}

void TurnPage(FbdKeyPress& press) {
  const int page = press.Page();
  if (page == 0) return;
  // The digit goes in before ShowBlock, which gets no page number: cell 63 carries it to the
  // redraw.
  press.lcd().Set(kPageCell, PanelGlyph::kDigit0 + (page == 1 ? 2 : 1));
  ShowBlock(press);
}

bool SkipToDigit(FbdKeyPress& press) {
  press.MoveTo(FbdPanelKeys::SkipCursorToDigit(press.panel, press.Cursor()));
  return true;
}

bool SkipOffBlankOrLetter(FbdKeyPress& press) {
  const int g = press.Glyph(press.Cursor());
  if (g == PanelGlyph::kBlank || g >= PanelGlyph::kLetterA) SkipToDigit(press);
  return true;
}

bool PastPoint(FbdKeyPress& press) {
  if (press.Glyph(press.Cursor()) == PanelGlyph::kDot) press.MoveTo(press.Cursor() + (press.forward ? 1 : -1));
  return true;
}

bool NextDigitOnly(FbdKeyPress& press) {
  const int next = press.Cursor() + (press.forward ? 1 : -1);
  // Stops at the row's ends: forward from 47 gives 48, column 0, and the cursor stays.
  if (next % 16 != (press.forward ? 0 : 15) && IsDigitOrPoint(press.Glyph(next))) press.MoveTo(next);
  return true;
}

bool NextDigit(FbdKeyPress& press) {
  NextDigitOnly(press);
  return PastPoint(press);
}

bool Nothing(FbdKeyPress& /*press*/) { return false; }
bool Repaint(FbdKeyPress& /*press*/) { return true; }

// Also true while a relay is monitored, so a row with this condition covers both states.
bool Simulating(const FbdKeyPress& press) noexcept {
  return press.p.m_bSimulating != 0 || press.p.m_bMonitoring.load() != 0;
}
bool Monitoring(const FbdKeyPress& press) noexcept { return press.p.m_bMonitoring.load() != 0; }
bool NoBlock(const FbdKeyPress& press) noexcept { return press.Block() == nullptr; }

}  // namespace qm::FbdKeySteps
