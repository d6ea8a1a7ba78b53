// Up and Down on a field of the PARAMETER item being edited (sub-state 4): the
// digit, reference, five-digit, clock and time-base rules by block kind at the
// cursor cell. A rule for digits never runs on a cell that shows a letter (an
// operand's prefix): SEL chooses a field's source, Up and Down only its digits.

#include "RunParameterKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "RunParameterLayouts.h"

#include <core/device/ClockCalendar.h>
#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelValueRange.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace qm::RunParameterKeys {

namespace {

using namespace PanelKeyOps;
using namespace RunParameterLayouts;
using PanelGlyph::kBlank;
using PanelGlyph::kDigit0;
using PanelGlyph::kDot;
constexpr int kAsMdBound = 32767;

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
bool In(int k, int from, int to) noexcept { return k >= from && k <= to; }

/// Where a field is edited: the key, the page and the cursor cell.
struct At {
  PanelKeyContext& c;
  RunParameterPage& page;
  int cell;
  bool up;
};

void Digit(At& a) {
  if (a.page.IsDigit(a.cell)) a.page.Set(a.cell, PanelCellRules::StepDigitGlyph(a.page.Cell(a.cell), a.up));
}
void BoundedDigit(At& a, int top) {
  if (a.page.IsDigit(a.cell)) a.page.Set(a.cell, PanelCellRules::StepBoundedDigitGlyph(a.page.Cell(a.cell), top, a.up));
}
void HexDigit(At& a) {
  if (HexDigitValue(a.page.Char(a.cell)) >= 0) a.page.Set(a.cell, PanelCellRules::StepHexDigitGlyph(a.page.Cell(a.cell), a.up));
}
/// The number of the reference whose digit is under the cursor (cell 63 is
/// the page digit, never a number's).
void Reference(At& a) {
  if (HexDigitValue(a.page.Char(a.cell)) < 0 || a.cell >= RunParameterPage::kPageCell) return;
  PanelCellRules::StepReferenceNumber(a.page.Lcd(), a.cell, a.up, P(a.c).IsQM3Family());
}

// --- five-digit fields ------------------------------------------------------------------------------

/// A signed field's layout with the cursor cells that step a place beside its
/// own (a point inside the field, a cell before it).
struct Group {
  SignedLayout layout;
  std::array<int, 2> aliasCells = {-1, -1};
  std::array<int, 2> aliasPlaces = {-1, -1};
};

constexpr Group Six(int s) { return {BlockFieldCodecs::SignedAt(s)}; }

/// The place (0 sign, 1..5 digits) a cursor cell steps; -1 for none.
int PlaceOf(const Group& g, int cell) noexcept {
  for (std::size_t i = 0; i < 2; ++i) {
    if (g.aliasCells[i] == cell) return g.aliasPlaces[i];
  }
  if (cell == g.layout.sign) return 0;
  const auto it = std::find(g.layout.digits.begin(), g.layout.digits.end(), cell);
  return it == g.layout.digits.end() ? -1 : 1 + static_cast<int>(it - g.layout.digits.begin());
}

int CellOf(const Group& g, int place) noexcept {
  return place == 0 ? g.layout.sign : g.layout.digits[static_cast<std::size_t>(place - 1)];
}

/// The six places of a field: places without a cell show no sign (a blank) or a leading 0.
std::array<int, 6> PlaceGlyphs(const RunParameterPage& page, const Group& g) {
  std::array<int, 6> glyphs{};
  for (int place = 0; place < 6; ++place) {
    const int k = CellOf(g, place);
    glyphs[static_cast<std::size_t>(place)] = k >= 0 ? page.Cell(k) : place == 0 ? kBlank : kDigit0;
  }
  return glyphs;
}

/// The range the keys keep a five-digit field in, read as the stepping reads it.
PanelCellRules::FiveDigitRange RangeAt(const PanelKeyContext& c, RunParameterPage& page, int cell,
                                       bool signedRange) noexcept {
  PanelCellRules::FiveDigitPlace where;
  where.twoPageBlock = P(c).m_bTwoPageBlock != 0;
  where.menuItem = 3;
  where.cursorCell = cell;
  where.signedRange = signedRange;
  return PanelCellRules::FiveDigitRangeAt(page.Lcd(), where);
}

/// A field showing an operand name steps its number only; a constant steps the
/// digit (or the sign) of its place within the screen's range.
void FiveDigits(At& a, const Group& g, bool signedRange) {
  const int refHigh = g.layout.name + 2;
  if (a.page.IsBlank(g.layout.nameTest)) {
    if (a.cell == refHigh || a.cell == refHigh + 1) Reference(a);
    return;
  }
  const int index = PlaceOf(g, a.cell);
  if (index < 0) return;
  std::array<int, 6> glyphs = PlaceGlyphs(a.page, g);
  PanelCellRules::StepSignedFiveDigits(glyphs, index, a.up, RangeAt(a.c, a.page, a.cell, signedRange));
  const int k = CellOf(g, index);
  if (k >= 0) a.page.Set(k, glyphs[static_cast<std::size_t>(index)]);
}

/// AS and MD: the sign toggles, the digits stay at or below 32767.
void ArithmeticField(At& a, int s) {
  const Group g = Six(s);
  if (a.page.IsBlank(g.layout.nameTest)) {
    FiveDigits(a, g, true);
  } else if (a.cell == s) {
    a.page.Set(s, PanelCellRules::ToggleSignGlyph(a.page.Cell(s)));
  } else {
    std::array<int, 5> digits{};
    for (int i = 0; i < 5; ++i) digits[static_cast<std::size_t>(i)] = a.page.Cell(s + 1 + i);
    PanelCellRules::StepBoundedMagnitude(digits, a.cell - s - 1, kAsMdBound, a.up);
    a.page.Set(a.cell, digits[static_cast<std::size_t>(a.cell - s - 1)]);
  }
}

/// The group of the line whose cells hold the cursor, or none.
const Group* GroupAt(std::span<const Group> groups, int cell) {
  for (const Group& g : groups) {
    const int first = g.layout.sign >= 0 ? g.layout.sign : g.aliasCells[0];
    const int last = std::max(g.layout.digits[4], g.layout.nameTest);
    if (In(cell, first, last)) return &g;
  }
  return nullptr;
}

/// A value block's five-digit field: its cells and whether its default range is signed.
struct FiveDigitField {
  Group group;
  bool signedRange = true;
};

/// PI: the first page's first two lines are signed, the rest not.
std::optional<FiveDigitField> PidField(const RunParameterPage& page, int cell) {
  const bool second = page.PageShown() == 2;
  const std::array<Group, 3> groups = {Six(20), second ? Group{kPidLine2} : Six(36), Group{kPidLine3}};
  const Group* g = GroupAt(groups, cell);
  if (g == nullptr) return std::nullopt;
  return FiveDigitField{*g, !second && g != &groups[2]};
}

/// MX and AR: line 0 (AR page 2), lines 1..3 by page and the ramp's mode.
std::optional<FiveDigitField> MultiplexRampField(const PanelKeyContext& c, const RunParameterPage& page, int cell,
                                                 bool ramp) {
  const int mode = ramp ? RunBlockMode(P(c), RunKind::AR, page.Number()) : 0;
  const bool second = ramp && page.PageShown() == 2;
  // Page 2 of a mode-1 ramp shows dd.dd on line 2, of a mode-2 ramp dddd.d on line 3.
  static constexpr Group kSixth = {kRampHundredths, {36, 39}, {1, 3}};
  const Group line2 = second && mode == 1 ? kSixth : Six(36);
  const Group line3 = second && mode == 2 ? Group{kRampTenths} : Six(52);
  const std::array<Group, 4> groups = {Six(4), Six(20), line2, line3};
  const Group* g = GroupAt(groups, cell);
  if (g == nullptr) return std::nullopt;
  return FiveDigitField{*g, true};
}

// --- kinds ------------------------------------------------------------------------------------------

void Timer(At& a);

void Counter(At& a) {
  if (!In(a.cell, 20, 24) && !In(a.cell, 36, 41) && !In(a.cell, 52, 57)) return;
  const int b = a.cell / 16 * 16;
  if (a.page.IsDigit(b + 4) && a.page.Cell(a.cell) != kDot) {
    Digit(a);
  } else if (a.cell == b + 6 || a.cell == b + 7) {
    Reference(a);
  }
}

void Compare(At& a) {
  if (In(a.cell, 20, 24) || In(a.cell, 36, 40)) {
    const int s = a.cell / 16 * 16 + 4;
    if ((a.cell == s + 3 || a.cell == s + 4) && a.page.IsDigit(s)) {
      Digit(a);
    } else if (a.cell == s + 2 || a.cell == s + 3) {
      Reference(a);
    } else if (a.cell == s || a.cell == s + 1) {
      Digit(a);
    }
  } else if (In(a.cell, 52, 56)) {
    if (a.page.IsDigit(52) && a.cell != 54) {
      Digit(a);
    } else if (a.cell == 54 || a.cell == 55) {
      Reference(a);
    }
  }
}

void Pid(At& a) {
  if (a.cell == 29 || a.cell == 30) {
    Reference(a);
    return;
  }
  if (a.cell == 31) {
    BoundedDigit(a, 3);
    return;
  }
  if (const std::optional<FiveDigitField> f = PidField(a.page, a.cell)) FiveDigits(a, f->group, f->signedRange);
}

/// MX and AR: line 0 (AR page 2), lines 1..3 by page and the ramp's mode.
void MultiplexRamp(At& a, bool ramp) {
  if (a.cell == 31) {
    BoundedDigit(a, 3);
    return;
  }
  if (const std::optional<FiveDigitField> f = MultiplexRampField(a.c, a.page, a.cell, ramp)) {
    FiveDigits(a, f->group, f->signedRange);
    if (f->group.layout.sign < 0) a.page.Set(36, kBlank);
  }
}

void Modbus(At& a) {
  const bool register1 = a.page.Char(37) == 'R';
  if (a.cell == 20) {
    BoundedDigit(a, 7);
  } else if ((a.cell == 38 || a.cell == 39) && register1) {
    Reference(a);
  } else if (a.cell == 21 || (In(a.cell, 36, 39) && !register1)) {
    HexDigit(a);
  } else if (a.cell == 54 || a.cell == 55) {
    Reference(a);
  }
}

// --- the clock switch ---------------------------------------------------------------------------------

int TwoDigits(const RunParameterPage& page, int units) { return 10 * page.Digit(units - 1) + page.Digit(units); }

void WriteTwoDigits(At& a, int value) {
  a.page.Set(a.cell - 1, kDigit0 + value / 10 % 10);
  a.page.Set(a.cell, kDigit0 + value % 10);
}

int Wrap(int value, int low, int high, bool up) noexcept {
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}

void TwoDigitField(At& a, int low, int high) { WriteTwoDigits(a, Wrap(TwoDigits(a.page, a.cell), low, high, a.up)); }

void Weekday(At& a) {
  const int language = P(a.c).m_nLcdLanguage;
  const int n = PanelCalendar::WeekdayFromGlyphs(language, a.page.Cell(a.cell - 1), a.page.Cell(a.cell));
  WriteLocalizedLabel(a.page.Lcd(), language, Wrap(n, 0, 6, a.up), a.cell - 1, a.cell);
}

/// The day of a date line: the month stands three cells before it, the year
/// six (the line's own date, whichever line).
void Day(At& a) {
  const int last = ClockCalendar::DaysInMonth(TwoDigits(a.page, a.cell - 6), TwoDigits(a.page, a.cell - 3));
  TwoDigitField(a, 1, last);
}

void ClockFields(At& a) {
  const int mode = RunBlockMode(P(a.c), RunKind::R, a.page.Number());
  const int k = a.cell;
  if (mode == 1 || mode == 2) {
    if (k == 37 || k == 53) Weekday(a);
    if (k == 40 || k == 56) TwoDigitField(a, 0, 23);
    if (k == 43 || k == 59) TwoDigitField(a, 0, 59);
  } else if (mode == 3) {
    if (In(k, 36, 37) || In(k, 52, 53)) Digit(a);
    if (k == 40 || k == 56) TwoDigitField(a, 1, 12);
    if (k == 43 || k == 59) Day(a);
  } else if (mode == 4) {
    if (k == 51) Weekday(a);
    if (k == 54) TwoDigitField(a, 0, 23);
    if (k == 57 || k == 60) TwoDigitField(a, 0, 59);
  }
}

// --- the timer's preset and time base ----------------------------------------------------------------

/// The four layouts of a timer's preset in cells 36..40 with the unit label of
/// cells 41..43: 1 dd.dd, 2 ddd.d, 3 dddd (seconds), 4 dddd (minutes).
int PresetLayout(const RunParameterPage& page) {
  if (page.Char(41) != 'S') return 4;
  if (page.Cell(38) == kDot) return 1;
  if (page.Cell(39) == kDot) return 2;
  return 3;
}

void WritePreset(At& a, const std::array<int, 4>& digits, int layout) {
  const int point = layout == 1 ? 38 : layout == 2 ? 39 : -1;
  std::size_t next = 0;
  for (int k = 36; k <= 40; ++k) {
    if (k == point) {
      a.page.Set(k, kDot);
    } else {
      a.page.Set(k, next < digits.size() ? digits[next++] : kBlank);
    }
  }
  WriteLcdLabel(a.page.Lcd(), layout == 4 ? LcdLabel::ParamMinutes : LcdLabel::ParamSeconds, P(a.c).m_nLcdLanguage, 41);
}

/// The time base steps 4 -> 1 -> 2 -> 3 -> 4 (Down the reverse) by moving the
/// point through the preset's four digits; a preset naming an operand only
/// switches the unit label.
void TimeBase(At& a) {
  const int layout = PresetLayout(a.page);
  if (!a.page.IsDigit(36)) {
    WriteLcdLabel(a.page.Lcd(), layout == 4 ? LcdLabel::ParamSeconds : LcdLabel::ParamMinutes, P(a.c).m_nLcdLanguage, 41);
    return;
  }
  std::array<int, 4> digits{};
  std::size_t n = 0;
  for (int k = 36; k <= 40 && n < digits.size(); ++k) {
    if (a.page.Cell(k) != kDot) digits[n++] = a.page.IsDigit(k) ? a.page.Cell(k) : kDigit0;
  }
  WritePreset(a, digits, a.up ? layout % 4 + 1 : (layout + 2) % 4 + 1);
}

void Timer(At& a) {
  if (a.cell == 41) {
    TimeBase(a);
    return;
  }
  if (!In(a.cell, 36, 40) && !In(a.cell, 52, 56)) return;
  const int s = a.cell < 52 ? 36 : 52;
  if (a.page.IsDigit(s) && a.page.Cell(a.cell) != kDot) {
    Digit(a);
  } else if (a.cell == s + 2 || a.cell == s + 3) {
    Reference(a);
  }
}

/// The five-digit field of the block shown under the cell, if any.
std::optional<FiveDigitField> ValueFieldAt(const PanelKeyContext& c, const RunParameterPage& page, int cell) {
  switch (page.Kind()) {
    case RunKind::PI: return PidField(page, cell);
    case RunKind::MX: return MultiplexRampField(c, page, cell, false);
    case RunKind::AR: return MultiplexRampField(c, page, cell, true);
    default: return std::nullopt;
  }
}

}  // namespace

