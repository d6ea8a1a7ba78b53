// OK on an open field of the HMI page on the FBD panel's main screen: a
// marker switch, or a setting row of a timer, counter, clock, comparator,
// analog output or data register, read back from the cells and the clock
// edit values the keys left, or wired to the operand typed in its place.

#include "FbdFieldForms.h"
#include "FbdKeyContext.h"
#include "FbdParamLayout.h"

#include <core/device/ClockCalendar.h>
#include <core/hmi/HmiPage.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace qm {

namespace {

using FbdFieldForm::OperandRef;

/// What a setting row did.
enum class RowResult { Done, Refused, NotFound };

/// A timer's, counter's or comparator's row shows an operand from column 5
/// (a short one's letter in column 6), where SEL puts it.
constexpr int kSettingOperandColumn = 5;

/// The row's cells from a column as a decimal number over a divisor; none when a cell holds no digit.
std::optional<double> Columns(const FbdKeyContext& c, int row, std::initializer_list<int> columns, double divisor) {
  // There is room for six cells; a longer column list would write past the array.
  std::array<int, 6> cells{};
  std::size_t n = 0;
  for (const int column : columns) cells[n++] = row * 16 + column;
  const auto v = FbdFieldForm::Digits(c.lcd(), std::span<const int>(cells.data(), n));
  if (!v) return std::nullopt;
  // Digits 1, 2, 5, 0 with divisor 100 give 12.5.
  return *v / divisor;
}

std::optional<double> TimerValue(const FbdKeyContext& c, int row, int base) {
  // The time base sets where the fraction begins, and the separator's column is skipped. Digits
  // 1250 read as 12.5 for base 0, as 125 for base 1 and as 1250 otherwise.
  if (base == 0) return Columns(c, row, {5, 6, 8, 9}, 100);
  if (base == 1) return Columns(c, row, {5, 6, 7, 9}, 10);
  return Columns(c, row, {5, 6, 7, 8}, 1);
}

int YearOf(const std::string& text) noexcept {
  // Text that does not start with a number leaves the year at 0.
  int year = 0;
  (void)std::from_chars(text.data(), text.data() + text.size(), year);
  return year;
}

// One parameter row while it is being stored: number says which timer, counter or other element it
// belongs to, and selector which of that element's settings it shows. The methods look for the
// block in item order, act on the first match, and return NotFound when there is none. Numeric and
// operand entries go through Apply, which can refuse; clock settings are written directly.
struct SettingRow {
  FbdKeyContext& c;
  int row = 0;
  int number = 0;
  int selector = 0;

  RowResult Refuse(int column) {
    // The 'x' goes into the LCD only, at the column where the value begins, and marks the entry as
    // not accepted.
    c.lcd().Set(row * 16 + column, CharToGlyph('x'));
    return RowResult::Refused;
  }
  /// An operand typed in the row (first column k - 1), else none.
  OperandRef Operand(int firstColumn) const { return FbdFieldForm::ReadOperandField(c.lcd(), row * 16 + firstColumn); }
  /// A number or an operand for input pin n: the old wire goes only when the new one is sure.
  RowResult Apply(CItemBase& block, int pin, int firstColumn, const std::optional<double>& value,
                  void (*store)(CItemBase&, double)) {
    // The operand test comes first because letters in the field would also make the number
    // unreadable, and a valid reference would then be refused.
    const OperandRef ref = Operand(firstColumn);
    if (ref.kind != OperandRef::Kind::Number) {
      return FbdFieldForm::WireOperand(c.p, block, pin, ref) ? RowResult::Done : Refuse(firstColumn);
    }
    if (!value) return Refuse(firstColumn);
    // Everything that can fail has been checked by now, so a refused entry keeps both the old
    // number and the old wire.
    store(block, *value);
    c.p.DisconnectPin(&block, pin, 0);
    c.p.ClearInputSource(block.m_strName, pin);
    return RowResult::Done;
  }

