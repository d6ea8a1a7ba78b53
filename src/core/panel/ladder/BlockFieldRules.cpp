#include "BlockFieldRules.h"

#include "BlockFieldNavigation.h"
#include "BlockModeSet.h"
#include "BlockRangeFields.h"
#include "BlockScreenKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ParamText.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelValueRange.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace qm::BlockFieldRules {

namespace {

using namespace PanelKeyOps;
using PanelGlyph::kBlank;
using PanelGlyph::kDigit0;

constexpr int kNameCell = 45;
constexpr int kNumberCell = 47;
constexpr int kNoOperandL = 323;  ///< 'L' of the no-operand form "Low"
constexpr int kCappedRunTop = 32767;
constexpr int kRunColumn = 5;     ///< the capped run's first digit

// --- the rows ------------------------------------------------------------------------------------------

/// What the line must show for a row to apply.
enum class When : std::uint8_t {
  Always,
  DigitAt,          ///< cell at holds a digit
  DigitAtNotDot,    ///< cell at holds a digit and the cursor's cell no '.'
  DigitAtNotOn,     ///< cell at holds a digit and the cursor is not on cell at2
  LineDigitNotDot,  ///< the line's column at holds a digit and the cursor's cell no '.'
  DigitPairNotDot,  ///< cell at is a digit or above, cell at + 1 a digit or below, no '.' under the cursor
  BlankAt,          ///< cell at is blank (the field shows an operand)
  NotLetterAt,      ///< cell at shows no letter at2
  Page1,            ///< the page digit of cell 63 is 1
  Page2,
  Page2Mode1,       ///< page 2 of a ramp in mode 1
  Page2NotMode1,    ///< page 2 of a ramp in any other mode: mode 2's layout
};

/// The range a signed field keeps.
enum class Sign : std::uint8_t { Unsigned, Signed, Registers };

/// A signed field's six values: a sign and five digits, by cell; a point
/// between them edits the digit before it.
constexpr int kBlankSlot = -1;
constexpr int kZeroSlot = -2;
struct SignedSlots {
  std::array<int, 6> cells;
  int blankAfter = -1;  ///< a cell the step leaves blank
};
// clang-format off
constexpr SignedSlots kSlots[] = {
    {{4, 5, 6, 7, 8, 9}}, {{20, 21, 22, 23, 24, 25}}, {{36, 37, 38, 39, 40, 41}}, {{52, 53, 54, 55, 56, 57}},
    {{kBlankSlot, kZeroSlot, 37, 38, 40, 41}, 36},  // the ramp's line 2 on page 2: 00.00
    {{kBlankSlot, 53, 54, 55, 56, 58}},             // the ramp's line 3 on page 2 in mode 2: 0000.0
    {{52, 53, 54, 55, 57, 58}},                     // the PID's line 3: 000.00
    {{36, 37, 38, 39, 40, 42}},                     // the PID's line 2 on page 2: 0000.0
    {{37, 38, 39, 40, 41, 42}},                     // a data register
};
// clang-format on
enum Slots { kLine0, kLine1, kLine2, kLine3, kRampLine2, kRampLine3, kPidLine3, kPidLine2, kRegisterSlots };

constexpr std::uint32_t kAllModes = BlockModeSet::kAll;
using BlockModeSet::Except;
constexpr std::uint32_t Modes(std::initializer_list<int> modes) { return BlockModeSet::Of(modes); }

struct FieldRow {
  int low;
  int high;
  FieldRule rule;
  int a = -1;
  int b = -1;
  char letter = '\0';  ///< ModeDigit, TwoState: the letter whose mode fields are drawn again
  std::uint32_t modes = kAllModes;
  When when = When::Always;
  int at = 0;
  int at2 = 0;
  constexpr FieldRow WithLayout(char l) const {
    FieldRow r = *this;
    r.letter = l;
    return r;
  }
  constexpr FieldRow In(std::uint32_t m) const {
    FieldRow r = *this;
    r.modes = m;
    return r;
  }
  constexpr FieldRow If(When w, int cell = 0, int other = 0) const {
    FieldRow r = *this;
    r.when = w;
    r.at = cell;
    r.at2 = other;
    return r;
  }
};

constexpr FieldRow Rule(int low, int high, FieldRule rule, int a = -1, int b = -1) { return {low, high, rule, a, b}; }
constexpr FieldRow Mode(int cell, int low, int high, char letter) {
  return {cell, cell, FieldRule::ModeDigit, low, high, letter};
}
/// A signed field of six slots; a the slots, b how it is signed.
constexpr FieldRow SignedField(int low, int high, Slots slots, Sign sign) {
  return {low, high, FieldRule::SignedField, slots, static_cast<int>(sign)};
}
/// The number of an operand the line shows in place of a constant (its last digit cell blank).
constexpr FieldRow OperandNumber(int low, int blank) {
  return FieldRow{low, low + 1, FieldRule::ReferenceNumber}.If(When::BlankAt, blank);
}
using R = FieldRule;

// clang-format off
constexpr FieldRow kTimer[] = {
    Mode(4, 0, 6, 'T'),
    Rule(18, 18, R::TimeBase, 1, 4),
    Rule(36, 40, R::Digit).If(When::DigitAtNotDot, 36),
    Rule(38, 39, R::ReferenceNumber),
    Rule(48, 48, R::ReferenceLetter),
    Rule(49, 50, R::ReferenceNumber, 50),
};
constexpr FieldRow kCounter[] = {
    Mode(4, 0, 8, 'C'),
    Rule(18, 18, R::TwoState).In(Modes({7, 8})),
    Rule(16, 16, R::ReferenceLetter).In(Except({7, 8})),
    Rule(17, 18, R::ReferenceNumber, -1, 16).In(Except({7, 8})),
    Rule(48, 48, R::ReferenceLetter).In(Except({8})),
    Rule(49, 50, R::ReferenceNumber, -1, 48).In(Except({8})),
    Rule(21, 25, R::Digit).If(When::LineDigitNotDot, 5), Rule(23, 24, R::ReferenceNumber),
    Rule(37, 42, R::Digit).If(When::LineDigitNotDot, 5), Rule(39, 40, R::ReferenceNumber),
    Rule(53, 58, R::Digit).If(When::LineDigitNotDot, 5), Rule(55, 56, R::ReferenceNumber),
};
constexpr FieldRow kClock[] = {
    Mode(18, 0, 4, 'R'),
    Rule(6, 6, R::Weekday).In(Modes({1, 2, 4})), Rule(9, 9, R::Weekday).In(Modes({1, 2, 4})),
    Rule(5, 6, R::Digit).In(Modes({3})), Rule(8, 9, R::Digit).In(Modes({3})),
    Rule(38, 38, R::Month).In(Modes({3})), Rule(54, 54, R::Month).In(Modes({3})),
    Rule(38, 38, R::TwoDigits, 0, 23), Rule(54, 54, R::TwoDigits, 0, 23),
    Rule(41, 41, R::Day).In(Modes({3})), Rule(57, 57, R::Day).In(Modes({3})),
    Rule(41, 41, R::TwoDigits, 0, 59), Rule(57, 57, R::TwoDigits, 0, 59),
};
constexpr FieldRow kCompare[] = {
    Mode(4, 0, 7, 'G'),
    Rule(53, 57, R::Digit).If(When::DigitAtNotOn, 53, 55), Rule(55, 56, R::ReferenceNumber),
    Rule(24, 25, R::Digit).If(When::DigitAt, 21), Rule(24, 24, R::ReferenceNumber),
    Rule(40, 41, R::Digit).If(When::DigitAt, 37), Rule(40, 40, R::ReferenceNumber),
    Rule(23, 23, R::ReferenceNumber), Rule(39, 39, R::ReferenceNumber),
    Rule(21, 22, R::Digit), Rule(37, 38, R::Digit),
};
constexpr FieldRow kFilter[] = {
    Mode(4, 0, 4, 'F'),
    Rule(18, 18, R::FilterSetting, 1, 3),
    Rule(37, 40, R::Digit).If(When::DigitPairNotDot, 37), Rule(39, 40, R::ReferenceNumber),
    Rule(53, 56, R::Digit).If(When::DigitPairNotDot, 53), Rule(55, 56, R::ReferenceNumber),
};
constexpr FieldRow kHmi[] = {Rule(4, 4, R::TwoState, 1)};
constexpr FieldRow kLink[] = {
    Mode(4, 1, 2, 'L'), Rule(18, 18, R::LinkWidth), Rule(20, 20, R::LinkKind), Rule(21, 22, R::LinkFirst),
    Rule(54, 54, R::LinkRegister),
};
constexpr FieldRow kPwm[] = {
    Mode(4, 1, 2, 'P'), Rule(11, 11, R::PwmStage, 1, 8), Rule(31, 31, R::TwoState),
    Rule(16, 16, R::ReferenceLetter), Rule(32, 32, R::ReferenceLetter), Rule(48, 48, R::ReferenceLetter),
    Rule(17, 18, R::ReferenceNumber, -1, 16), Rule(33, 34, R::ReferenceNumber, -1, 32),
    Rule(49, 50, R::ReferenceNumber, -1, 48),
    OperandNumber(39, 41), OperandNumber(55, 57), Rule(37, 41, R::CappedRun), Rule(53, 57, R::CappedRun),
};
constexpr FieldRow kShift[] = {
    Rule(18, 18, R::ShiftWidth), Rule(36, 36, R::ShiftKind), Rule(37, 38, R::ShiftFirst),
    Rule(32, 32, R::ReferenceLetter), Rule(33, 34, R::ReferenceNumber, 34),
};
constexpr FieldRow kModbus[] = {
    Mode(4, 1, 5, '\0'), Mode(23, 0, 7, '\0'), Rule(24, 24, R::HexDigit),
    Rule(37, 40, R::HexDigit).If(When::NotLetterAt, 37, 'D'), Rule(39, 40, R::ReferenceNumber),
    Rule(55, 56, R::ReferenceNumber),
};
constexpr FieldRow kArithmetic[] = {
    OperandNumber(23, 25), OperandNumber(39, 41), OperandNumber(55, 57),
    Rule(20, 20, R::Sign), Rule(36, 36, R::Sign), Rule(52, 52, R::Sign),
    Rule(21, 25, R::CappedRun), Rule(37, 41, R::CappedRun), Rule(53, 57, R::CappedRun),
    Rule(29, 30, R::ReferenceNumber),
};
constexpr FieldRow kRamp[] = {
    OperandNumber(7, 9), OperandNumber(23, 25), OperandNumber(39, 41), OperandNumber(55, 57),
    SignedField(4, 9, kLine0, Sign::Signed), SignedField(20, 25, kLine1, Sign::Signed),
    SignedField(36, 41, kRampLine2, Sign::Signed).If(When::Page2Mode1), SignedField(36, 41, kLine2, Sign::Signed),
    SignedField(52, 58, kRampLine3, Sign::Signed).If(When::Page2NotMode1), SignedField(52, 57, kLine3, Sign::Signed),
    Rule(2, 2, R::TwoState, 1).WithLayout('A'),
    Rule(16, 16, R::ReferenceLetter), Rule(32, 32, R::ReferenceLetter),
    Rule(17, 18, R::ReferenceNumber, 18), Rule(33, 34, R::ReferenceNumber, 34), Rule(29, 30, R::ReferenceNumber),
};
constexpr FieldRow kPid[] = {
    OperandNumber(23, 25), OperandNumber(39, 41), OperandNumber(55, 57), Rule(29, 30, R::ReferenceNumber),
    Rule(2, 2, R::DigitRange, 0, 3),
    SignedField(53, 55, kPidLine3, Sign::Unsigned), SignedField(57, 58, kPidLine3, Sign::Unsigned),
    SignedField(20, 25, kLine1, Sign::Signed).If(When::Page1), SignedField(36, 41, kLine2, Sign::Signed).If(When::Page1),
    SignedField(20, 25, kLine1, Sign::Unsigned).If(When::Page2),
    SignedField(37, 40, kPidLine2, Sign::Unsigned).If(When::Page2), SignedField(42, 42, kPidLine2, Sign::Unsigned).If(When::Page2),
};
constexpr FieldRow kMultiplexer[] = {
    OperandNumber(7, 9), OperandNumber(23, 25), OperandNumber(39, 41), OperandNumber(55, 57),
    SignedField(4, 9, kLine0, Sign::Signed), SignedField(20, 25, kLine1, Sign::Signed),
    SignedField(36, 41, kLine2, Sign::Signed), SignedField(52, 57, kLine3, Sign::Signed),
    Rule(2, 2, R::DigitRange, 0, 3), Rule(16, 16, R::ReferenceLetter), Rule(32, 32, R::ReferenceLetter),
    Rule(17, 18, R::ReferenceNumber, 18), Rule(33, 34, R::ReferenceNumber, 34),
};
constexpr FieldRow kRegister[] = {OperandNumber(40, 42), SignedField(37, 42, kRegisterSlots, Sign::Registers)};
// clang-format on

/// A kind's rows and the cell of its mode digit.
struct KindRules {
  std::span<const FieldRow> rows;
  int modeCell = 4;
};

KindRules RulesOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::T: return {kTimer};
    case BlockKind::C: return {kCounter};
    case BlockKind::R: return {kClock, 18};
    case BlockKind::G:
    case BlockKind::LG: return {kCompare};
    case BlockKind::F: return {kFilter};
    case BlockKind::H: return {kHmi};
    case BlockKind::L: return {kLink};
    case BlockKind::P: return {kPwm};
    case BlockKind::S: return {kShift};
    case BlockKind::MU: return {kModbus};
    case BlockKind::AS:
    case BlockKind::MD: return {kArithmetic};
    case BlockKind::AR: return {kRamp, 2};
    case BlockKind::PI: return {kPid, 2};
    case BlockKind::MX: return {kMultiplexer, 2};
    case BlockKind::DR: return {kRegister};
    default: return {};
  }
}

