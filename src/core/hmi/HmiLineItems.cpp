// The line items of an FBD HMI/Text page: a whole line that shows one set
// value (240) or current value (241) of an element.
#include "HmiPageRenderer.h"

#include "HmiValueSource.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/Clock.h>

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace qm {
namespace {

// Glyph indices rather than characters, so they go through Put. CounterLine sets them in cell 12
// to tell the upper limit's line from the lower one's.
constexpr int kArrowUp = 496;
constexpr int kArrowDown = 497;
constexpr int kHmiLineItemsAnalogChannels = 8;
/// Stored modes.
constexpr int kHmiLineItemsCounterFastCompare = 7;
// Only these two values of CRTC::m_nMode get a layout of their own; any other mode is drawn with
// the weekday and time layout.
constexpr int kClockMonthInterval = 2;
constexpr int kClockCompensation = 3;

/// The two letters of a weekday (0 Sunday .. 6 Saturday).
std::string_view ClockWeekdayLetters(int weekday) noexcept {
  // Two letters per day, so weekday 3 starts at offset 6 and gives "WE".
  static constexpr std::string_view kNames = "SUMOTUWETHFRSA";
  // A weekday out of range shows as Sunday. The bound also keeps substr inside the table, since an
  // exception would end the program in a noexcept function.
  const int day = weekday >= 0 && weekday <= 6 ? weekday : 0;
  return kNames.substr(static_cast<std::size_t>(day) * 2, 2);
}

// Modes 0 up to this one have the second analog value Ay, which moves the parameter from input 3
// to input 4 in ComparatorLine.
constexpr int kComparatorLastWithAy = 2;

/// A day text read as a decimal number; 0 when it holds none.
int DecimalOf(const std::string& text) noexcept {
  // from_chars leaves the value untouched when it fails, so an empty, non-numeric or overflowing
  // text yields this 0. Parsing stops at the first non-digit: "12a" reads as 12.
  int value = 0;
  (void)std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// A timer value in the cells of its time base: hundredths and tenths with
/// their point, whole seconds and minutes as four digits.
std::string_view TimePattern(int base) noexcept { return base == 0 ? "01.23" : base == 1 ? "012.3" : "0123"; }

/// The time values of a clock's current-value line.
struct ClockReading {
  // The zeros are what a live line shows when the program is neither simulating nor monitoring.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

}  // namespace

// Picks the drawing method by the item's letter and hands it the program block with the item's
// number. A number that no block has draws nothing, not even the label.
void HmiPageRenderer::DrawLineItem(const HmiPageItem& item, const HmiPage& page) {
  const int line = item.cell / HmiPage::kLineCells;
  // True only for letters whose value comes from a numbered block. Analog inputs and operands are
  // still redrawn on the cursor's line.
  const bool element = item.letter != 'A' && HmiOperandType(item.letter) == 0;
  // The line whose value the panel edits keeps what it shows.
  if (element && line == m_cursorLine) return;
  // Draws every index entry for the number in index order, so a later entry overwrites the cells
  // of an earlier one.
  auto each = [&](int type, auto draw) {
    for (const HmiBlockIndex::Entry& e : Index().Numbered(type, item.number)) draw(*e.block, e.second);
  };
  switch (item.letter) {
    case 'A': AnalogLine(item); break;
    // The cast relies on Numbered returning only blocks of the type asked for, so the type
    // constant and the cast must change together. Only timers use the second flag, which selects
    // the second time base and preset.
    case 'T': each(CTimer::kType, [&](const CItemBase& b, bool second) { TimerLine(item, static_cast<const CTimer&>(b), second); }); break;
    case 'C': each(CCounter::kType, [&](const CItemBase& b, bool) { CounterLine(item, static_cast<const CCounter&>(b)); }); break;
    case 'R': each(CRTC::kType, [&](const CItemBase& b, bool) { ClockLine(item, static_cast<const CRTC&>(b)); }); break;
    case 'G': each(CAnalogCompare::kType, [&](const CItemBase& b, bool) { ComparatorLine(item, static_cast<const CAnalogCompare&>(b)); }); break;
    case 'W': each(CAT::kType, [&](const CItemBase& b, bool) { TemperatureLine(item, static_cast<const CAT&>(b)); }); break;
    case 'O': each(CAQ::kType, [&](const CItemBase& b, bool) { AnalogOutputLine(item, static_cast<const CAQ&>(b)); }); break;
    case 'D': each(CDR::kType, [&](const CItemBase& b, bool) { RegisterLine(item, static_cast<const CDR&>(b)); }); break;
    default:
      if (const int type = HmiOperandType(item.letter); type != 0) OperandLine(item, page, type);
      break;
  }
}

void HmiPageRenderer::AnalogLine(const HmiPageItem& item) {
  HmiCellWriter w = LineWriter(item);
  w.Label("A", item.number);
  // The channel indexes the analog tables: an input outside 1..8 has no value.
  if (item.number < 1 || item.number > kHmiLineItemsAnalogChannels) return w.Text(5, "##.##V");
  Out out{};
  // In these line methods the third argument of Format is 1 for a current value and 0 for a set
  // value.
  Format(23, item.number, 1, out, m_values.AnalogInput(item.number));
  w.Out(5, "01.23V", out);
}

void HmiPageRenderer::OperandLine(const HmiPageItem& item, const HmiPage& page, int type) {
  // The block is looked up by its name, built from the letter and the page bytes in cells 2 and 3
  // of the line: M followed by '0' and '7' there gives "M07".
  const std::string name{static_cast<char>(item.letter), static_cast<char>(page.At(item.cell + 2)),
                         static_cast<char>(page.At(item.cell + 3))};
  const CItemBase* block = Index().LastNamed(type, name);
  // Tested before anything is written, so an operand without a block leaves its line without a
  // label too.
  if (block == nullptr) return;
  HmiCellWriter w = LineWriter(item);
  w.Label(std::string(1, static_cast<char>(item.letter)), item.number);
  const bool settable = item.letter == 'M' || item.letter == 'N';
  // The marker stays a field while the panel edits the page, so its cursor finds it.
  if (m_live && settable) w.Mark(5);
  // Must stay after the mark: while the panel edits, label and mark are written and only the state
  // is left out.
  if (m_editing) return;
  // The states are padded to three characters, so "ON " also covers the last letter of an earlier
  // "OFF".
  if (!m_live) w.Text(5, "###");
  else if (item.letter != 'J') w.Text(5, m_values.OutputOn(*block) ? "ON " : "OFF");
}

void HmiPageRenderer::TimerLine(const HmiPageItem& item, const CTimer& t, bool second) {
  HmiCellWriter w = LineWriter(item);
  w.Label("T", item.number);
  // The timer's own time base formats its value and names its unit.
  const int base = second ? t.m_nTimeBase2 : t.m_nTimeBase;
  Out out{};
  if (item.code == HmiCode::kParameterLine) {
    const std::string source = m_program.InputSourceText(&t, t.PresetPin(second));
    // A wired preset shows the name of its source only while not live; a live line shows the
    // preset's number even when wired.
    if (!m_live && IsWired(source)) {
      w.TextEndingAt(8, source);
    } else {
      Format(20, base, 0, out, second ? t.m_fPreset2 : t.m_fPreset);
      w.Out(5, TimePattern(base), out);
    }
    // The marked cell depends on the wiring, not on what is drawn: 5 for a constant, 6 for a wired
    // first preset, 8 for a wired second one.
    w.Mark(!IsWired(source) ? 5 : second ? 8 : 6);
  } else {
    Format(20, base, 1, out, m_values.TimerValue(t, second));
    w.Out(5, TimePattern(base), out);
  }
  w.Text(10, base == 3 ? "Min" : "Sec");
}

void HmiPageRenderer::CounterLine(const HmiPageItem& item, const CCounter& c) {
  HmiCellWriter w = LineWriter(item);
  w.Label("C", item.number);
  const bool fast = c.m_nMode == kHmiLineItemsCounterFastCompare;
  const int p = item.digit;
  Out out{};
  if (item.code == HmiCode::kCurrentLine) {
    // An ordinary counter shows its count here; the fast compare mode shows the state of its
    // output instead.
    if (!fast) {
      Format(21, p, 1, out, m_values.CounterValue(c));
      w.Out(5, "012345", out);
    } else if (!m_live) {
      w.Text(5, "###");
    } else {
      // The counter's own output: the line is about this counter.
      w.Text(5, m_values.OutputOn(c) ? "ON" : "OFF");
    }
    return;
  }
  // The fast mode has three parameter lines: fixed time, upper limit and lower limit. Any other
  // digit leaves just the label.
  if (fast && (p < 1 || p > 3)) return;
  // Fast parameters 1, 2 and 3 are read from inputs 3, 4 and 5; the single preset of the other
  // modes is on input 4.
  const std::string source = m_program.InputSourceText(&c, fast ? p + 2 : 4);
  const double value = !fast ? c.m_nPreset : p == 1 ? c.m_fFixedTime : p == 2 ? c.m_nUpper : c.m_nLower;
  if (!IsWired(source) || m_live) {
    // The fixed time is the one counter value with decimals, so it needs its own format and
    // pattern.
    if (fast && p == 1) {
      Format(21, 8, 0, out, value);
      w.Out(5, "01.23", out);
    } else {
      Format(21, p, 0, out, value);
      w.Out(5, "012345", out);
    }
  } else {
    w.TextEndingAt(8, source);
  }
  if (fast && p == 1) w.Text(10, "Sec");
  if (fast && p == 2) w.Put(12, kArrowUp);
  if (fast && p == 3) w.Put(12, kArrowDown);
  w.Mark(IsWired(source) ? 7 : 5);
}

void HmiPageRenderer::ClockLine(const HmiPageItem& item, const CRTC& r) {
  HmiCellWriter w = LineWriter(item);
  // Only the clock's first line carries the label; its other lines leave those cells alone.
  if (item.digit == 1) {
    w.Label("R", item.number);
  }
  if (item.code == HmiCode::kParameterLine) return ClockSetLine(w, item, r);
  ClockReading now;
  // Simulation takes precedence over monitoring when both flags are set: the time then comes from
  // the computer, not the relay.
  if (m_program.m_bSimulating != 0) {
    const LocalDateTime pc = m_clock.LocalNow();
    // The year has two cells, so 2031 becomes 31. The relay's year is used as it comes.
    now = {pc.year % 100, pc.month, pc.day, pc.hour, pc.minute};
  } else if (m_program.m_bMonitoring != 0) {
    const ModuleClock relay = m_values.RelayClock();
    now = {relay.nYear, relay.nMonth, relay.nDay, relay.nHour, relay.nMinute};
  }
  if (r.m_nMode == kClockMonthInterval) {
    if (!m_live) return w.Text(5, "##.##.##");
    w.Two(5, now.year);
    w.Char(7, '.');
    w.Two(8, now.month);
    w.Char(10, '.');
    w.Two(11, now.day);
    return;
  }
  if (!m_live) return w.Text(5, "## ##:##");
  w.Char(7, ' ');
  w.Two(8, now.hour);
  w.Char(10, ':');
  w.Two(11, now.minute);
}

void HmiPageRenderer::ClockSetLine(HmiCellWriter& w, const HmiPageItem& item, const CRTC& r) {
  const int p = item.digit;
  // On or off: a time (or date) and the state it switches to.
  auto when = [&](int first, int second, char separator, bool on) {
    // With 8 and 30, ':' and on, the hour fills cells 5 and 6, the colon 7, the minute 8 and 9,
    // and "ON" starts at 10.
    w.Two(5, first);
    w.Char(7, separator);
    w.Two(8, second);
    w.Text(10, on ? "ON" : "OFF");
  };
  if (r.m_nMode == kClockMonthInterval) {
    w.Mark(p == 1 ? 5 : 6);
    if (p == 1) {
      const int from = DecimalOf(r.m_strOnYear), to = DecimalOf(r.m_strOffYear);
      w.Two(5, from);
      w.Char(7, '-');
      w.Two(8, to);
      // Years 24 and 31 give digits 2 and 4 for cells 5 and 6, and 3 and 1 for cells 8 and 9; cell
      // 7 is the dash. The loop stores them by page cell, turning a negative digit into 0 and
      // keeping the last digit of a larger one, so 2024 also yields 2 and 4.
      const std::array<std::pair<int, int>, 4> digits{{{5, from / 10}, {6, from % 10}, {8, to / 10}, {9, to % 10}}};
      for (const auto& [cell, digit] : digits)
        m_digits[static_cast<std::size_t>(item.cell + cell)] = digit < 0 ? 0 : digit % 10;
    } else if (p == 2) {
      when(r.m_nOnMonth, r.m_nOnDay, '.', true);
    } else if (p == 3) {
      when(r.m_nOffMonth, r.m_nOffDay, '.', false);
    }
  } else if (r.m_nMode == kClockCompensation) {
    w.Mark(9);
    // The weekday letters are written only in the preview; outside it this line gets just its
    // mark.
    if (p == 1 && m_preview) {
      w.Text(8, ClockWeekdayLetters(r.m_nOnWeekday));
    } else if (p == 2) {
      w.Two(5, r.m_nOnHour);
      w.Char(7, ':');
      w.Two(8, r.m_nOnMinute);
    } else if (p == 3) {
      // The second line holds the seconds of the compensation time (kept in
      // the off minute): a colon and two digits.
      w.Char(7, ':');
      w.Two(8, r.m_nOffMinute);
    }
  } else {
    w.Mark(6);
    if (p == 1) {
      if (m_preview) w.Text(5, ClockWeekdayLetters(r.m_nOnWeekday));
      w.Char(7, '-');
      if (m_preview) w.Text(8, ClockWeekdayLetters(r.m_nOffWeekday));
    } else if (p == 2) when(r.m_nOnHour, r.m_nOnMinute, ':', true);
    else if (p == 3) when(r.m_nOffHour, r.m_nOffMinute, ':', false);
  }
}

void HmiPageRenderer::ComparatorLine(const HmiPageItem& item, const CAnalogCompare& g) {
  HmiCellWriter w = LineWriter(item);
  w.Label("G", item.number);
  w.Char(10, 'V');
  const bool withAy = g.m_nMode >= 0 && g.m_nMode <= kComparatorLastWithAy;
  const int p = item.digit;
  // Ax, Ay and the parameter: their input and what shows when it is wired.
  int input = 0;
  // Both start as the reference value, so parameter 3 shows it whether or not its input is wired;
  // Ax and Ay replace them below.
  double constant = g.m_fRefValue, wired = g.m_fRefValue;
  char suffix = 0;
  if (p == 1) {
    input = 2, constant = g.m_fPresetAx, wired = m_values.ComparatorInput(g, false), suffix = 'x';
  } else if (p == 2 && withAy) {
    // Without Ay, digit 2 falls through to the return, leaving only the label and the unit.
    input = 3, constant = g.m_fPresetAy, wired = m_values.ComparatorInput(g, true), suffix = 'y';
  } else if (p == 3) {
    input = withAy ? 4 : 3;
  } else {
    return;
  }
  const std::string source = m_program.InputSourceText(&g, input);
  if (!IsWired(source) || m_live) {
    Out out{};
    Format(23, 0, item.code == HmiCode::kCurrentLine ? 1 : 0, out, IsWired(source) ? wired : constant);
    w.Out(5, "01.23", out);
  } else {
    w.Text(5, source);
  }
  if (suffix != 0) w.Char(12, suffix);
  // The mark for a wired input sits at 7 in the modes with Ay and at 6 in the others, whichever
  // parameter the line shows.
  w.Mark(!IsWired(source) ? 5 : withAy ? 7 : 6);
}

void HmiPageRenderer::TemperatureLine(const HmiPageItem& item, const CAT& at) {
  HmiCellWriter w = LineWriter(item);
  w.Label("AT", item.number);
  Out out{};
  // Set and current lines both show the measured temperature; only the format flag differs.
  Format(37, item.digit, item.code == HmiCode::kCurrentLine ? 1 : 0, out, m_values.TemperatureValue(at));
  w.Out(6, "01234.5", out);
  w.Put(13, PanelGlyph::kDegree);
  w.Char(14, 'C');
}

void HmiPageRenderer::AnalogOutputLine(const HmiPageItem& item, const CAQ& aq) {
  HmiCellWriter w = LineWriter(item);
  w.Label("AQ", item.number);
  // Current outputs (types 1 and 3) show milliamperes: four times the hundredths.
  const bool current = IsAqCurrentOutput(item.number);
  const int scale = current ? 4 : 1;
  w.Text(11, current ? "mA" : "V");
  Out out{};
  if (item.code == HmiCode::kParameterLine) {
    const std::string source = m_program.InputSourceText(&aq, 1);
    if (!IsWired(source) || m_live) {
      // A preset of 250 is formatted as 250 on a voltage output, thus 2.50 V, and as 1000 on a
      // current output, thus 10.00 mA.
      Format(38, item.digit, 0, out, static_cast<double>(aq.m_nPreset) * scale);
      w.Out(6, "01.23", out);
    } else {
      w.Text(6, source);
    }
    w.Mark(IsWired(source) ? 9 : 6);
    return;
  }
  // An output has no current value until the program is live, so a placeholder stands in its
  // cells. The unit is already written by then.
  if (!m_live) return w.Text(6, "##.##");
  Format(38, item.digit, 1, out, static_cast<double>(m_values.AnalogOutputValue(aq)) * scale);
  w.Out(6, "01.23", out);
}

void HmiPageRenderer::RegisterLine(const HmiPageItem& item, const CDR& dr) {
  HmiCellWriter w = LineWriter(item);
  w.Label("DR", item.number);
  Out out{};
  if (item.code == HmiCode::kCurrentLine) {
    Format(39, item.digit, 1, out, m_values.RegisterValue(dr));
    return w.Out(6, "012345", out);
  }
  const std::string source = m_program.InputSourceText(&dr, 2);
  if (!IsWired(source) || m_live) {
    Format(39, item.digit, 0, out, dr.m_nPreset);
    w.Out(6, "012345", out);
  } else {
    w.Text(7, source);
  }
  // A constant is marked at the value's first cell when registers are signed and one cell later
  // when they are not; a wired preset is marked at 10.
  w.Mark(IsWired(source) ? 10 : m_program.m_nDrSigned != 0 ? 6 : 7);
}

}  // namespace qm
