/*
 * Draws a block's parameter screen by interpreting the layout table found for its type.
 * RenderBlockParameterScreen gathers the state into one ParamScreenInput, which the tables' text
 * functions read, and turns the block's mode into a bit that selects the rows. The order of
 * writing is part of the result, since later writes cover earlier ones: name, heading, settings,
 * then either wired operands or live values, and the page marker last. The formatting functions at
 * the end also serve the tables.
 */
#include "FbdParamScreen.h"

#include "FbdParamLayout.h"
#include "FbdScreenCells.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/panel/PanelProgramInputs.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace qm {

namespace {

constexpr int kScreenRowCells = FbdScreenCells::kRowCells;
constexpr int kNameCells = 4;
constexpr int kLabelLastCol = 13;
constexpr int kNumberCol = 14;
constexpr double kFloatMax = FLT_MAX;
// In this sub-state the screen falls back to stored settings even while the program runs.
constexpr int kFbdFieldEditSubState = 2;

int Cell(int row, int col) noexcept { return row * kScreenRowCells + col; }

// Page 0 in a table entry means it belongs to both pages; one-page layouts are drawn as page 1.
bool Applies(std::uint32_t modes, int page, std::uint32_t modeBit, int shownPage) noexcept {
  return (modes & modeBit) != 0 && (page == 0 || page == shownPage);
}

void WriteItem(FbdScreenCells& cells, const ParamItem& item, const ParamScreenInput& in) {
  const int at = Cell(item.row, item.col);
  if (item.text == nullptr) {
    cells.Codes(at, item.codes);
    return;
  }
  const std::string text = item.text(in);
  if (item.right) cells.Right(at, text);
  else cells.Left(at, text, item.count);
}

/// The operand wired to the pin, a three-character one widened; empty when none.
std::string WiredOperand(const ParamScreenInput& in, int pin) {
  std::string text = in.program.InputSourceText(&in.block, pin);
  if (text.size() == 3) text.insert(text.begin(), ' ');
  // A lone space also counts as unwired, so the stored value stays visible.
  return text == " " ? std::string() : text;
}

void WriteSource(FbdScreenCells& cells, CFBDProgram& program, const ParamSource& s, const ParamScreenInput& in) {
  const std::string text = WiredOperand(in, s.pin);
  if (text.empty()) return;
  if (s.blankBefore >= 0) cells.Blank(Cell(s.row, s.blankBefore));
  cells.Left(Cell(s.row, s.first), text);
  // Without an explicit last column the field ends at first + width - 1. For the data register
  // that is 7 + 6 - 1 = 12: a four-character operand fills columns 7 to 10, and the loop blanks 12
  // and 11, removing the last digit of the number underneath.
  const int last = s.last >= 0 ? s.last : s.first + s.width - 1;
  for (int k = 0; k < s.width - static_cast<int>(text.size()); ++k) cells.Blank(Cell(s.row, last - k));
  for (const int col : s.blankAfter) {
    if (col >= 0) cells.Blank(Cell(s.row, col));
  }
  if (s.cursorCell >= 0) program.m_nCursorCell = s.cursorCell;
}

void WriteHeading(FbdScreenCells& cells, const ParamLayout& layout, const CItemBase& block, std::uint32_t modeBit) {
  if ((layout.headingModes & modeBit) == 0) return;
  cells.Right(Cell(0, kLabelLastCol), layout.label);
  if (layout.number != nullptr) cells.Left(Cell(0, kNumberCol), ParamPrinted("%.2X", layout.number(block)), 2);
}

/// One page marker rule for every two-page block: only 297 keeps the second
/// page; a blank or any stale glyph opens a fresh screen on the first.
int ShownPage(int remembered) noexcept { return remembered == FbdParamPage::kSecond ? 2 : 1; }

}  // namespace

std::string ParamPrinted(const char* format, int value) {
  // Room for any int in the short formats used here; snprintf cuts longer output instead of
  // overrunning.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string TwoDigitText(std::string text) {
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

std::string TwoDigitText(int value) { return TwoDigitText(ParamPrinted("%d", value)); }

void RenderBlockParameterScreen(LcdBuffer& lcd, CFBDProgram& program, const CItemBase* block, int cursorCell,
                                int pendingTimeBase, const Clock& clock) {
  FbdScreenCells cells(lcd);
  // The page is remembered only on the screen itself, so the marker must be read before Clear
  // wipes it.
  const int remembered = cells.GlyphAt(FbdParamPage::kMarkerCell);
  cells.Clear();
  if (block == nullptr) return;
  cells.Left(0, block->m_strName, kNameCells);
  const ParamLayout* layout = FbdParamLayoutOf(block->m_nType);
  if (layout == nullptr) return;

  // Loaded once, so the monitoring flag and the clock chosen from it agree within one drawing.
  const bool monitored = program.m_bMonitoring.load() != 0;
  // A field being edited shows the settings as stored, a wired one its operand.
  const bool live = PanelRunning(program) && program.m_nPanelSubState != kFbdFieldEditSubState;
  ParamScreenInput in{*block, program, cursorCell, pendingTimeBase, live, monitored,
                      monitored ? ModuleClockNow() : clock.LocalNow(), layout->twoPages ? ShownPage(remembered) : 1};
  // A layout without a mode function counts as mode 0, so its masks must include bit 0.
  const std::uint32_t modeBit = ParamModes::Bit(layout->mode != nullptr ? layout->mode(*block) : 0);

  WriteHeading(cells, *layout, *block, modeBit);
  for (const ParamItem& item : layout->items) {
    if (!item.live && Applies(item.modes, item.page, modeBit, in.page)) WriteItem(cells, item, in);
  }
  // Operands go over the settings already written. While live they are skipped, so the numbers
  // stay readable beside the running values.
  if (!in.live) {
    for (const ParamSource& s : layout->sources) {
      if (Applies(s.modes, s.page, modeBit, in.page)) WriteSource(cells, program, s, in);
    }
  } else {
    for (const ParamItem& item : layout->items) {
      if (item.live && Applies(item.modes, item.page, modeBit, in.page)) WriteItem(cells, item, in);
    }
  }
  if (layout->twoPages) {
    cells.Glyph(FbdParamPage::kMarkerCell, in.page == 2 ? FbdParamPage::kSecond : FbdParamPage::kFirst);
  }
}

std::string FormatTimerValue(float value, int storedBase, int shownBase) {
  const auto decimals = [](int base) { return base == 0 ? 2 : base == 1 ? 1 : 0; };
  // Only the decimals differ between bases: 15 in base 2 becomes 15 * 10^(0 - 2) = 0.15 in base 0.
  // Seconds and minutes both have none, so 5 stays 5 between them.
  const double scaled = static_cast<double>(value) * std::pow(10.0, decimals(storedBase) - decimals(shownBase));
  // Scaling up can exceed the float range, and converting such a double would be undefined.
  const auto shown = static_cast<float>(std::clamp(scaled, -kFloatMax, kFloatMax));
  if (shownBase == 0) return FormatFixedPoint(shown, 2, 2);
  if (shownBase == 1) return FormatFixedPoint(shown, 3, 1);
  return FormatFixedPoint(shown, 4, 0);
}

std::string WeekdayAbbreviation(int weekday) {
  static constexpr const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  return weekday >= 0 && weekday <= 6 ? kDays[weekday] : "";
}

}  // namespace qm
