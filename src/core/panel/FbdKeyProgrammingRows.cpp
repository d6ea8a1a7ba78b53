// Up and Down on the FBD panel's main menu list (item 0) and on the output
// block of the block programming item's link screen (item 1, screen 0): the
// menu cursor with its window, and the output block's kind and number.

#include "FbdKeySteps.h"
#include "FbdMainMenu.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "PanelCellRules.h"

#include <core/model/CFBDProgram.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kLineCells = 16;
constexpr int kWindowLines = 4;
constexpr int kKindCell = 38;
constexpr int kSixteensCell = 39;
constexpr int kOnesCell = 40;
constexpr int kOlderKinds = 8;    ///< Q Y M N H L P S
constexpr int kCurrentKinds = 10;  ///< and the current generation's two more

int OutputCount(const CFBDProgram& p, int kind) { return std::max(1, p.ModelOperandCount(1, kind)); }

/// Kind letter's ring: the current generation has two kinds more.
int StepKind(const CFBDProgram& p, int kind, bool up) {
  const int kinds = p.IsQM3Family() ? kCurrentKinds : kOlderKinds;
  kind = std::clamp(kind, 0, kinds - 1);
  return up ? (kind + 1) % kinds : (kind + kinds - 1) % kinds;
}

}  // namespace

namespace FbdKeySteps {

bool MenuList(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  int& top = k.panel.m_nMenuTopLine;
  if (k.forward) {
    k.panel.BuildMainMenuScreen(p);
    p.m_nCursorCell = std::max(p.m_nCursorCell - kLineCells, 0);
    top = std::min(top, p.m_nCursorCell / kLineCells);
  } else {
    const int last = FbdMenuLastLine(p.m_bShowRunValues != 0);
    p.m_nCursorCell = std::min(p.m_nCursorCell + kLineCells, last * kLineCells);
    k.panel.BuildMainMenuScreen(p);
    top = std::max(top, p.m_nCursorCell / kLineCells - (kWindowLines - 1));
  }
  return true;
}

int StepOutputNumber(int number, int n, bool onesDigit, bool up) noexcept {
  n = std::max(n, 1);
  number = std::clamp(number, 1, std::max(n, 1));
  const int low = n % 16;
  if (onesDigit) {
    if (number > 15) {
      // Above 15 only the low digit turns, inside the sixteens.
      const int digit = number % 16;
      const int top = number / 16 == n / 16 ? low : 15;
      number = number / 16 * 16 + (up ? (digit >= top ? 0 : digit + 1) : (digit <= 0 ? top : digit - 1));
    } else {
      const int last = std::min(n, 15);
      number = up ? (number >= last ? 1 : number + 1) : (number <= 1 ? last : number - 1);
    }
  } else if (up) {
    number += 16;
    if (number > n) number %= 16;
  } else {
    number -= 16;
    if (number < 1) number = n / 16 * 16 + (number + 16) % 16;
  }
  // A block name is never formed from a number outside 1..n.
  return number < 1 || number > n ? 1 : number;
}

bool PwmInputRow(FbdKeyPress& k) {
  k.PutBack();
  const int row = k.Cursor() / kLineCells;
  k.MoveTo(kLineCells * ((row + (k.forward ? 3 : 1)) % 4));
  k.Save();
  return true;
}

bool OutputBlockName(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  k.PutBack();
  int& kind = k.keypad.m_nLinkOutputKind;
  const LcdBuffer& lcd = k.lcd();
  int number = 16 * PanelCellRules::GlyphHexValue(lcd.Get(kSixteensCell)) + PanelCellRules::GlyphHexValue(lcd.Get(kOnesCell));
  const int cursor = k.Cursor();
  if (cursor == kKindCell) {
    kind = StepKind(p, kind, k.forward);
    number = 1;
  } else {
    number = StepOutputNumber(number, OutputCount(p, kind), cursor == kOnesCell, k.forward);
  }
  CItemBase* block = p.FindOrCreateBlock(CFBDProgram::OutputKindToType(kind), CFBDProgram::BlockNameFor(kind, number));
  if (block != nullptr) {
    p.m_pPanelBlock = block;
    if (block != p.m_pPanelEditBlock.get()) p.m_pPanelEditBlock = block->Clone();
    k.panel.RenderBlockLinkScreen(p, *block);
  }
  k.Save();
  return true;
}

}  // namespace FbdKeySteps

}  // namespace qm
