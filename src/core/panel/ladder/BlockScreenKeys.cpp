/*
 * Gives the block screens' keys their cell access and their entry points. BlockPage turns page
 * cells into buffer cells by adding the base, and reads number and mode back from the glyphs. The
 * handlers keep no state: they pass the context on, and for Up and Down the program's sub-state
 * picks the receiver.
 */
#include "BlockScreenKeys.h"

#include "BlockFieldForms.h"
#include "BlockFieldNavigation.h"
#include "BlockFieldRules.h"
#include "BlockFieldStores.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

// --- BlockPage -------------------------------------------------------------------------------------

int BlockPage::Cell(int r) const noexcept { return m_lcd.Get(m_base + r); }
void BlockPage::Set(int r, int glyph) noexcept { m_lcd.Set(m_base + r, glyph); }
char BlockPage::Char(int r) const noexcept { return GlyphToChar(Cell(r)); }
// Relies on the ten digit glyphs being consecutive, as do the subtractions that turn a glyph into
// its value.
bool BlockPage::IsDigit(int r) const noexcept {
  const int g = Cell(r);
  return g >= PanelGlyph::kDigit0 && g <= PanelGlyph::kDigit0 + 9;
}
int BlockPage::Number() const noexcept {
  const int high = HexDigitValue(Char(46));
  const int low = HexDigitValue(Char(47));
  // Cells showing 1 and A give 26; one unreadable cell makes the whole number -1, since 0 would
  // look like a real reading.
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}
int BlockPage::Mode() const noexcept { return IsDigit(4) ? Cell(4) - PanelGlyph::kDigit0 : 0; }

namespace BlockScreenKeys {

namespace {

constexpr int kEditSubState = 4;
constexpr int kKindSubState = 5;

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }

}  // namespace

void ResetBlockRecord(CLADProgram& program, char kind, int mode, int n) {
  BlockFieldStores::ResetBlockRecord(program, kind, mode, n);
}

bool ResetBlock(PanelKeyContext& c) { return BlockFieldStores::ResetBlock(c); }

bool Sel(PanelKeyContext& c) { return BlockFieldForms::Sel(c); }

bool UpDown(PanelKeyContext& c) {
  switch (P(c).m_nPanelSubState) {
    case 3: return BlockFieldNavigation::Navigate(c);
    case kEditSubState: return BlockFieldRules::EditField(c);
    case kKindSubState: return BlockFieldRules::SelectBlock(c);
    // Other sub-states report true and change nothing.
    default: return true;
  }
}

bool StepBlock(PanelKeyContext& c) { return BlockFieldNavigation::StepBlock(c); }

bool Ok(PanelKeyContext& c) { return BlockFieldStores::Ok(c); }

}  // namespace BlockScreenKeys

}  // namespace qm
