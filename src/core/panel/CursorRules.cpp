/*
 * Finds the cursor's next cell on a panel screen from a table of rules. Step takes the first rule
 * whose cell, state, item and tests all match, computes its target and then adjusts that by what
 * the cells there show. StepCycle instead walks a fixed list of positions. Both return the new
 * position and leave storing it to the caller.
 */
#include "CursorRules.h"

#include "LcdBuffer.h"
#include "PanelCellRules.h"
#include "PanelGlyphs.h"

#include <algorithm>

namespace qm::CursorRules {

namespace {

constexpr int kLabel = PanelGlyph::kColon;  // 305 and above: letters and signs, no value

bool IsDigit(int g) noexcept { return g >= PanelGlyph::kDigit0 && g <= PanelGlyph::kDigit0 + 9; }
bool IsBlank(int g) noexcept { return g == PanelGlyph::kBlank; }
bool BlankOrLabel(int g) noexcept { return IsBlank(g) || g >= kLabel; }

bool Holds(int g, const Test& t) noexcept {
  switch (t.glyph) {
    case Glyph::Digit: return IsDigit(g);
    case Glyph::NotDigit: return !IsDigit(g);
    case Glyph::Blank: return IsBlank(g);
    case Glyph::NotBlank: return !IsBlank(g);
    case Glyph::Dot: return g == PanelGlyph::kDot;
    case Glyph::DigitOrDot: return IsDigit(g) || g == PanelGlyph::kDot;
    case Glyph::Is: return g == t.a;
    case Glyph::IsNot: return g != t.a;
    case Glyph::AtLeast: return g >= t.a;
    case Glyph::Below: return g < t.a;
    case Glyph::Between: return g >= t.a && g <= t.b;
    case Glyph::BlankOrAtLeast: return IsBlank(g) || g >= t.a;
    case Glyph::NotBlankBelow: return !IsBlank(g) && g < t.a;
    case Glyph::NotBlankOrColon: return !IsBlank(g) && g != PanelGlyph::kColon;
  }
  return false;
}

/// Reads the cells of one screen only; a cell outside it reads blank.
class ScreenCells {
public:
  explicit ScreenCells(const Screen& s) noexcept : m_s(s) {}
  bool Inside(int r) const noexcept { return r >= 0 && r < m_s.size; }
  // Neighbour tests at the screen's edges therefore see a blank instead of cells of another page.
  int Glyph(int r) const noexcept { return Inside(r) ? m_s.lcd.Get(m_s.base + r) : PanelGlyph::kBlank; }
  int Clamp(int r) const noexcept { return std::clamp(r, 0, m_s.size - 1); }

  bool Passes(const Test& t, int r) const noexcept {
    switch (t.ref) {
      case kNoTest: return true;
      case kLeftCell: return Holds(Glyph(r - 1), t);
      case kRightCell: return Holds(Glyph(r + 1), t);
      case kValue0: return Holds(m_s.values[0], t);
      case kValue1: return Holds(m_s.values[1], t);
      default: return Holds(Glyph(t.ref), t);
    }
  }

  bool Applies(const Rule& rule, int r) const noexcept {
    // Bit r of the mask stands for cell r, so r must be below the mask's width.
    if (((rule.cells >> r) & 1U) == 0) return false;
    if ((rule.states & (m_s.editing ? kEdit : kBrowse)) == 0) return false;
    // Item 0 in a rule matches whatever item the screen has.
    if (rule.item != 0 && rule.item != m_s.item) return false;
    return std::all_of(rule.tests.begin(), rule.tests.end(), [&](const Test& t) { return Passes(t, r); });
  }

  int Moved(const Rule& rule, int r) const noexcept {
    switch (rule.move) {
      case Move::Stay: return r;
      case Move::By: return r + rule.n;
      case Move::To: return rule.n;
      // Keeps the line and replaces the column: from cell 40 with n = 5 the result is 32 + 5 = 37.
      case Move::ToColumn: return r - r % 16 + rule.n;
    }
    return r;
  }

  // The flags act in this fixed order, each on the cell the previous one reached, so a step over a
  // point can land on a blank that the next flag then handles.
  int Follow(const Rule& rule, int r) const noexcept {
    const int d = m_s.direction;
    r = Clamp(r);
    if ((rule.then & kPointSkip) != 0 && Glyph(r) == PanelGlyph::kDot) r = Clamp(r + d);
    if ((rule.then & kMoreOnBlank) != 0 && IsBlank(Glyph(r))) r = Clamp(r + d * rule.extra);
    if ((rule.then & kBackOnBlankOrLabel) != 0 && BlankOrLabel(Glyph(r))) r = Clamp(r - d);
    if ((rule.then & kScan) != 0) {
      while (Inside(r + d) && BlankOrLabel(Glyph(r))) r += d;
    }
    if ((rule.then & kLetterOnBlank) != 0 && IsBlank(Glyph(r))) {
      // Browsing under item 2 falls back to cell 45; otherwise the cursor takes one step back.
      r = !m_s.editing && m_s.item == 2 ? 45 : Clamp(r - d);
    }
    if ((rule.then & kSkipDotBeyond) != 0 && Glyph(r + d) == PanelGlyph::kDot) r = Clamp(r + d);
    return r;
  }

private:
  const Screen& m_s;
};

}  // namespace

int Step(std::span<const Rule> rules, const Screen& s) {
  const ScreenCells cells(s);
  const int r = s.cursor - s.base;
  if (!cells.Inside(r)) return s.cursor;
  for (const Rule& rule : rules) {
    if (!cells.Applies(rule, r)) continue;
    // Returns before Follow, so a Stay rule placed early pins the cursor and hides the later rules
    // for that cell.
    if (rule.move == Move::Stay) return s.cursor;
    int cursor = s.base + cells.Follow(rule, cells.Moved(rule, r));
    if ((rule.then & kSnap) != 0) {
      // The snap searches the cursor's own line, which is inside the screen.
      cursor = PanelCellRules::SnapCursorToEditableCell(s.lcd, cursor);
    }
    return cursor;
  }
  return s.cursor;
}

int StepCycle(std::span<const int> cycle, int cursor, int direction) noexcept {
  const auto at = std::find(cycle.begin(), cycle.end(), cursor);
  // A cursor outside the cycle gives -1; an empty cycle ends here too, before the remainder by n.
  if (at == cycle.end()) return -1;
  const auto n = static_cast<int>(cycle.size());
  const int i = static_cast<int>(at - cycle.begin());
  // Going back adds n - 1 instead of subtracting 1, which keeps the index from turning negative:
  // with n = 4, position 0 goes to 3.
  return cycle[static_cast<std::size_t>((i + (direction > 0 ? 1 : n - 1)) % n)];
}

}  // namespace qm::CursorRules
