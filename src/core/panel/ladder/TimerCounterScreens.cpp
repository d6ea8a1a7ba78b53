/*
 * Draws one timer or counter block on the LCD: its name and mode, the input symbols and operands,
 * then its values. The mode in the block's record picks the layout, and Live() chooses between
 * current values from the run state and the parameters stored in the record. Everything goes
 * through the one writer m_w, and later fields may cover cells written earlier, so the order of
 * the writes matters. The cursor is placed last.
 */
#include "TimerCounterScreens.h"

#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ParamText.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

using W = BlockScreenWriter;

constexpr int kHighSpeedMode = 7;
// Lower modes share one layout and this one has its own. A mode above it gets only the name, mode
// digit and the two symbols.
constexpr int kIntervalMode = 8;

/// Time bases 1..3 count (fractions of) seconds, the larger ones minutes.
const char* TimeUnit(int base) { return base >= 1 && base <= 3 ? "Sec" : "Min"; }

// Blocks are numbered from 1 and the run state arrays from 0. n must be at least 1, since 0 would
// wrap to a huge index.
std::size_t At(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

void TimerCounterScreens::Timer(int n) {
  const BlockRecord r(m_w.Program().m_timerParams.Record(n));
  const int mode = r.Mode();
  const int base = r.LowNibble();
  m_w.Name(' ', 'T', n);
  m_w.ModeDigit(4, mode);
  if (mode > 0) {
    m_w.Glyph(19, W::kInputPin);
    m_w.ModeDigit(18, base);
  }
  m_w.Glyph(35, W::kEdge);
  TimerResetInput(r, mode);
  if (m_w.Live()) {
    if (mode > 0) {
      const auto& values = m_w.Program().m_runState.aTimers[At(n)];
      const std::string u = DecimalText(values[0], 4);
      const std::string v = DecimalText(values[1], 4);
      // A preset of five digits or more leaves only the first two of each.
      const bool whole = v.size() == 4;
      // The second value's length decides the form of both lines: at 12345 each shows two digits
      // and no unit.
      m_w.Pattern(20, u, whole ? TimeBasePattern(base) : "dd");
      m_w.Pattern(36, v, whole ? TimeBasePattern(base) : "dd");
      if (whole) {
        m_w.Text(25, TimeUnit(base));
        m_w.Text(41, TimeUnit(base));
      }
    }
    m_w.CursorFixed(mode == 0 ? 4 : 36);
    return;
  }
  if (mode == 0) {
    m_w.CursorFixed(4);
    return;
  }
  const std::string t = FormatParamText(ParamBytes(r.Code(2, 3, 6)), 4, kParamOlder);
  m_w.Text(41, TimeUnit(base));
  // The size test comes first, so t[0] is not read from an empty text. A text such as 0123 gets
  // the time base's pattern; one starting with a letter or blank is shown as plain characters.
  const bool number = t.size() == 4 && t[0] < 'A' && t[0] != ' ';
  m_w.Pattern(36, t, number ? TimeBasePattern(base) : "dddd");
  m_w.CursorBlankStep(36);
}

void TimerCounterScreens::TimerResetInput(const BlockRecord& r, int mode) {
  // Modes 0, 1 and 5 show no reset input. The others take its operand from record bytes 4 and 5.
  if (mode <= 1 || mode == 5) return;
  m_w.Glyph(51, W::kBottomInputPin);
  m_w.Operand(48, r[4], r[5]);
}

void TimerCounterScreens::Counter(int n) {
  const BlockRecord r(m_w.Program().m_counterParams.Record(n));
  const int mode = r.Mode();
  m_w.Name(' ', 'C', n);
  m_w.ModeDigit(4, mode);
  m_w.Glyph(19, W::kInputPin);
  m_w.Glyph(35, W::kEdge);
  if (mode == 0) {
    // Replaces the input pin just drawn in cell 19, so it must come after it.
    if (!m_w.Live()) m_w.Glyph(19, W::kEdge);
    m_w.CursorFixed(4);
    return;
  }
  if (mode < kIntervalMode) {
    CounterInputs(r, mode);
    if (m_w.Live()) {
      const auto& values = m_w.Program().m_runState.aCounters[At(n)];
      // Clamped first because the pattern has six places, and 1234567 would need seven.
      m_w.Pattern(20, DecimalText(ClampToDigits(values[0], 6), 6), "dddddd");
      m_w.Pattern(36, DecimalText(ClampToDigits(values[1], 6), 6), "dddddd");
    } else {
      m_w.Pattern(37, FormatParamText(ParamBytes(r.Code(2, 3, 8)), 6, kParamOlder), "dddddd");
    }
  } else if (mode == kIntervalMode) {
    m_w.Live() ? CounterIntervalLive(n, r) : CounterIntervalParams(n, r);
  }
  // Reads back what was drawn, so it must follow the fields. Parameter fields start at cell 37 and
  // leave 36 without a digit, which puts the cursor on 39.
  m_w.CursorFixed(m_w.At(36) >= PanelGlyph::kDigit0 && m_w.At(36) <= PanelGlyph::kDigit0 + 9 ? 36 : 39);
}

void TimerCounterScreens::CounterInputs(const BlockRecord& r, int mode) {
  m_w.Glyph(51, W::kBottomInputPin);
  if (mode == kHighSpeedMode) {
    // This mode's input is a plain number in the low nibble, not an operand: 3 shows as I03.
    m_w.Char(16, 'I');
    m_w.ModeDigit(17, 0);
    m_w.ModeDigit(18, r.LowNibble());
  } else {
    m_w.Operand(16, r[4], r[5]);
  }
  m_w.Operand(48, r[6], r[7]);
}

void TimerCounterScreens::CounterIntervalLive(int n, const BlockRecord& r) {
  const auto& values = m_w.Program().m_runState.aCounters[At(n)];
  m_w.Char(16, 'I');
  m_w.ModeDigit(17, r.LowNibble());
  // Seconds with two decimals; the field covers the symbol's edge.
  m_w.Pattern(19, DecimalText(ClampToDigits(values[2], 4), 4), "dd.dd");
  m_w.Pattern(35, DecimalText(ClampToDigits(values[4], 6), 6), "dddddd");
  m_w.Pattern(51, DecimalText(ClampToDigits(values[5], 6), 6), "dddddd");
  // The state comes from the element's own output flag, not from comparing the values above.
  const bool on = m_w.Program().m_elemStates.anC[At(n)] != 0;
  m_w.Text(6, on ? "ON" : "OFF");
}

void TimerCounterScreens::CounterIntervalParams(int n, const BlockRecord& r) {
  m_w.Char(16, 'I');
  m_w.ModeDigit(17, 0);
  m_w.ModeDigit(18, r.LowNibble());
  const CLADProgram& p = m_w.Program();
  // The interval's third byte lies outside the bytes read through r, so it is fetched by its own
  // index and joined to bytes 8 and 9 before formatting.
  const std::uint8_t third = p.m_counterParams.bytes[CounterIntervalThirdAt(n)];
  const std::array<std::uint8_t, 3> interval = {r[8], r[9], third};
  const std::string t = FormatParamText(ParamBytes(interval), 4, kParamOlder);
  // Only a number gets the decimal point: 0150 shows as 01.50.
  m_w.Pattern(21, t, IsNumberText(t) ? "dd.dd" : "dddd");
  m_w.Pattern(37, FormatParamText(ParamBytes(r.Code(2, 3, 6)), 6, kParamOlder), "dddddd");
  m_w.Pattern(53, FormatParamText(ParamBytes(r.Code(4, 5, 7)), 6, kParamOlder), "dddddd");
}

}  // namespace qm
