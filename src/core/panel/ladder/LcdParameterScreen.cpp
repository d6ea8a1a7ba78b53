#include "LcdParameterScreen.h"

#include "TwoPageBlockValues.h"

#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/ParamText.h>
#include <core/model/ViewDigits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace qm {

namespace {

using namespace PanelGlyph;

constexpr int kScreenCells = 64;
constexpr int kParameterMarkerCell = 63;
constexpr int kParameterPage1 = 296;
constexpr int kParameterPage2 = 297;
// These are the same glyph numbers as the set and reset prefixes of a coil.
constexpr int kOnMark = 496;
constexpr int kOffMark = 497;
constexpr int kNoticeCell = 33;
constexpr int kLetterCell = 13;
constexpr int kPulseMode = 7;

// Gathers the three bytes of one parameter, which often lie apart in the record. An index past the
// end gives 0 instead of reading beyond the span.
std::array<std::uint8_t, 3> Code(std::span<const std::uint8_t> record, int a, int b, int c) {
  auto at = [&](int i) { return static_cast<std::size_t>(i) < record.size() ? record[static_cast<std::size_t>(i)] : 0; };
  return {static_cast<std::uint8_t>(at(a)), static_cast<std::uint8_t>(at(b)), static_cast<std::uint8_t>(at(c))};
}

/// The screen being drawn and the program it shows.
class ParameterScreenRenderer {
public:
  // The live flag is taken once, so one drawing does not mix stored and run-time values if
  // monitoring is switched meanwhile. The writer has base 0, which makes its cell numbers the same
  // as those of the buffer.
  ParameterScreenRenderer(LcdBuffer& lcd, CLADProgram& program, const LocalDateTime& now)
      : m_lcd(lcd), m_out(lcd, 0), m_program(program), m_now(now),
        m_live(program.m_bSimulating != 0 || program.m_bMonitoring.load() != 0) {}

  void Render(char prefix, char letter, int number);

private:
  // --- shared pieces ------------------------------------------------------------------
  void Glyph(int cell, int glyph) { m_out.Glyph(cell, glyph); }
  void Char(int cell, char c) { m_out.Char(cell, c); }
  void Pattern(int cell, const std::string& text, std::string_view pattern) { m_out.Pattern(cell, text, pattern); }
  void Label(int cell, LcdLabel label) { WriteLcdLabel(m_lcd, label, m_program.m_nLcdLanguage, cell); }
  void OperandLabel(int cell, int digitGlyph) {
    Char(cell, 'V');
    Glyph(cell + 1, digitGlyph);
    Glyph(cell + 2, kEquals);
  }
  std::string ParamText(const std::array<std::uint8_t, 3>& code, int width, int encoding) const {
    return FormatParamText(ParamBytes(code), width, encoding);
  }
  /// Cell 63 read before the clear: true when page 2 is to be drawn; the new
  /// marker goes into cell 63.
  bool TurnPage() {
    // Uses the saved glyph because Render has already blanked the cell. After page 1 comes page 2;
    // a page 2 marker, a blank or another glyph gives page 1.
    const bool second = m_previousMarker == kParameterPage1;
    Glyph(kParameterMarkerCell, second ? kParameterPage2 : kParameterPage1);
    return second;
  }
  // Mode 0 means that the block has no parameters. The notice then takes the place of the values,
  // and the caller must stop drawing when this returns true.
  bool Unconfigured(int mode) {
    if (mode != 0) return false;
    WriteNoParameterNotice(m_lcd, kNoticeCell);
    m_program.m_nCursorCell = kLetterCell;
    return true;
  }

  // --- kinds --------------------------------------------------------------------------
  void Timer(int n);
  void TimerPreset(int n, int cell);
  void Counter(int n);
  void Clock(int n);
  void Compare(int n);
  void Arithmetic(int n, bool multiply);
  void Multiplexer(int n);
  void Modbus(int n);
  void Pid(int n);
  void Ramp(int n);
  void RampFirstLabels(int mode);
  void RampSecondLabels(int mode);
  void ClockRows(std::span<const std::uint8_t> record, int mode);
  void CompareSource(int cell, std::uint8_t high, std::uint8_t low);