  RowResult Timer();
  RowResult Counter();
  RowResult Comparator();
  RowResult Clock();
  RowResult OutputOrRegister(int type);
};

template <class C, auto M>
constexpr auto Put = &FbdFieldForm::StoreField<C, M>;

RowResult SettingRow::Timer() {
  for (const auto& item : c.p.m_Blocks.m_aItems) {
    auto* t = dynamic_cast<CTimer*>(item.get());
    if (t == nullptr) continue;
    // The row's digits are read with the matching timer's own time base, so the block has to be
    // found before the value can be read.
    if (t->m_nTimerNo == number) {
      return Apply(*t, t->PresetPin(), kSettingOperandColumn, TimerValue(c, row, t->m_nTimeBase), Put<CTimer, &CTimer::m_fPreset>);
    }
    // Mode 6 carries a second timer number with its own time base, preset and pin. In the other
    // modes that number is ignored.
    if (t->m_nMode == 6 && t->m_nTimerNo2 == number) {
      return Apply(*t, t->PresetPin(true), kSettingOperandColumn, TimerValue(c, row, t->m_nTimeBase2), Put<CTimer, &CTimer::m_fPreset2>);
    }
  }
  return RowResult::NotFound;
}

RowResult SettingRow::Counter() {
  for (const auto& item : c.p.m_Blocks.m_aItems) {
    auto* n = dynamic_cast<CCounter*>(item.get());
    if (n == nullptr || n->m_nCounterNo != number) continue;
    RowResult result = RowResult::Done;
    // Read ahead for the whole-number settings. An unreadable cell does no harm yet, since Apply
    // judges the value, and the fixed time below reads its own columns.
    const std::optional<double> six = Columns(c, row, {5, 6, 7, 8, 9, 10}, 1);
    // Outside mode 7 there is a single preset, on pin 4, and the selector does not matter.
    if (n->m_nMode != 7) {
      result = Apply(*n, 4, kSettingOperandColumn, six, Put<CCounter, &CCounter::m_nPreset>);
    } else if (selector == 1) {
      // The fixed time has two decimals: digits 1250 store 12.5.
      result = Apply(*n, 3, kSettingOperandColumn, Columns(c, row, {5, 6, 8, 9}, 100), Put<CCounter, &CCounter::m_fFixedTime>);
    } else {
      // Selector 2 is the upper limit on pin 4; selector 3 is the lower limit on pin 5.
      result = Apply(*n, selector + 2, kSettingOperandColumn, six,
                     selector == 2 ? Put<CCounter, &CCounter::m_nUpper> : Put<CCounter, &CCounter::m_nLower>);
    }
    // The count may lie beyond the new setting, so it is brought into line after a number or a
    // wire was accepted, but not after a refusal.
    if (result == RowResult::Done) c.p.ClampCurrentToPreset(n->m_strName);
    return result;
  }
  return RowResult::NotFound;
}

RowResult SettingRow::Comparator() {
  for (const auto& item : c.p.m_Blocks.m_aItems) {
    auto* g = dynamic_cast<CAnalogCompare*>(item.get());
    if (g == nullptr || g->m_nCompareNo != number) continue;
    // Up to mode 2, selectors 1, 2 and 3 use pins 2, 3 and 4. In the higher modes selector 1 uses
    // pin 2 and the others share pin 3.
    const int pin = g->m_nMode <= 2 ? selector + 1 : selector == 1 ? 2 : 3;
    // Starts as a store that does nothing, so Apply has a valid function to call even for a
    // selector outside 1..3.
    void (*store)(CItemBase&, double) = [](CItemBase&, double) {};
    if (selector == 1) store = Put<CAnalogCompare, &CAnalogCompare::m_fPresetAx>;
    else if (selector == 2) store = Put<CAnalogCompare, &CAnalogCompare::m_fPresetAy>;
    else if (selector == 3) store = Put<CAnalogCompare, &CAnalogCompare::m_fRefValue>;
    return Apply(*g, pin, kSettingOperandColumn, Columns(c, row, {5, 6, 8, 9}, 100), store);
  }
  return RowResult::NotFound;
}

RowResult SettingRow::Clock() {
  // Clock settings come from edit values and not from LCD glyphs, so this method never returns
  // Refused.
  auto& e = c.p.m_anPanelEditValues;  // weekday, hour, minute, month, day of the switch-on time
  auto& off = c.panel.m_hmiWork;
  for (const auto& item : c.p.m_Blocks.m_aItems) {
    auto* r = dynamic_cast<CRTC*>(item.get());
    if (r == nullptr || r->m_nRtcNo != number) continue;
    const auto limit = [](int year, int month, int day) {
      // Day 31 in April becomes 30. A month outside 1..12 leaves the day alone and is not passed
      // to DaysInMonth.
      return month >= 1 && month <= 12 ? std::clamp(day, 1, ClockCalendar::DaysInMonth(year, month)) : day;
    };
    // Mode 2 works with dates: row 1 holds both years, row 2 the switch-on month and day, row 3
    // the switch-off month and day.
    if (r->m_nMode == 2) {
      // These are digit values kept under the same cell index as the LCD, not glyphs, so 2 and 4
      // combine directly to year 24.
      const auto digit = [&](int column) { return c.p.m_anPanelDigits[static_cast<std::size_t>(row * 16 + column)]; };
      if (selector == 1) {
        // New years keep the clock's own dates, a 29th of February limited to the year.
        const int on = 10 * digit(5) + digit(6), offYear = 10 * digit(8) + digit(9);
        r->m_strOnYear = TwoDigitText(on);
        r->m_strOffYear = TwoDigitText(offYear);
        r->m_nOnDay = limit(on, r->m_nOnMonth, r->m_nOnDay);
        r->m_nOffDay = limit(offYear, r->m_nOffMonth, r->m_nOffDay);
      } else if (selector == 2) {
        r->m_nOnMonth = e[3];
        // The limited day is written back to the edit value as well, so that the keys go on from
        // the day the block holds. The limit uses the year already stored in the block.
        e[4] = limit(YearOf(r->m_strOnYear), e[3], e[4]);
        r->m_nOnDay = e[4];
      } else if (selector == 3) {
        r->m_nOffMonth = off.offMonth;
        // As for the switch-on date, the edit value and the block end up with the same day.
        off.offDay = limit(YearOf(r->m_strOffYear), off.offMonth, off.offDay);
        r->m_nOffDay = off.offDay;
      }
    } else if (r->m_nMode <= 3) {
      // Mode 3 stores one weekday, edited as toWeekday but kept in the switch-on field. The other
      // modes in this branch store a pair, from e[0] and toWeekday.
      if (selector == 1 && r->m_nMode == 3) {
        r->m_nOnWeekday = off.toWeekday;
      } else if (selector == 1) {
        r->m_nOnWeekday = e[0];
        r->m_nOffWeekday = off.toWeekday;
      } else if (selector == 2) {
        r->m_nOnHour = e[1];
        r->m_nOnMinute = e[2];
      } else if (selector == 3 && r->m_nMode == 3) {
        r->m_nOffMinute = off.offMinute;  // the instant's second: its row shows nothing else
      } else if (selector == 3) {
        r->m_nOffHour = off.offHour;
        r->m_nOffMinute = off.offMinute;
      }
    }
    // Reached for every matching clock, also when its mode or selector had nothing to store.
    return RowResult::Done;
  }
  return RowResult::NotFound;
}

RowResult SettingRow::OutputOrRegister(int type) {
  const bool found = std::any_of(c.p.m_Blocks.m_aItems.begin(), c.p.m_Blocks.m_aItems.end(),
                                 [type](const auto& item) { return item->m_nType == type; });
  if (!found) return RowResult::NotFound;
  // The row's block, as the keys chose it when the edit began.
  CItemBase* block = ShownPanelBlock(c.p);
  // The type test also protects the unchecked cast in StoreField, which would otherwise write into
  // a block of another class.
  if (block == nullptr || block->m_nType != type) return RowResult::NotFound;
  const int column = c.Cursor() % 16;
  if (type == CAQ::kType) {
    std::optional<double> value;
    // A number is read only with the cursor inside the value columns. Elsewhere the value stays
    // empty, and Apply refuses unless an operand was typed.
    if (column >= 6 && column <= 10) {
      // The divisor is 1 although column 8 is skipped, so digits 12 and 50 give 1250.
      value = Columns(c, row, {6, 7, 9, 10}, 1);
      const auto output = FbdFieldForm::Digits(c.lcd(), std::array{row * 16 + 4});
      const int channel = output.value_or(0);
      // The output's kind is looked up by the channel digit in column 4. An unreadable or
      // out-of-range channel counts as kind 0, so its value is not scaled.
      const int kind = channel >= 1 && channel <= 4 ? c.p.m_anSysDrValues[static_cast<std::size_t>(channel - 1)] : 0;
      // For kinds 1 and 3 the stored number is a quarter of the typed one, with the fraction
      // dropped: 1003 gives 250.
      if (value && (kind == 1 || kind == 3)) value = static_cast<double>(static_cast<int>(*value) / 4);
    }
    return Apply(*block, 1, 6, value, Put<CAQ, &CAQ::m_nPreset>);
  }
  std::optional<double> value;
  if (column >= 6 && column <= 12) {
    const std::array digits{row * 16 + 7, row * 16 + 8, row * 16 + 9, row * 16 + 10, row * 16 + 11};
    // Column 6 is the sign and columns 7..11 the digits, which is why the operand and the 'x' of a
    // refusal begin at column 7 below.
    const auto v = FbdFieldForm::SignedDigits(c.lcd(), row * 16 + 6, digits);
    if (v) value = *v;
  }
  return Apply(*block, 2, 7, value, Put<CDR, &CDR::m_nPreset>);
}

/// A marker's state from a row switch or an embedded switch; false when the marker is missing.
bool SwitchMarker(FbdKeyContext& c, const HmiPage& page, int letterCell, int state) {
  const auto letter = page.At(letterCell);
  if (letter != 'M' && letter != 'N') return false;
  // The block name is the letter and the next two cells, such as "M01".
  const std::string name{static_cast<char>(letter), static_cast<char>(page.At(letterCell + 1)),
                         static_cast<char>(page.At(letterCell + 2))};
  CItemBase* marker = c.p.BlockNamed(name);
  if (marker == nullptr) return false;
  marker->m_nState = state;
  // The program's marker is already switched at this point. While monitoring, the state is also
  // forced on the relay; if that fails a message appears, but the switch still counts as done.
  if (c.p.m_bMonitoring.load() != 0 && !c.host.ForceOperand(name, state)) c.host.ShowMessage(kRelaySilentText);
  return true;
}

}  // namespace