/// The data register's screen has no name: D and R stand in cells 32 and 33.
BlockKind KindShown(const BlockPage& page) {
  const BlockKind kind = page.Kind();
  if (kind == BlockKind::None && page.Char(32) == 'D' && page.Char(33) == 'R') return BlockKind::DR;
  return kind;
}

// --- matching ------------------------------------------------------------------------------------------

int DigitOf(const BlockPage& page, int r) { return page.IsDigit(r) ? page.Cell(r) - kDigit0 : -1; }

bool Applies(const BlockPage& page, const FieldRow& row, int r, int mode) {
  if (r < row.low || r > row.high) return false;
  if (!BlockModeSet::Has(row.modes, mode)) return false;
  const bool noDot = page.Cell(r) != PanelGlyph::kDot;
  switch (row.when) {
    case When::DigitAt: return page.IsDigit(row.at);
    case When::DigitAtNotDot: return page.IsDigit(row.at) && noDot;
    case When::DigitAtNotOn: return page.IsDigit(row.at) && r != row.at2;
    case When::LineDigitNotDot: return page.IsDigit(r / 16 * 16 + row.at) && noDot;
    case When::DigitPairNotDot:
      return page.Cell(row.at) >= kDigit0 && page.Cell(row.at + 1) <= kDigit0 + 9 && noDot;
    case When::BlankAt: return page.Cell(row.at) == kBlank;
    case When::NotLetterAt: return page.Char(row.at) != static_cast<char>(row.at2);
    case When::Page1: return page.Char(63) == '1';
    case When::Page2: return page.Char(63) == '2';
    case When::Page2Mode1: return page.Char(63) == '2' && mode == 1;
    case When::Page2NotMode1: return page.Char(63) == '2' && mode != 1;
    default: return true;
  }
}

