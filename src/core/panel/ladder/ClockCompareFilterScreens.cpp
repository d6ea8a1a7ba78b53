/*
 * Draws the clock switch, comparator and filter screens from a block's record and, in the run-time
 * view, from the writer's clock or the simulator's and monitor's values. Each screen reads the
 * mode from the record first, because the mode decides which fields exist, how their bytes are
 * laid out and where the cursor lands. The three share no state beyond the writer they draw
 * through.
 */
#include "ClockCompareFilterScreens.h"

#include "BlockScreenWriter.h"

#include <core/model/CLADProgram.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelGlyphs.h>

namespace qm {

namespace {

using W = BlockScreenWriter;
using PanelGlyph::kBlank;
using PanelGlyph::kColon;
using PanelGlyph::kDot;
using PanelGlyph::kMinus;

constexpr int kDateMode = 3;
// Also serves the comparator and filter screens as the plain mode number 4.
constexpr int kWeeklyMode = 4;
// A source's high byte from here up names another block's value; below it, the byte is the first
// two digits of a voltage.
constexpr int kSourceReference = 0xA0;

// Blocks count from 1 and the run-time arrays from 0, so n must be at least 1.
std::size_t NumberSlot(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

// --- clock switch ------------------------------------------------------------------

void ClockCompareFilterScreens::Clock(int n) {
  const BlockRecord r(m_w.Program().m_rtcParams.Record(n));
  const int mode = r.Mode();
  m_w.Name(' ', 'R', n);
  m_w.ModeDigit(18, mode);
  m_w.Glyph(19, W::kInputPin);
  m_w.Glyph(35, W::kEdge);
  ClockDays(r, mode);
  if (m_w.Live()) ClockNow(mode);
  // Mode 0 has no day or time fields, so the cursor stays on the mode digit.
  m_w.CursorFixed(mode != 0 ? 38 : 18);
}

void ClockCompareFilterScreens::ClockDays(const BlockRecord& r, int mode) {
  if (mode == 1 || mode == 2) {
    Weekday(5, r[2]);
    m_w.Glyph(7, kMinus);
    Weekday(8, r[3]);
    BcdPair(37, r[4], r[5], kColon);
    BcdPair(53, r[6], r[7], kColon);
  } else if (mode == kDateMode) {
    BcdPair(5, r[2], r[3], kMinus);
    BcdPair(37, r[4], r[5], kDot);
    BcdPair(53, r[6], r[7], kDot);
  } else if (mode == kWeeklyMode) {
    Weekday(8, r[3]);
    BcdPair(37, r[4], r[5], kColon);
    // This mode has no hour in its second row: only a colon and the two digits of byte 7 are
    // shown.
    m_w.Glyph(55, kColon);
    m_w.Pattern(56, DecimalText(BcdToDecimal(r[7]), 2), "dd");
  }
}

void ClockCompareFilterScreens::Weekday(int cell, std::uint8_t day) {
  // The remainder keeps the label index within 0 to 6, so day 7 reads as day 0. The label writer
  // takes buffer cells, hence the base added by hand.
  WriteLocalizedLabel(m_w.Lcd(), m_w.Program().m_nLcdLanguage, day % 7, m_w.Base() + cell, m_w.Base() + cell + 1);
}

void ClockCompareFilterScreens::BcdPair(int cell, std::uint8_t a, std::uint8_t b, int separator) {
  // Bytes 0x08 and 0x30 become the text 0830 and, with a colon, 08:30 over five cells.
  const std::string t = DecimalText(BcdToDecimal(a), 2) + DecimalText(BcdToDecimal(b), 2);
  m_w.Pattern(cell, t, "dd");
  m_w.Glyph(cell + 2, separator);
  m_w.Pattern(cell + 3, Tail(t, 2), "dd");
}

void ClockCompareFilterScreens::ClockNow(int mode) {
  const LocalDateTime& now = m_w.Now();
  if (mode == kDateMode) {
    const std::string date = DecimalText(now.year % 100, 2) + DecimalText(now.month, 2) + DecimalText(now.day, 2);
    m_w.Pattern(21, date, "dddddd");
  } else if (mode >= 1 && mode <= kWeeklyMode) {
    m_w.Pattern(21, DecimalText(now.hour, 2) + DecimalText(now.minute, 2), "dd:dd");
  }
}

// --- comparator ------------------------------------------------------------------

void ClockCompareFilterScreens::Compare(int n) {
  const BlockRecord r(m_w.Program().m_compareParams.Record(n));
  const int mode = r.Mode();
  m_w.Name(' ', 'G', n);
  m_w.Glyph(35, W::kEdge);
  m_w.ModeDigit(4, mode);
  if (mode == 0) {
    m_w.CursorFixed(4);
    return;
  }
  // Modes 1 to 3 compare two sources; from mode 4 on there is one, and the setup view leaves the
  // second row alone.
  const bool two = mode < kWeeklyMode;
  if (m_w.Live()) {
    CompareLive(n);
  } else {
    // The value's third byte sits apart at 8, since bytes 4 to 7 hold the two sources.
    const std::string t = FormatParamText(ParamBytes(r.Code(2, 3, 8)), 4, kParamOlder);
    // The point goes only into a number: 1250 shows as 12.50, while an operand's name is written
    // without it.
    m_w.Pattern(53, t, IsNumberText(t) ? "dd.dd" : "dddd");
    CompareSource(21, r[6], r[4]);
    if (two) CompareSource(37, r[7], r[5]);
  }
  m_w.Char(58, 'V');
  m_w.Char(26, 'V');
  if (two || m_w.Live()) m_w.Char(42, 'V');
  m_w.CursorFixed(56);
}

void ClockCompareFilterScreens::CompareLive(int n) {
  const auto& values = m_w.Program().m_runState.aComparators[NumberSlot(n)];
  // Values are held to four digits because the pattern has room for no more.
  m_w.Pattern(53, DecimalText(ClampToDigits(values[2], 4), 4), "dd.dd");
  m_w.Pattern(37, DecimalText(ClampToDigits(values[1], 4), 4), "dd.dd");
  m_w.Pattern(21, DecimalText(ClampToDigits(values[0], 4), 4), "dd.dd");
}

void ClockCompareFilterScreens::CompareSource(int cell, std::uint8_t high, std::uint8_t low) {
  // For high 0xA3 the low nibble, 3, picks the prefix, and the low byte follows in hex.
  if (high >= kSourceReference) {
    m_w.Text(cell, ParamSourcePrefix(high & 0x0Fu), 2);
    m_w.Text(cell + 2, Hex2(low), 2);
    return;
  }
  // The bytes already hold the digits to show, so hex formatting spells them out: 0x03 and 0x25
  // give 03.25.
  m_w.Pattern(cell, Hex2(high) + Hex2(low), "dd.dd");
}

// --- filter ----------------------------------------------------------------------

void ClockCompareFilterScreens::Filter(int n) {
  const BlockRecord r(m_w.Program().m_filterParams.Record(n));
  const int mode = r.Mode();
  m_w.Name(' ', 'F', n);
  m_w.ModeDigit(4, mode);
  m_w.Glyph(35, W::kEdge);
  m_w.CursorFixed(40);
  if (mode == 0) return;
  // Modes 1 and 2 take an input with its setting digit; the others none.
  if (mode <= 2) {
    m_w.Glyph(19, W::kInputPin);
    m_w.ModeDigit(18, r.LowNibble());
  } else {
    m_w.Glyph(18, kBlank);
    m_w.Glyph(19, W::kEdge);
  }
  if (m_w.Live()) {
    // Above mode 4 the run-time view shows just the symbol, name and mode.
    if (mode > kWeeklyMode) return;
    const auto& fields = m_w.Program().m_runState.aFilters[NumberSlot(n)].anFields;
    m_w.Pattern(20, DecimalText(ClampToDigits(fields[0], 4), 4), "dddd");
    m_w.Pattern(36, DecimalText(ClampToDigits(fields[1], 4), 4), "dddd");
    if (mode == 2) m_w.Pattern(52, DecimalText(ClampToDigits(fields[2], 4), 4), "dddd");
    return;
  }
  // The first code takes bytes 2 to 4; mode 2 adds a second from bytes 5 to 7.
  FilterCode(37, r, 2);
  if (mode == 2) FilterCode(53, r, 5);
}

void ClockCompareFilterScreens::FilterCode(int cell, const BlockRecord& r, int first) {
  m_w.Pattern(cell, FormatParamText(ParamBytes(r.Code(first)), 4, kParamOlder), "dddd");
}

}  // namespace qm