  LcdBuffer& m_lcd;
  LcdFieldWriter m_out;
  CLADProgram& m_program;
  LocalDateTime m_now;
  bool m_live;
  int m_previousMarker = kBlank;
};

// The steps depend on their order: save the marker, blank, set the two-page flag, write the name,
// check the number, draw the block.
void ParameterScreenRenderer::Render(char prefix, char letter, int number) {
  m_previousMarker = m_lcd.Get(kParameterMarkerCell);
  for (int cell = 0; cell < kScreenCells; ++cell) Glyph(cell, kBlank);
  // Only R needs its prefix compared, because the ramp (AR) and the clock share that letter. A
  // prefix other than A selects the clock.
  const auto kind = std::find_if(kParameterKinds.begin(), kParameterKinds.end(), [&](const ParameterKind& k) {
    if (k.letter != letter) return false;
    return letter != 'R' || (k.prefix == 'A') == (prefix == 'A');
  });
  // The two-page flag follows the block shown, whichever key or menu drew it.
  const bool twoPages = kind != kParameterKinds.end() &&
                        (kind->letter == 'I' || kind->letter == 'X' || (kind->prefix == 'A' && kind->letter == 'R'));
  // Set before the return below, so an unknown kind clears the flag left by an earlier two-page
  // block.
  m_program.m_bTwoPageBlock = twoPages ? 1 : 0;
  if (kind == kParameterKinds.end()) return;
  if (kind->prefix != ' ') Char(12, kind->prefix);
  Char(kLetterCell, kind->letter);
  char hex[8];
  // The number is shown in hexadecimal, 31 as 1F; the mask keeps it to two digits.
  std::snprintf(hex, sizeof hex, "%.2X", static_cast<unsigned>(number) & 0xFFu);
  Char(14, hex[0]);
  Char(15, hex[1]);
  // A number outside the kind's range leaves just the name on the screen. The drawing methods rely
  // on this check, since they index the run-time arrays with n - 1.
  if (number < 1 || number > kind->blocks) return;
  switch (kind->letter) {
    case 'T': Timer(number); break;
    case 'C': Counter(number); break;
    case 'R': kind->prefix == 'A' ? Ramp(number) : Clock(number); break;
    case 'G': Compare(number); break;
    case 'S': Arithmetic(number, false); break;
    case 'D': Arithmetic(number, true); break;
    case 'I': Pid(number); break;
    case 'X': Multiplexer(number); break;
    case 'U': Modbus(number); break;
    default: break;
  }
}

// --- timer and counter ----------------------------------------------------------------

void ParameterScreenRenderer::Timer(int n) {
  // Byte 1 packs two values: 0x73 is mode 7 in the high half and time base 3 in the low half.
  const auto record = m_program.m_timerParams.Record(n);
  if (Unconfigured(record[1] >> 4)) return;
  const int base = record[1] & 0x0F;
  // Time bases 1 to 3 count in (fractions of) seconds; the larger ones in minutes.
  Label(41, base >= 1 && base <= 3 ? LcdLabel::ParamSeconds : LcdLabel::ParamMinutes);
  Glyph(33, m_lcd.Get(kLetterCell));
  Glyph(35, kEquals);
  m_program.m_nCursorCell = kLetterCell;
  if (m_live) {
    const auto& values = m_program.m_runState.aTimers[static_cast<std::size_t>(n - 1)];
    const std::string a = DecimalText(values[0], 4);
    Pattern(20, a, DecimalText(values[1], 4).size() == 4 ? TimeBasePattern(base) : "dd");
  }
  TimerPreset(n, 36);
  // A pulse timer's pair: the second timer's preset on line 3.
  if ((record[1] >> 4) == kPulseMode && m_program.m_timerParams.HasRecord(n + 1)) {
    Glyph(49, m_lcd.Get(kLetterCell));
    Glyph(51, kEquals);
    TimerPreset(n + 1, 52);
  }
}

// Writes one preset at the given cell, so that Timer can use it for both timers of a pulse pair.
// While live the preset comes from the run-time values, not from the record.
void ParameterScreenRenderer::TimerPreset(int n, int cell) {
  const auto record = m_program.m_timerParams.Record(n);
  const int base = record[1] & 0x0F;
  if (m_live) {
    const std::string p = DecimalText(m_program.m_runState.aTimers[static_cast<std::size_t>(n - 1)][1], 4);
    Pattern(cell, p, p.size() == 4 ? TimeBasePattern(base) : "dd");
    return;
  }
  const std::string t = ParamText(Code(record, 2, 3, 6), 4, kParamOlder);
  // Four characters that begin with a digit are a number and get the decimal point of the time
  // base. A text that begins with a letter or a blank goes out without a point.
  if (t.size() == 4 && t[0] < 'A' && t[0] != ' ') {
    Pattern(cell, t, TimeBasePattern(base));
  } else {
    Pattern(cell, t, "dddd");
  }
}

// Modes 1 to 7 show one preset, mode 8 shows an interval with an on and an off value, and higher
// modes get only the letter and the equals sign.
void ParameterScreenRenderer::Counter(int n) {
  const auto record = m_program.m_counterParams.Record(n);
  const int mode = record[1] >> 4;
  if (Unconfigured(mode)) return;
  const int letter = m_lcd.Get(kLetterCell);
  Glyph(33, letter);
  Glyph(35, kEquals);
  if (mode > 8) return;
  const auto& values = m_program.m_runState.aCounters[static_cast<std::size_t>(n - 1)];
  if (mode < 8) {
    if (m_live) {
      // Clamping to six digits keeps a large count within its field.
      Pattern(20, DecimalText(ClampToDigits(values[0], 6), 6), "dddddd");
      Pattern(36, DecimalText(ClampToDigits(values[1], 6), 6), "dddddd");
      return;
    }
    // The third preset byte is byte 8 here. In mode 8 that byte belongs to the interval, and the
    // on value takes byte 6 instead.
    const std::string preset = ParamText(Code(record, 2, 3, 8), 6, kParamOlder);
    Pattern(36, preset, preset.size() == 6 ? "dddddd" : "dd");
    return;
  }
  // Mode 8 fills three lines: the interval T, then the counter letter with the on mark and with
  // the off mark.
  Char(17, 'T');
  Glyph(19, kEquals);
  Glyph(34, kOnMark);
  Glyph(49, letter);
  Glyph(50, kOffMark);
  Glyph(51, kEquals);
  if (m_live) {
    Pattern(20, DecimalText(ClampToDigits(values[2], 4), 4), "dd.dd");
    Pattern(36, DecimalText(ClampToDigits(values[4], 6), 6), "dddddd");
    Pattern(52, DecimalText(ClampToDigits(values[5], 6), 6), "dddddd");
    return;
  }
  const std::size_t third = CounterIntervalThirdAt(n);
  // The third interval byte is fetched from the whole counter table at an index computed from n,
  // so Code, which reads a single record, cannot gather it.
  const std::array<std::uint8_t, 3> interval = {record[8], record[9], m_program.m_counterParams.bytes[third]};
  const std::string t = ParamText(interval, 4, kParamOlder);
  // A plain number is shown in hundredths: 0150 becomes 01.50. Other text, such as a source name,
  // is written without a point.
  Pattern(20, t, t.size() == 4 && IsNumberText(t) ? "dd.dd" : "dddd");
  Label(25, LcdLabel::ParamSeconds);
  const std::string on = ParamText(Code(record, 2, 3, 6), 6, kParamOlder);
  const std::string off = ParamText(Code(record, 4, 5, 7), 6, kParamOlder);
  Pattern(36, on, on.size() == 6 ? "dddddd" : "dd");
  Pattern(52, off, off.size() == 6 ? "dddddd" : "dd");
}

// --- clock and comparator -------------------------------------------------------------

std::string TwoBcd(std::uint8_t a, std::uint8_t b) {
  // Joins two BCD bytes into four digits: 0x12 and 0x34 give 1234. The caller's pattern adds the
  // colon or point.
  return DecimalText(BcdToDecimal(a), 2) + DecimalText(BcdToDecimal(b), 2);
}

// Draws the stored switching times by mode: weekday and time for 1 and 2, dates for 3, a single
// moment with seconds for 4. Bytes 2, 4 and 5 hold the on entry, bytes 3, 6 and 7 the off entry,
// except in mode 4.
void ParameterScreenRenderer::ClockRows(std::span<const std::uint8_t> r, int mode) {
  const int language = m_program.m_nLcdLanguage;
  if (mode == 1 || mode == 2) {
    // The remainder keeps the weekday within 0 to 6 for the label lookup; a stored 7 reads as 0.
    WriteLocalizedLabel(m_lcd, language, BcdToDecimal(r[2]) % 7, 36, 37);
    Pattern(39, TwoBcd(r[4], r[5]), "dd:dd");
    WriteLocalizedLabel(m_lcd, language, BcdToDecimal(r[3]) % 7, 52, 53);
    Pattern(55, TwoBcd(r[6], r[7]), "dd:dd");
  } else if (mode == 3) {
    const std::string years = TwoBcd(r[2], r[3]);
    Pattern(36, years, "dd.");
    Pattern(52, years.substr(2), "dd.");
    Pattern(39, TwoBcd(r[4], r[5]), "dd.dd");
    Pattern(55, TwoBcd(r[6], r[7]), "dd.dd");
  } else if (mode == 4) {
    WriteLocalizedLabel(m_lcd, language, BcdToDecimal(r[3]) % 7, 8, 9);
    // The seconds come from byte 7; byte 6 is not used in this mode.
    Pattern(53, TwoBcd(r[4], r[5]) + DecimalText(BcdToDecimal(r[7]), 2), "dd:dd:dd");
  }
}

// Unlike the other kinds, a live clock keeps its stored values on the screen and adds the current
// date or time above them.
void ParameterScreenRenderer::Clock(int n) {
  const auto record = m_program.m_rtcParams.Record(n);
  const int mode = record[1] >> 4;
  if (Unconfigured(mode)) return;
  Label(32, LcdLabel::ParamClockOn);
  if (mode != 4) Label(48, LcdLabel::ParamClockOff);
  ClockRows(record, mode);
  m_program.m_nCursorCell = kLetterCell;
  if (!m_live) return;
  // Both texts hold six digits, and the pattern decides how many appear: 140509 under dd:dd shows
  // 14:05, under dd:dd:dd also the seconds.
  const std::string h = DecimalText(m_now.hour, 2) + DecimalText(m_now.minute, 2) + DecimalText(m_now.second, 2);
  const std::string d = DecimalText(m_now.year % 100, 2) + DecimalText(m_now.month, 2) + DecimalText(m_now.day, 2);
  const int language = m_program.m_nLcdLanguage;
  if (mode == 1 || mode == 2) {
    WriteLocalizedLabel(m_lcd, language, m_now.weekday, 20, 21);
    Pattern(23, h, "dd:dd");
  } else if (mode == 3) {
    Pattern(20, d, "dd.dd.dd");
  } else if (mode == 4) {
    WriteLocalizedLabel(m_lcd, language, m_now.weekday, 18, 19);
    Pattern(21, h, "dd:dd:dd");
  }
}

// A high byte below 0xA0 makes both bytes a number: 0x12 and 0x50 show 12.50. From 0xA0 on, its
// low half selects the prefix of a source and the low byte is that source's number.
void ParameterScreenRenderer::CompareSource(int cell, std::uint8_t high, std::uint8_t low) {
  char text[8];
  if (high < 0xA0) {
    std::snprintf(text, sizeof text, "%.2X%.2X", high, low);
    Pattern(cell, text, "dd.dd");
    return;
  }
  std::snprintf(text, sizeof text, "%.2X", low);
  Pattern(cell, ParamSourcePrefix(high & 0x0Fu) + text, "dddd");
}

void ParameterScreenRenderer::Compare(int n) {
  const auto record = m_program.m_compareParams.Record(n);
  const int mode = record[1] >> 4;
  if (Unconfigured(mode)) return;
  const int unit = CharToGlyph('V');
  Label(17, LcdLabel::ParamSource1);
  Glyph(19, kEquals);
  Glyph(25, unit);
  Glyph(49, m_lcd.Get(kLetterCell));
  Glyph(51, kEquals);
  Glyph(57, unit);
  const bool two = mode < 4;
  if (two) {
    Label(33, LcdLabel::ParamSource2);
    Glyph(35, kEquals);
    Glyph(41, unit);
  }
  if (m_live) {
    const auto& values = m_program.m_runState.aComparators[static_cast<std::size_t>(n - 1)];
    Pattern(20, DecimalText(ClampToDigits(values[0], 4), 4), "dd.dd");
    // The live value starts one cell later than the stored one. Its five characters fill cells 53
    // to 57 and cover the unit written above, which is why the unit is written again at 58.
    Pattern(53, DecimalText(ClampToDigits(values[2], 4), 4), "dd.dd");
    Glyph(58, unit);
    if (two) Pattern(36, DecimalText(ClampToDigits(values[1], 4), 4), "dd.dd");
    return;
  }
  const std::string t = ParamText(Code(record, 2, 3, 8), 4, kParamOlder);
  Pattern(52, t, t.size() == 4 && IsNumberText(t) ? "dd.dd" : "dddd");
  // The high bytes of the two sources lie behind their low bytes: 6 with 4, and 7 with 5.
  CompareSource(20, record[6], record[4]);
  if (two) CompareSource(36, record[7], record[5]);
}

// --- arithmetic, multiplexer, Modbus --------------------------------------------------

void ParameterScreenRenderer::Arithmetic(int n, bool multiply) {
  // Both tables share one record layout, so a single method serves the two kinds. There is no mode
  // to test here; byte 1 already belongs to the first operand.
  const auto record = multiply ? m_program.m_mdParams.Record(n) : m_program.m_asParams.Record(n);
  const auto& values = (multiply ? m_program.m_runState.aMD : m_program.m_runState.aAS)[static_cast<std::size_t>(n - 1)];
  if (m_live) m_out.SignedRun(4, values[0]);
  for (int i = 1; i <= 3; ++i) {
    OperandLabel(16 * i + 1, kDigit0 + i);
    if (m_live) {
      m_out.SignedRun(16 * i + 4, values[static_cast<std::size_t>(i)]);
    } else {
      // Operand 1 takes bytes 1 to 3, operand 2 bytes 4 to 6, operand 3 bytes 7 to 9.
      m_out.SignedParam(16 * i + 4, Code(record, 3 * i - 2, 3 * i - 1, 3 * i));
    }
  }
}

void ParameterScreenRenderer::Multiplexer(int n) {
  const auto record = m_program.m_mxParams.Record(n);
  const auto& values = m_program.m_runState.aMX[static_cast<std::size_t>(n - 1)];
  // Page 1 shows presets 0 and 1, page 2 presets 2 and 3. The result appears on page 1 only.
  const int first = TurnPage() ? 2 : 0;
  if (m_live && first == 0) m_out.SignedRun(4, values[0]);
  for (int i = 0; i < 2; ++i) {
    const int preset = first + i;
    OperandLabel(16 * i + 17, kDigit0 + preset);
    if (m_live) {
      // The run-time presets start at index 4, so preset 2 is values[6].
      m_out.SignedRun(16 * i + 20, values[static_cast<std::size_t>(4 + preset)]);
    } else {
      // The stored presets start at byte 2, three bytes each: preset 3 takes bytes 11 to 13.
      m_out.SignedParam(16 * i + 20, Code(record, 2 + 3 * preset, 3 + 3 * preset, 4 + 3 * preset));
    }
  }
}

void ParameterScreenRenderer::Modbus(int n) {
  const auto r = m_program.m_muParams.Record(n);
  Label(17, LcdLabel::ParamSlaveId);
  Glyph(19, kEquals);
  // Byte 8 counts hundreds and byte 9 is BCD, while the screen shows hexadecimal: 1 and 0x27 make
  // 127, shown as 7F.
  const int slave = r[8] * 100 + BcdToDecimal(r[9]);
  Glyph(20, HexDigit((slave / 16) & 0x0F));
  Glyph(21, HexDigit(slave % 16));
  OperandLabel(33, kDigit0 + 1);
  // 0x80 in byte 2 marks an address held in a data register, whose number is byte 3.
  if (r[2] == 0x80) {
    char text[8];
    std::snprintf(text, sizeof text, "DR%.2X", r[3]);
    Pattern(36, text, "dddd");
  } else {
    // Otherwise three BCD bytes form a decimal address that is shown as four hex digits: 0x04,
    // 0x00, 0x01 make 40001, shown as 9C41. Bits above the sixteenth are dropped.
    const int a = BcdToDecimal(r[2]) * 10000 + BcdToDecimal(r[3]) * 100 + BcdToDecimal(r[4]);
    Glyph(36, HexDigit(a >> 12 & 0x0F));
    Glyph(37, HexDigit((a & 0xFFF) >> 8));
    Glyph(38, HexDigit((a & 0xFF) >> 4));
    Glyph(39, HexDigit(a & 0xF));
  }
  OperandLabel(49, kDigit0 + 2);
  char text[8];
  std::snprintf(text, sizeof text, "DR%.2X", r[6]);
  Pattern(52, text, "dddd");
}

// --- PID and ramp ---------------------------------------------------------------------

void ParameterScreenRenderer::Pid(int n) {
  Label(59, LcdLabel::ParamSeconds);
  const bool second = TurnPage();
  const std::array<LcdLabel, 3> labels = second
      ? std::array<LcdLabel, 3>{LcdLabel::PidGain, LcdLabel::PidIntegral, LcdLabel::PidDerivative}
      : std::array<LcdLabel, 3>{LcdLabel::PidSetValue, LcdLabel::PidMeasured, LcdLabel::PidSampling};
  for (int i = 0; i < 3; ++i) {
    Label(16 * i + 17, labels[static_cast<std::size_t>(i)]);
    Glyph(16 * i + 19, kEquals);
  }
  if (second) Label(43, LcdLabel::ParamSeconds);
  // The page just turned is passed on, so that the values match the labels.
  TwoPageBlockValues(m_out, m_program, m_live).Pid(n, second);
}

// Labels depend on the mode and the page; the values are written after them.
void ParameterScreenRenderer::Ramp(int n) {
  const int mode = m_program.m_arParams.Mode(n);
  const bool second = TurnPage();
  if (second) {
    RampSecondLabels(mode);
  } else {
    RampFirstLabels(mode);
  }
  TwoPageBlockValues(m_out, m_program, m_live).Ramp(n, second);
}

// Mode 1 shows levels 1 and 2 and the maximum; other modes show L0, L1 and L2.
void ParameterScreenRenderer::RampFirstLabels(int mode) {
  for (int i = 0; i < 3; ++i) {
    const int cell = 16 * i + 17;
    if (mode == 1 && i < 2) {
      Label(cell, LcdLabel::RampLevel);
      Glyph(cell + 1, kDigit0 + 1 + i);
    } else if (mode == 1) {
      Label(cell, LcdLabel::RampMaximum);
    } else {
      Char(cell, 'L');
      Glyph(cell + 1, kDigit0 + i);
    }
    Glyph(cell + 2, kEquals);
  }
}

void ParameterScreenRenderer::RampSecondLabels(int mode) {
  if (mode == 1) {
    const std::array<LcdLabel, 4> labels = {LcdLabel::RampOffset, LcdLabel::RampRate, LcdLabel::RampSixth,
                                            LcdLabel::RampSeventh};
    for (int i = 0; i < 4; ++i) {
      Label(16 * i + 1, labels[static_cast<std::size_t>(i)]);
      Glyph(16 * i + 3, kEquals);
    }
  } else if (mode == 2) {
    Char(17, 'L');
    Glyph(18, kDigit0 + 3);
    Char(33, 'M');
    Char(34, 'L');
    Char(49, 'T');
    Char(50, 'a');
    for (const int cell : {19, 35, 51}) Glyph(cell, kEquals);
  }
}

}  // namespace

// The remainder of a negative number is negative in C++, so count is added before the second
// remainder. With 5 kinds, step -1 from index 0 gives -1, then 4. Steps longer than the list wrap
// as well.
int StepParameterKind(int index, int step) noexcept {
  const int count = static_cast<int>(kParameterKinds.size());
  return ((index + step) % count + count) % count;
}

void WriteNoParameterNotice(LcdBuffer& lcd, int cell) {
  // The notice reads the same in every LCD language.
  WriteLcdLabel(lcd, LcdLabel::ParamNotice, 1, cell);
}

// Redraws the whole screen. For a two-page block each call also turns the page, so a caller that
// only wants fresh values must allow for that.
void RenderRunParameterScreen(LcdBuffer& lcd, CLADProgram& program, const LocalDateTime& now, char prefix,
                              char letter, int number) {
  ParameterScreenRenderer(lcd, program, now).Render(prefix, letter, number);
}

}  // namespace qm