// --- the rules -----------------------------------------------------------------------------------------

int StepWithin(int value, int low, int high, bool up) noexcept {
  if (value < low || value > high) return low;
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}

void SetTwoDigits(BlockPage& page, int units, int value) {
  page.Set(units - 1, kDigit0 + value / 10 % 10);
  page.Set(units, kDigit0 + value % 10);
}
int TwoDigitsAt(const BlockPage& page, int units) {
  return std::max(DigitOf(page, units - 1), 0) * 10 + std::max(DigitOf(page, units), 0);
}

/// The year of a clock line's dates: the start year (cells 5, 6) for line 2, the end year (8, 9) for line 3.
int ClockYear(const BlockPage& page, int r) { return TwoDigitsAt(page, r < 48 ? 6 : 9); }

int MonthLength(int year, int month) noexcept {
  if (month == 2) return PanelCalendar::IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

void StepMonth(BlockPage& page, int r, bool up) {
  const int month = StepWithin(TwoDigitsAt(page, r), 1, 12, up);
  SetTwoDigits(page, r, month);
  const int dayCell = r + 3;
  const int day = TwoDigitsAt(page, dayCell);
  if (day > MonthLength(ClockYear(page, r), month)) SetTwoDigits(page, dayCell, MonthLength(ClockYear(page, r), month));
}

void StepDay(BlockPage& page, int r, bool up) {
  const int last = MonthLength(ClockYear(page, r), TwoDigitsAt(page, r - 3));
  SetTwoDigits(page, r, StepWithin(TwoDigitsAt(page, r), 1, last, up));
}

/// After a time-base step the preset shows the stored one again, in the new base.
void RewriteTimerPreset(PanelKeyContext& c, BlockPage& page) {
  const std::span<std::uint8_t> r = c.program.m_timerParams.Record(page.Number());
  if (r.size() < 7) return;
  const std::array<std::uint8_t, 3> code = {r[2], r[3], r[6]};
  const std::string text = FormatParamText(ParamBytes(code), 4, kParamOlder);
  const auto write = [&page](int cell, std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) page.Set(cell + static_cast<int>(i), CharToGlyph(t[i]));
  };
  const int base = page.Cell(18) - kDigit0;
  if (text.size() >= 2) write(36, text.substr(0, 2));
  WriteLcdLabel(page.Lcd(), base == 4 ? LcdLabel::ParamMinutes : LcdLabel::ParamSeconds, c.program.m_nLcdLanguage,
                page.Base() + 41);
  if (text.size() == 4 && text[0] < 'A' && text[0] != ' ') {
    const std::string rest = text.substr(2);
    write(38, base == 1 ? "." + rest : base == 2 ? std::string{rest[0], '.', rest[1]} : rest + " ");
  } else if (text.size() == 3) {
    write(38, text.substr(2) + "  ");
  } else if (text.size() == 4) {
    write(38, text.substr(2) + " ");
  }
}

