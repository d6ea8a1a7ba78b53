/*
 * Draws the parameter texts of the ladder's function blocks at fixed canvas positions. Each
 * drawing function takes entry cx.n of its own parameter table, reads the mode or layout from byte
 * 2 and lets that decide which fields follow. Where cx.live is set, presets come from the run
 * state; otherwise they are formatted from the stored bytes. Running values go out through Magenta
 * and the rest through Text. The program is only read, and cx.fiveContact selects a layout that
 * leaves out or simplifies some modes.
 */
#include "ElementAnnotations.h"

#include "AnnotationCanvas.h"
#include "LadderPaintInput.h"
#include "LadderText.h"
#include <core/model/ParamText.h>

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ViewDigits.h>
#include <core/platform/StringTable.h>

#include <algorithm>

namespace qm {

namespace {

constexpr int kTextSunday = 61456;  ///< SU; MO..SA follow

std::string Dec(int value) { return DecText(value); }
std::string Dec2(int value) { return DecText(value, 2); }
int Bcd(std::uint8_t b) { return BcdToDecimal(b); }

/// "%c%s-%c%s": the first and last operand of a range of one letter (nothing
/// when the letter byte is zero, where the C text would end).
std::string OperandRange(std::uint8_t letter, std::string_view first, std::string_view last) {
  if (letter == 0) return {};
  const char l = static_cast<char>(letter);
  const std::string shown = DisplayBytes(std::string_view(&l, 1));
  // Letter 'M' with "01" and "08" gives "M01-M08".
  return Join({shown, first, "-", shown, last});
}

/// A time-base decimal point: with base 1 or 2 the point goes in at index b + 1.
bool TakesTimeBasePoint(int base) noexcept { return base == 1 || base == 2; }

// --- timer --------------------------------------------------------------------

/// Preset text of timer n: its live preset or its stored constant.
std::string TimerPreset(const AnnotationContext& cx, int n, int base) {
  const EntryBytes e = EntryBytes::Of(cx.program.m_timerParams, n);
  std::string text = cx.live ? DecText(LiveValue(cx.program.m_runState.aTimers, n, 1), 4)
                             : Fpt(e.Param(3, 4, 7), 4, kParamOlder);
  // Only a number takes the point. A text starting with a letter names another element and one
  // starting with a blank has no leading digit, so both stay as they are.
  if (TakesTimeBasePoint(base) && !text.empty() && text[0] < 'A' && text[0] != ' ') {
    // "1234" becomes "12.34" with base 1 and "123.4" with base 2.
    InsertAt(text, static_cast<std::size_t>(base + 1), ".");
  }
  return text;
}

// Slot 0 is the running value; TimerPreset reads the preset from slot 1 of the same timer.
std::string TimerCurrent(const AnnotationContext& cx, int n, int base) {
  return TimerValueText(LiveValue(cx.program.m_runState.aTimers, n, 0), base);
}

/// The second box of a mode-7 timer: timer n + 1, which it occupies too.
void DrawPairedTimer(AnnotationContext& cx, const EntryBytes& e, int mode) {
  AnnotationCanvas& c = cx.canvas;
  const int next = cx.n + 1;
  // The second timer's base comes from its own record, while the mode and the input drawn below
  // are those of the first.
  const int nextBase = EntryBytes::Of(cx.program.m_timerParams, next)[2] & 0x0F;
  // Labels count from 1 and in hex: index 0 is paired with T02, index 14 with T10.
  c.ExtensionBox(Join({" T", HexText(static_cast<std::uint32_t>(cx.n + 2), 2)}));
  c.Text(572, 22, Dec(mode));
  c.Text(550, 35, Dec(nextBase));
  c.Tick(560, 564, 44);
  c.Text(567, 48, TimerPreset(cx, next, nextBase));
  c.Magenta(567, 35, TimerCurrent(cx, next, nextBase));
  c.Text(542, 63, OperandText(e[5], e[6]));
  c.Tick(553, 557, 72);
}

// --- counter ------------------------------------------------------------------

/// Counter mode 8: two presets and a third value, and the output state.
void DrawDoubleCounter(AnnotationContext& cx, const EntryBytes& e) {
  AnnotationCanvas& c = cx.canvas;
  const auto& lv = cx.program.m_runState.aCounters;
  // The low nibble of byte 2 is the high-speed input, so 0x82 shows I02.
  c.Text(425, 35, Join({"I", DecText(e[2] & 0x0F, 2)}));
  c.Tick(440, 444, 44);
  // In mode 8 the preset's third byte is byte 7; the other modes keep it in byte 9, as
  // DrawCounterTexts reads it.
  c.Text(457, 48, cx.live ? DecText(LiveValue(lv, cx.n, 4), 6) : Fpt(e.Param(3, 4, 7), 6, kParamOlder));
  const std::size_t third = CounterIntervalThirdAt(cx.n + 1);
  // This byte lies in the table's tail, outside the counter's record, so a table too short for it
  // counts as 0.
  const std::uint8_t x = third < cx.program.m_counterParams.bytes.size() ? cx.program.m_counterParams.bytes[third] : 0;
  std::string second = cx.live ? DecText(LiveValue(lv, cx.n, 3), 4) : Fpt({e[9], e[10], x}, 4, kParamOlder);
  // The point goes in only for a full four-digit number, "0150" to "01.50"; a reference keeps its
  // text.
  if (second.size() == 4 && second[0] <= '9' && second[0] != ' ') InsertAt(second, 2, ".");
  c.Text(457, 35, second);
  c.Text(457, 61, cx.live ? DecText(LiveValue(lv, cx.n, 5), 6) : Fpt(e.Param(5, 6, 8), 6, kParamOlder));
  const auto& outputs = cx.program.m_elemStates.anC;
  // Without live data, or for an index past the state list, the output shows OFF.
  const bool on = cx.live && cx.n < static_cast<int>(outputs.size()) &&
                  outputs[static_cast<std::size_t>(cx.n)] != 0;
  c.Magenta(480, 22, on ? "ON" : "OFF");
}

// --- real-time clock ----------------------------------------------------------

std::string Day(std::uint8_t x) { return LoadString(kTextSunday + x % 7); }

bool IsLinked(const AnnotationContext& cx) noexcept { return cx.program.m_bLinked.load() != 0; }

// Uses the relay's clock while linked and the PC's otherwise, so the shown time follows the clock
// that is at hand.
std::string ClockNow(const AnnotationContext& cx) {
  if (IsLinked(cx)) return Join({Dec2(cx.input.relayClock.nHour), ":", Dec2(cx.input.relayClock.nMinute)});
  return Join({Dec2(cx.input.pcClock.hour), ":", Dec2(cx.input.pcClock.minute)});
}

// Same choice of clock as ClockNow, with the parts joined without separators: year 24, month 3,
// day 5 give 240305.
std::string ClockToday(const AnnotationContext& cx) {
  if (IsLinked(cx)) {
    const ModuleClock& r = cx.input.relayClock;
    return Join({Dec2(r.nYear), Dec2(r.nMonth), Dec2(r.nDay)});
  }
  const ClockReading& pc = cx.input.pcClock;
  return Join({Dec2(pc.year), Dec2(pc.month), Dec2(pc.day)});
}

// Bytes 0x08 and 0x30 with ":" give "08:30".
std::string BcdPair(std::uint8_t a, std::uint8_t b, std::string_view separator) {
  return Join({Dec2(Bcd(a)), separator, Dec2(Bcd(b))});
}

/// Modes 5 and up: longitude, latitude and zone of the sunrise and sunset clock.
void DrawSunClock(AnnotationCanvas& c, const EntryBytes& e) {
  // Longitude takes its hundreds from byte 5 and the rest from byte 4: 0x01 and 0x20 give 120.
  // Byte 3 is split, its low nibble choosing west or east and its high nibble the sign of the zone
  // below.
  c.Text(457, 35, Join({(e[3] & 0x0F) != 0 ? " W+" : " E+", Dec(Bcd(e[5]) * 100 + Bcd(e[4]))}));
  c.Text(457, 49, Join({e[6] != 0 ? " N+" : " S+", Dec(Bcd(e[7]))}));
  c.Text(457, 63, Join({(e[3] >> 4) != 0 ? " +" : " -", Dec(Bcd(e[8]))}));
}

// --- comparator ---------------------------------------------------------------

std::string ComparatorInput(std::uint8_t source, std::uint8_t value) {
  // Below 0xA0 the two bytes are a constant whose hex digits read as decimals: 0x02 and 0x50 show
  // as "02.50V".
  if (source < 0xA0) return Join({HexText(source, 2), ".", HexText(value, 2), "V"});
  // From 0xA0 up the low nibble picks the source's prefix, and the value byte is its number.
  return Join({ParamSourcePrefix(source & 0x0Fu), HexText(value, 2), " V"});
}

// Takes hundredths of a volt: 325 gives "03.25V".
std::string Volts(int hundredths) { return Join({Dec2(hundredths / 100), ".", Dec2(hundredths % 100), "V"}); }

// --- PWM ----------------------------------------------------------------------

/// The stage layout: the stage digit, three inputs and the stage's two values.
void DrawPwmStage(AnnotationContext& cx, const EntryBytes& e) {
  AnnotationCanvas& c = cx.canvas;
  const auto& lv = cx.program.m_runState.aPwm;
  // Stage 0 has no values of its own; it shows the first stage's.
  const int stage = std::max(e[2] & 0x0F, 1);
  // Shows the stored digit itself, so stage 0 still reads 0 although the values below are those of
  // stage 1.
  c.Text(482, 22, Dec(e[2] & 0x0F));
  const int current = LiveValue(lv, cx.n, 4);
  // A live stage of -1 means there is none to show and reads as "0", like the display without live
  // data.
  c.Magenta(457, 35, cx.live && current != -1 ? DecText(current, 1) : "0");
  c.Text(425, 35, OperandText(e[51], e[52]));
  c.Tick(445, 449, 44);
  c.Text(425, 49, OperandText(e[53], e[54]));
  c.Tick(445, 449, 58);
  c.Text(425, 63, OperandText(e[55], e[56]));
  c.Tick(445, 449, 72);
  // Each stage takes six bytes from byte 3 on: stage 1 has its values at 3 and 6, stage 2 at 9 and
  // 12.
  const int first = 6 * stage - 3;
  c.Text(457, 63, BlankBeforeWidth(cx.live ? DecText(LiveValue(lv, cx.n, 2), 5) : Fpt(e.Param(first), 5, kParamOlder), 3));
  c.Text(457, 49, BlankBeforeWidth(cx.live ? DecText(LiveValue(lv, cx.n, 3), 5) : Fpt(e.Param(first + 3), 5, kParamOlder), 3));
}

}  // namespace

void DrawTimerTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_timerParams, cx.n);
  const int mode = e.Mode();
  const int base = e[2] & 0x0F;
  c.Text(457, 22, Dec(mode));
  // Mode 0 has no base, preset or input, so only its digit is drawn.
  if (mode == 0) return;
  c.Text(431, 35, Dec(base));
  c.Tick(445, 449, 44);
  // Just these modes have an input in bytes 5 and 6; the others leave its place empty.
  if (mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == 7) {
    // An 'o' in the number byte stands for the fixed state Low, which has no operand number.
    c.Text(425, 63, e[6] == 'o' ? std::string("Low") : OperandText(e[5], e[6]));
    c.Tick(445, 449, 72);
  }
  c.Text(457, 48, TimerPreset(cx, cx.n, base));
  c.Magenta(457, 35, TimerCurrent(cx, cx.n, base));
  // Drawn last, from the same record, because mode 7 also occupies the next timer.
  if (mode == 7) DrawPairedTimer(cx, e, mode);
}

void DrawCounterTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_counterParams, cx.n);
  const int mode = e.Mode();
  c.Text(457, 22, Dec(mode));
  // Mode 8 lays its bytes out differently, so it must leave before the reads below.
  if (mode == 8) return DrawDoubleCounter(cx, e);
  // The 5-contact layout shows only the mode digit of mode 9.
  const bool full = (mode >= 1 && mode <= 7) || (mode == 9 && !cx.fiveContact);
  // Mode 0 and the modes above 9 also end here, with only their digit drawn.
  if (!full) return;
  const bool countsInput = mode == 7 || mode == 9;
  // Modes 7 and 9 take the input from byte 2, so 0x71 shows input 1 of I; the others name it in
  // bytes 5 and 6.
  c.Text(425, 35, countsInput ? OperandText('I', e[2] & 0x0F) : OperandText(e[5], e[6]));
  c.Tick(445, 449, 44);
  c.Text(426, 63, OperandText(e[7], e[8]));
  c.Tick(445, 449, 72);
  const auto& lv = cx.program.m_runState.aCounters;
  c.Text(457, 48, cx.live ? DecText(LiveValue(lv, cx.n, 1), 6) : Fpt(e.Param(3, 4, 9), 6, kParamOlder));
  // The count comes from the run state even when cx.live is not set, unlike the preset above.
  c.Magenta(457, 35, DecText(LiveValue(lv, cx.n, 0), 6));
}

void DrawClockTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_rtcParams, cx.n);
  const int mode = e.Mode();
  c.Text(430, 37, Dec(mode));
  c.Tick(440, 444, 44);
  switch (mode) {
    case 1:
    case 2:
      // Modes 1 and 2 show a range of weekdays, the current time and two times of day.
      c.Text(457, 22, Join({Day(e[3]), "-", Day(e[4])}));
      c.Magenta(457, 35, ClockNow(cx));
      c.Text(457, 49, BcdPair(e[5], e[6], ":"));
      c.Text(457, 63, BcdPair(e[7], e[8], ":"));
      break;
    case 3:
      // Mode 3 works on dates, so it compares with today's date instead of the time.
      c.Text(457, 22, BcdPair(e[3], e[4], "-"));
      c.Magenta(457, 35, ClockToday(cx));
      c.Text(457, 49, BcdPair(e[5], e[6], "."));
      c.Text(457, 63, BcdPair(e[7], e[8], "."));
      break;
    case 4:
      c.Text(457, 22, Join({"   ", Day(e[4])}));
      c.Magenta(457, 35, ClockNow(cx));
      c.Text(457, 49, BcdPair(e[5], e[6], ":"));
      // Only byte 8 is shown, behind a colon, so 0x30 reads ":30"; byte 7 plays no part in this
      // text.
      c.Text(457, 63, Join({"  :", Dec2(Bcd(e[8]))}));
      break;
    default:
      // The 5-contact layout shows only the mode digit of the sun clock.
      if (mode >= 5 && !cx.fiveContact) DrawSunClock(c, e);
      break;
  }
}

void DrawComparatorTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_compareParams, cx.n);
  const int mode = e.Mode();
  c.Text(462, 22, Dec(mode));
  if (mode == 0) return;
  const bool secondInput = mode >= 1 && mode <= 3;
  // Live readings arrive in hundredths of a volt, so they need none of the source decoding used
  // for the stored bytes.
  if (cx.live) {
    const auto& lv = cx.program.m_runState.aComparators;
    c.Magenta(462, 35, Volts(LiveValue(lv, cx.n, 0)));
    if (secondInput) c.Magenta(462, 49, Volts(LiveValue(lv, cx.n, 1)));
    c.Text(462, 61, Volts(LiveValue(lv, cx.n, 2)));
    return;
  }
  // Source and value lie apart: bytes 7 and 5 belong to the first input, 8 and 6 to the second.
  c.Text(462, 35, ComparatorInput(e[7], e[5]));
  if (secondInput) c.Text(462, 49, ComparatorInput(e[8], e[6]));
  std::string reference = Fpt(e.Param(3, 4, 9), 4, kParamOlder);
  // A stored number such as "0250" becomes "02.50V"; the name of another element only gets " V"
  // behind it.
  if (!reference.empty() && reference[0] >= '0' && reference[0] <= '9') {
    InsertAt(reference, 2, ".");
    reference += "V";
  } else {
    reference += " V";
  }
  c.Text(462, 61, reference);
}

void DrawFilterTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_filterParams, cx.n);
  const int mode = e.Mode();
  const int base = e[2] & 0x0F;
  c.Text(462, 22, Dec(mode));
  if (mode == 0) return;
  // The index goes straight into the state array, so cx.n must be a filter that exists there.
  const auto& state = cx.program.m_runState.aFilters[static_cast<std::size_t>(cx.n)].anFields;
  c.Text(431, 35, Dec(base));
  c.Tick(445, 449, 44);
  c.Text(457, 48, cx.live ? DecText(state[1], 4) : Fpt(e.Param(3), 4, kParamOlder));
  if (mode == 2) {
    std::string second = cx.live ? DecText(state[2], 4) : Fpt(e.Param(6), 4, kParamOlder);
    // The 5-contact layout shows the second preset without a point.
    if (!cx.fiveContact && !second.empty() && second[0] >= '0' && second[0] <= '9') {
      // Counted from the end: "1234" becomes "12.34" with base 1 and "123.4" with base 2 in the
      // next line. The size checks keep the position inside short texts.
      if (base == 1 && second.size() > 2) InsertAt(second, second.size() - 2, ".");
      if (base == 2 && second.size() > 1) InsertAt(second, second.size() - 1, ".");
    }
    c.Text(457, 61, second);
  }
  c.Magenta(457, 35, DecText(state[0], 4));
}

void DrawLinkTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_linkParams, cx.n);
  const int direction = e[2] & 0x0F;
  const int count = e[2] >> 4;
  c.Text(455, 22, Dec(direction));
  c.Text(430, 37, Dec(count));
  c.Tick(445, 449, 44);
  // The range is inclusive, so start 0x01 with count 8 ends at 08.
  const auto last = static_cast<std::uint32_t>(e[4] + count - 1);
  c.Text(456, 35, OperandRange(e[3], HexText(e[4], 2), HexText(last, 2)));
  if (direction == 1) {
    // The W numbers follow from the station, eight for each: station 1 with count 4 gives W09-W12,
    // and station 8 starts again at W01.
    const int first = 8 * (cx.program.m_nStationNo % 8);
    c.Text(456, 49, " \u2193   \u2193");
    c.Text(456, 63, Join({"W", Dec2(first + 1), "-W", Dec2(first + count)}));
  } else if (direction == 2) {
    // Here the record itself names the first W number in BCD: 0x17 with count 4 gives W17-W20.
    const int first = Bcd(e[5]);
    c.Text(456, 49, " \u2191   \u2191");
    c.Text(456, 63, Join({"W", Dec2(first), "-W", Dec2(first + count - 1)}));
  }
}

void DrawHmiTexts(AnnotationContext& cx) {
  cx.canvas.Text(457, 22, Dec(EntryBytes::Of(cx.program.m_hmiParams, cx.n).Mode()));
}

void DrawPwmTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_pwmParams, cx.n);
  const int mode = e.Mode();
  c.Text(457, 22, Dec(mode));
  // Index 0 is tied to Q01; another index shows Q02.
  c.Text(511, 32, cx.n == 0 ? " Q01" : " Q02");
  c.Tick(507, 511, 39);
  // The 5-contact layout draws mode 3 like the single-value modes.
  if (mode == 1 || (mode == 3 && !cx.fiveContact)) return DrawPwmStage(cx, e);
  const auto& lv = cx.program.m_runState.aPwm;
  // Slots 2 and 3 are the live counterparts of the stored values at bytes 3 and 6.
  c.Text(457, 49, BlankBeforeWidth(cx.live ? DecText(LiveValue(lv, cx.n, 2), 5) : Fpt(e.Param(3), 5, kParamOlder), 3));
  c.Text(457, 63, BlankBeforeWidth(cx.live ? DecText(LiveValue(lv, cx.n, 3), 5) : Fpt(e.Param(6), 5, kParamOlder), 3));
  const int pulses = LiveValue(lv, cx.n, 6);
  // A negative pulse count is not printed; it shows zeros, as does the display without live data.
  c.Magenta(457, 35, cx.live && pulses >= 0 ? DecText(pulses, 5) : "00000");
}

void DrawShiftTexts(AnnotationContext& cx) {
  AnnotationCanvas& c = cx.canvas;
  const EntryBytes e = EntryBytes::Of(cx.program.m_shiftParams, cx.n);
  // The whole byte is the count here, not a nibble beside a mode.
  const int count = e[2];
  c.Tick(445, 450, 44);
  c.Tick(445, 450, 72);
  c.Text(430, 34, Dec(count));
  c.Text(425, 61, OperandTextLower(e[5], e[6]));
  // The mask wraps the last number to one byte and so to two hex digits: start 0xFE with count 4
  // ends at 01.
  const auto last = static_cast<std::uint32_t>((e[4] + count - 1) & 0xFF);
  c.Text(457, 48, OperandRange(e[3], HexText(e[4], 2, false), HexText(last, 2, false)));
}

}  // namespace qm