// Finds the HMI block of the page on display, decides from the row's first code or the code under
// the cursor what kind of field is open, and hands it to SwitchMarker or a SettingRow. Success
// closes the edit and redraws the screen. Otherwise the edit stays open.
void FbdPanelKeys::CommitHmiPageField(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  const int cursor = program.m_nCursorCell;
  // The cursor indexes the page's cells below, so a position off the page is dropped first.
  if (cursor < 0 || cursor >= HmiPage::kCells) return;
  const int row = cursor / HmiPage::kLineCells;
  const std::string name = HmiPageName(program.m_nHmiPage);
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_nType != CHMI::kType || item->m_strName != name) continue;
    const HmiPage page = HmiPage::FromText(static_cast<const CHMI&>(*item).m_szText);
    const int first = row * HmiPage::kLineCells;
    bool done = false;
    if (page.At(first) == HmiCode::kCurrentLine) {
      // A row with no M or N marker is skipped, and with no other HMI block of that name the
      // function ends with the field still open.
      if (page.At(first + 1) != 'M' && page.At(first + 1) != 'N') continue;
      done = SwitchMarker(c, page, first + 1, m_panel.m_nHmiFieldValue);
    } else if (page.At(cursor) == HmiCode::kValueField) {
      if (page.At(cursor + 1) != 'M' && page.At(cursor + 1) != 'N') continue;
      done = SwitchMarker(c, page, cursor + 1, m_panel.m_nHmiFieldValue);
    } else if (page.At(first) == HmiCode::kParameterLine) {
      // Cells 2 and 3 of the row form the element's number; cell 5 alone gives the selector.
      SettingRow setting{c, row, HmiPageWalker::ElementNumber(page.At(first + 2), page.At(first + 3)),
                         HmiPageWalker::ElementNumber(0, page.At(first + 5))};
      RowResult result = RowResult::NotFound;
      switch (page.At(first + 1)) {
        case 'T': result = setting.Timer(); break;
        case 'C': result = setting.Counter(); break;
        case 'G': result = setting.Comparator(); break;
        case 'R': result = setting.Clock(); break;
        case 'O': result = setting.OutputOrRegister(CAQ::kType); break;
        case 'D': result = setting.OutputOrRegister(CDR::kType); break;
        // An unknown letter stays NotFound, which leaves the field open.
        default: break;
      }
      done = result == RowResult::Done;
    }
    // Returning before the redraw keeps the typed text and the 'x' of a refusal on the screen.
    if (!done) return;  // the item stays open
    program.m_bHmiFieldEdit = 0;
    // A parameter row can have changed a preset or a wire, which a marker switch cannot. This runs
    // before the redraw, so the screen is drawn from the state it leaves.
    if (page.At(first) == HmiCode::kParameterLine) m_host.EvaluateTimerInputs();
    m_panel.RenderLcdHmiScreen(program, program.m_nHmiPage);
    return;
  }
}

}  // namespace qm