void Relayout(PanelKeyContext& c, BlockPage& page, char letter, int mode) {
  if (letter == '\0') return;
  BlockFieldNavigation::LayoutBlockModeFields(page, letter, mode, {c.program.m_nStationNo, c.program.m_nLcdLanguage});
}

/// The rule's guards: a no-operand form, a field showing no number under the cursor.
bool ReferenceNumberStands(const BlockPage& page, const FieldRow& row, int r) {
  if (row.a >= 0 && page.Char(row.a) == 'w') return true;
  if (row.b >= 0 && page.Cell(row.b) == kNoOperandL) return true;
  // An operand's number is hex digits: a '.' or blank under the cursor is a constant's.
  return HexDigitValue(page.Char(r)) < 0;
}

/// Five digits from column 5 of the cursor's line within 32767; a line showing an operand keeps its prefix.
void StepCappedRun(BlockPage& page, int r, bool up) {
  const int first = r / 16 * 16 + kRunColumn;
  std::array<int, 5> run{};
  for (int i = 0; i < 5; ++i) {
    if (!page.IsDigit(first + i)) return;
    run[static_cast<std::size_t>(i)] = page.Cell(first + i);
  }
  PanelCellRules::StepBoundedMagnitude(run, r - first, kCappedRunTop, up);
  for (int i = 0; i < 5; ++i) page.Set(first + i, run[static_cast<std::size_t>(i)]);
}