bool FieldValueInRange(PanelKeyContext& c) {
  RunParameterPage page(Lcd(c));
  const int cell = P(c).m_nCursorCell;
  const std::optional<FiveDigitField> f = ValueFieldAt(c, page, cell);
  if (!f || page.IsBlank(f->group.layout.nameTest)) return true;  // no such field, or an operand
  return PanelCellRules::TakesSignedGlyphs(RangeAt(c, page, cell, f->signedRange), PlaceGlyphs(page, f->group));
}

void EditField(PanelKeyContext& c) {
  RunParameterPage page(Lcd(c));
  At a{c, page, P(c).m_nCursorCell, c.up};
  if (!In(a.cell, 0, LcdBuffer::kWindowCells - 1)) return;
  switch (page.Kind()) {
    case RunKind::T: Timer(a); break;
    case RunKind::C: Counter(a); break;
    case RunKind::G: Compare(a); break;
    case RunKind::AS:
    case RunKind::MD:
      for (const int s : {20, 36, 52}) {
        if (In(a.cell, s, s + 5)) ArithmeticField(a, s);
      }
      break;
    case RunKind::PI: Pid(a); break;
    case RunKind::MX: MultiplexRamp(a, false); break;
    case RunKind::AR: MultiplexRamp(a, true); break;
    case RunKind::MU: Modbus(a); break;
    case RunKind::R: ClockFields(a); break;
    default: break;
  }
}

}  // namespace qm::RunParameterKeys