/// The slot the cursor edits: its own, or on a point the digit's before it; -1 off the field.
int SlotOf(const SignedSlots& slots, int r) {
  for (const int cell : {r, r - 1}) {
    const auto it = std::find(slots.cells.begin(), slots.cells.end(), cell);
    if (it != slots.cells.end()) return static_cast<int>(it - slots.cells.begin());
  }
  return -1;
}

/// A signed field's six glyphs: its sign and five digits as the screen shows them.
std::array<int, 6> SlotGlyphs(const BlockPage& page, const SignedSlots& slots) {
  std::array<int, 6> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int cell = slots.cells[i];
    values[i] = cell == kBlankSlot ? kBlank : cell == kZeroSlot ? kDigit0 : page.Cell(cell);
  }
  return values;
}

/// The range a signed field row keeps with the cursor on r: the keys' and OK's alike.
PanelCellRules::FiveDigitRange SlotsRange(const PanelKeyContext& c, const BlockPage& page, const FieldRow& row, int r) {
  const auto sign = static_cast<Sign>(row.b);
  const bool signedRange = sign == Sign::Signed || (sign == Sign::Registers && c.program.m_nDrSigned != 0);
  const PanelCellRules::FiveDigitPlace place{c.program.m_bTwoPageBlock != 0, c.program.m_nMenuItem, page.Base(),
                                             page.Base() + r, signedRange};
  return PanelCellRules::FiveDigitRangeAt(page.Lcd(), place);
}

void StepSignedSlots(PanelKeyContext& c, BlockPage& page, const FieldRow& row, int r) {
  const SignedSlots& slots = kSlots[row.a];
  const int index = SlotOf(slots, r);
  if (index < 0) return;
  std::array<int, 6> values = SlotGlyphs(page, slots);
  PanelCellRules::StepSignedFiveDigits(values, index, c.up, SlotsRange(c, page, row, r));
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (slots.cells[i] >= 0) page.Set(slots.cells[i], values[i]);
  }
  if (slots.blankAfter >= 0) page.Set(slots.blankAfter, kBlank);
}

void Apply(PanelKeyContext& c, BlockPage& page, const FieldRow& row, int r) {
  const bool up = c.up;
  switch (row.rule) {
    case R::Digit:
      if (page.IsDigit(r)) page.Set(r, PanelCellRules::StepDigitGlyph(page.Cell(r), up));
      break;
    case R::DigitRange: page.Set(r, kDigit0 + StepWithin(DigitOf(page, r), row.a, row.b, up)); break;
    case R::ModeDigit: {
      const int mode = StepWithin(DigitOf(page, r), row.a, row.b, up);
      page.Set(r, kDigit0 + mode);
      c.keypad.m_bBlockModeChanged = 1;
      Relayout(c, page, row.letter, mode);
      break;
    }
    case R::TwoState:
      page.Set(r, page.Cell(r) == kDigit0 + 1 ? kDigit0 + 2 : kDigit0 + 1);
      if (row.a == 1) c.keypad.m_bBlockModeChanged = 1;
      Relayout(c, page, row.letter, page.Cell(r) - kDigit0);
      break;
    case R::Sign: page.Set(r, PanelCellRules::ToggleSignGlyph(page.Cell(r))); break;
    case R::HexDigit:
      if (HexDigitValue(page.Char(r)) >= 0) page.Set(r, PanelCellRules::StepHexDigitGlyph(page.Cell(r), up));
      break;
    case R::CappedRun: StepCappedRun(page, r, up); break;
    case R::ReferenceLetter: BlockFieldNavigation::StepOperandLetter(page, r, up); break;
    case R::ReferenceNumber:
      if (!ReferenceNumberStands(page, row, r)) {
        PanelCellRules::StepReferenceNumber(page.Lcd(), page.Base() + r, up, c.program.IsQM3Family());
      }
      break;
    case R::SignedField: StepSignedSlots(c, page, row, r); break;
    case R::TimeBase:
      page.Set(r, kDigit0 + StepWithin(DigitOf(page, r), row.a, row.b, up));
      RewriteTimerPreset(c, page);
      break;
    case R::FilterSetting: {
      const int setting = StepWithin(DigitOf(page, r), row.a, row.b, up);
      c.keypad.m_bBlockModeChanged = 1;
      // The fields follow the block's mode; the setting keeps the digit just chosen.
      Relayout(c, page, 'F', page.Mode());
      page.Set(r, kDigit0 + setting);
      break;
    }
    case R::Weekday: {
      const int language = c.program.m_nLcdLanguage;
      const int day = PanelCalendar::WeekdayFromGlyphs(language, page.Cell(r - 1), page.Cell(r));
      WriteLocalizedLabel(page.Lcd(), language, StepWithin(day, 0, 6, up), page.Base() + r - 1, page.Base() + r);
      break;
    }
    case R::TwoDigits: SetTwoDigits(page, r, StepWithin(TwoDigitsAt(page, r), row.a, row.b, up)); break;
    case R::Month: StepMonth(page, r, up); break;
    case R::Day: StepDay(page, r, up); break;
    case R::LinkWidth: BlockRangeFields::StepLinkWidth(page, up); break;
    case R::LinkKind: BlockRangeFields::StepLinkKind(page, up); break;
    case R::LinkFirst: BlockRangeFields::StepLinkFirst(page, r, up); break;
    case R::LinkRegister: BlockRangeFields::StepLinkRegister(page, up); break;
    case R::ShiftWidth: BlockRangeFields::StepShiftWidth(page, up); break;
    case R::ShiftKind: BlockRangeFields::StepShiftKind(page, up); break;
    case R::ShiftFirst:
      if (HexDigitValue(page.Char(r)) < 0) break;
      PanelCellRules::StepReferenceNumber(page.Lcd(), page.Base() + r, up, c.program.IsQM3Family());
      BlockRangeFields::KeepShiftOutputs(page);
      break;
    case R::PwmStage: {
      const int stage = StepWithin(DigitOf(page, r), row.a, row.b, up);
      page.Set(r, kDigit0 + stage);
      BlockRangeFields::ShowPwmStage(page, c.program.m_pwmParams.Record(page.Number()), stage);
      break;
    }
  }
}

/// The selection's largest number: the link block's eight of the relay, else the kind's table.
int LastNumber(BlockKind kind) noexcept { return kind == BlockKind::L ? 8 : BlockKindOf(kind).records; }

void ShowBlock(PanelKeyContext& c, BlockKind kind, int n) {
  const BlockKindInfo info = BlockKindOf(kind);
  // The screen drawn sets the two-page flag that ESC's path follows.
  c.panel.RenderBlockParameterScreen(c.program, info.first, info.second, n);
}

}  // namespace

/// The row of the kind's table that edits the cursor's cell; none for a cell no row names.
const FieldRow* RowAtCursor(const PanelKeyContext& c, const BlockPage& page) {
  const int r = c.program.m_nCursorCell - page.Base();
  const KindRules rules = RulesOf(KindShown(page));
  const int mode = DigitOf(page, rules.modeCell);
  const auto row = std::find_if(rules.rows.begin(), rules.rows.end(),
                                [&](const FieldRow& f) { return Applies(page, f, r, mode); });
  return row != rules.rows.end() ? &*row : nullptr;
}

bool EditField(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  BlockPage page(Lcd(c), BlockPageBase(c));
  if (const FieldRow* row = RowAtCursor(c, page)) Apply(c, page, *row, c.program.m_nCursorCell - page.Base());
  KeepCursorGlyph(c);
  return true;
}

bool FieldValueInRange(PanelKeyContext& c) {
  BlockPage page(Lcd(c), BlockPageBase(c));
  const BlockKind kind = KindShown(page);
  if (kind != BlockKind::AR && kind != BlockKind::PI) return true;  // the two-page blocks
  const FieldRow* row = RowAtCursor(c, page);
  if (row == nullptr || row->rule != FieldRule::SignedField) return true;
  const PanelCellRules::FiveDigitRange range = SlotsRange(c, page, *row, c.program.m_nCursorCell - page.Base());
  return PanelCellRules::TakesSignedGlyphs(range, SlotGlyphs(page, kSlots[row->a]));
}

BlockKind SelectionKind(BlockKind from, bool up, int modelCode) noexcept {
  static constexpr std::array<BlockKind, 14> kRing = {BlockKind::T,  BlockKind::C,  BlockKind::R,  BlockKind::G,
                                                      BlockKind::H,  BlockKind::L,  BlockKind::P,  BlockKind::S,
                                                      BlockKind::AS, BlockKind::MD, BlockKind::PI, BlockKind::MX,
                                                      BlockKind::AR, BlockKind::MU};
  const auto it = std::find(kRing.begin(), kRing.end(), from);
  if (it == kRing.end()) return BlockKind::None;
  // As SEL's ring: L and MU with bit 0x20, P with bit 0x04.
  const auto available = [modelCode](BlockKind k) {
    if (k == BlockKind::L || k == BlockKind::MU) return (modelCode & 0x20) != 0;
    if (k == BlockKind::P) return (modelCode & 0x04) != 0;
    return true;
  };
  std::size_t i = static_cast<std::size_t>(it - kRing.begin());
  do {
    i = up ? (i + 1) % kRing.size() : (i + kRing.size() - 1) % kRing.size();
  } while (!available(kRing[i]));
  return kRing[i];
}

bool SelectBlock(PanelKeyContext& c) {
  const int base = BlockPageBase(c);
  const BlockPage page(Lcd(c), base);
  const int r = c.program.m_nCursorCell - base;
  if (r != kNameCell && r != kNumberCell) return true;
  PutBackCursorGlyph(c);
  const BlockKind kind = page.Kind();
  if (r == kNameCell) {
    const BlockKind next = SelectionKind(kind, c.up, c.program.m_nModelCode);
    if (next != BlockKind::None) ShowBlock(c, next, 1);
  } else if (const int last = LastNumber(kind); last > 0) {
    int n = page.Number() + (c.up ? 1 : -1);
    if (n > last) n = 1;
    if (n < 1) n = last;
    ShowBlock(c, kind, n);
  }
  c.program.m_nCursorCell = base + r;
  KeepCursorGlyph(c);
  return true;
}

}  // namespace qm::BlockFieldRules
