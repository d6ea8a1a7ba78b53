/*
 * Renders the main screen's status pages from a MainScreenSource into the LCD buffer.
 * RenderLcdMainScreen clears the buffer, stops there if an HMI page is due, and otherwise
 * translates the status page into a screen page from 0 to 17, for which WritePage picks the
 * writer. Operand pages show each operand as a digit that turns inverse while it is on; analog
 * pages format values with their units. Weekday names come from one table per language, in a
 * four-cell or a two-glyph form.
 */
#include "LcdMainScreen.h"

#include "CharToGlyph.h"
#include "FormatFixedPoint.h"
#include "LcdBuffer.h"
#include "PanelGlyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

namespace qm {

namespace {

using namespace PanelGlyph;

using WeekdayPair = std::array<int, 2>;
using WeekPairs = std::array<WeekdayPair, 7>;

/// The two-letter names of Sunday..Saturday, "SU MO ...", as CharToGlyph writes letters.
constexpr WeekPairs LatinWeek(std::string_view days) noexcept {
  constexpr int kLetterGlyph = 247;  // a letter's glyph is its character code + 247
  WeekPairs week{};
  for (std::size_t d = 0; d < week.size(); ++d) {
    // Each name takes three characters with its blank, so Monday (d = 1) reads positions 3 and 4:
    // 'M' is 77 + 247 = 324 and 'O' 326.
    week[d] = {days[3 * d] + kLetterGlyph, days[3 * d + 1] + kLetterGlyph};
  }
  return week;
}

/// Russian letters are the relay's own glyphs: its alphabet from 664 on, with
/// the yo after the ye (A 664, Be 665, Ve 666 ... Che 688).
constexpr int kRuBe = 665, kRuVe = 666, kRuEn = 678, kRuPe = 680, kRuEr = 681, kRuEs = 682, kRuTe = 683,
              kRuChe = 688;
constexpr WeekPairs kRussianWeek = {{{kRuVe, kRuEs}, {kRuPe, kRuEn}, {kRuVe, kRuTe}, {kRuEs, kRuEr},
                                     {kRuChe, kRuTe}, {kRuPe, kRuTe}, {kRuEs, kRuBe}}};

/// Turkish: Wednesday begins with the C with cedilla (glyph 705).
constexpr WeekPairs TurkishWeek() noexcept {
  // The C of "Cr" only holds the place until the next line puts glyph 705 there.
  WeekPairs week = LatinWeek("Pz Pt Sa Cr Pr Cu Ct");
  week[3][0] = 705;
  return week;
}

/// Weekday names of one LCD language: the four-cell forms (three letters and a
/// point; language 7 two wide characters) and the two-glyph forms.
struct WeekdayNames {
  // Empty for the days that WriteWeekdayGlyphs writes in another form. The point is not part of
  // the name; the writer adds it in the fourth cell.
  std::array<std::string_view, 7> fourCell;
  WeekPairs twoGlyph;
};

// clang-format off
constexpr std::array<WeekdayNames, 10> kWeekdays = {{
    {{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}, LatinWeek("SU MO TU WE TH FR SA")},  // English
    {{"", "", "", "", "", "", "SAM"}, LatinWeek("DI LU MA ME JE VE SA")},                    // French
    {{"", "", "", "", "", "", "SAB"}, LatinWeek("DO LU MA MI JU VI SA")},                    // Spanish
    {{"", "", "", "", "", "", "SAB"}, LatinWeek("DO LU MA ME GI VE SA")},                    // Italian
    {{"", "", "", "", "", "", "SAM"}, LatinWeek("SO MO DI MI DO FR SA")},                    // German
    {{"", "", "", "", "", "", "SAB"}, LatinWeek("DO SG TE QA QI SX SA")},                    // Portuguese
    {{}, LatinWeek("SU MO TU WE TH FR SA")},                                                 // Chinese
    {{}, LatinWeek("ND PN WT SR CZ PT SO")},                                                 // Polish
    {{}, kRussianWeek},                                                                      // Russian
    {{}, TurkishWeek()},                                                                     // Turkish
}};
// clang-format on

/// The FBD view's English Tuesday and Thursday: four letters, no point.
constexpr std::array<std::string_view, 7> kFbdFourLetterDays = {"", "", "TUES", "", "THUR", "", ""};

constexpr int kChinese = 7;
/// Built-in wide glyphs of "星" and of the day characters 日 一 二 三 四 五 六.
constexpr int kWideWeek = 47;
constexpr std::array<int, 7> kWideDays = {43, 48, 49, 50, 51, 52, 53};

constexpr std::string_view kRunWord = "RUN";
constexpr std::string_view kStopWord = "STOP";

void WriteText(LcdBuffer& lcd, int line, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Put(line, column + static_cast<int>(i), CharToGlyph(text[i]));
}

// An index outside the states reads as 0, so a shorter state list shows its absent operands as
// off.
int Flag(std::span<const int> states, int index) noexcept {
  return index >= 0 && static_cast<std::size_t>(index) < states.size() ? states[static_cast<std::size_t>(index)] : 0;
}

/// The digit naming operand digit d, inverse while the operand is on.
int StateDigit(int digit, int on) noexcept {
  const int glyph = HexDigit(digit);
  return on != 0 ? Inverse(glyph) : glyph;
}

/// A label cell, ".", then the state digits of operands first .. first + count - 1
/// (1-based numbers, states[n - 1]), one a column from column 2.
void WriteIoLine(LcdBuffer& lcd, int line, char label, std::span<const int> states, int count) {
  lcd.Put(line, 0, CharToGlyph(label));
  lcd.Put(line, 1, kDot);
  // Each operand takes a single cell even above 9, so operand n stands in column n + 1 and operand
  // 12 in column 13.
  for (int n = 1; n <= count; ++n) lcd.Put(line, 1 + n, StateDigit(n, Flag(states, n - 1)));
}

// Shows the last two decimal digits without a sign: 5 gives 05 and 123 gives 23. The absolute
// value keeps the offset from the zero glyph from going negative.
void WriteTwoDigits(LcdBuffer& lcd, int line, int column, int value) {
  lcd.Put(line, column, kDigit0 + std::abs(value) / 10 % 10);
  lcd.Put(line, column + 1, kDigit0 + std::abs(value) % 10);
}

void WritePage0(LcdBuffer& lcd, const MainScreenSource& s) {
  const ElementStates& st = *s.states;
  WriteIoLine(lcd, 0, 'I', st.anI, 12);
  lcd.Put(1, 0, CharToGlyph('Z'));
  lcd.Put(1, 1, kDot);
  // Without the Z keys the digits are plain and the states are ignored.
  for (int n = 1; n <= 4; ++n) lcd.Put(1, 1 + n, s.zKeys ? StateDigit(n, Flag(st.anZ, n - 1)) : HexDigit(n));
  lcd.Put(1, 14, s.zKeys ? kCheckMark : kCross);
  WriteIoLine(lcd, 2, 'Q', st.anQ, 8);
  WriteText(lcd, 3, 0, s.running ? kRunWord : kStopWord);
  // The two-glyph names fill cells 53 and 54; the longer forms run on from 53 to 56.
  WriteWeekdayGlyphs(lcd, s.lcdLanguage, s.now.weekday, 53, 54,
                     s.pages == MainScreenPages::Fbd ? WeekdayLabels::Fbd : WeekdayLabels::Ladder);
  WriteTwoDigits(lcd, 3, 10, s.now.hour);
  WriteTwoDigits(lcd, 3, 13, s.now.minute);
}

void WritePage1(LcdBuffer& lcd, const MainScreenSource& s) {
  WriteIoLine(lcd, 0, 'X', s.states->anX, 12);
  WriteIoLine(lcd, 1, 'Y', s.states->anY, 12);
  WriteText(lcd, 2, 0, s.expansionLabel);
  lcd.Put(2, 3, kDot);
  // The modules the relay reported fill their slots; the slots configured beyond them stay empty.
  for (int i = 0; i < 12; ++i) {
    // With 2 modules reported and 5 configured, columns 4 and 5 are filled, 6 to 8 are empty
    // slots, and the other seven stay cleared.
    if (i < s.deviceExpansions) lcd.Put(2, 4 + i, kSlotFilled);
    else if (i < s.expansionModules) lcd.Put(2, 4 + i, kSlotEmpty);
  }
  const int year = s.now.year;
  // The year is split into two pairs: 2024 is written as 20 and 24.
  WriteTwoDigits(lcd, 3, 4, year / 100);
  WriteTwoDigits(lcd, 3, 6, year % 100);
  lcd.Put(3, 8, kDot);
  WriteTwoDigits(lcd, 3, 9, s.now.month);
  lcd.Put(3, 11, kDot);
  WriteTwoDigits(lcd, 3, 12, s.now.day);
}

/// Pages 2..13: two groups of 16 operands, high digits h and h + 1.
void WriteBitMap(LcdBuffer& lcd, char label, std::span<const int> states, int h) {
  lcd.Put(0, 0, CharToGlyph(label));
  for (int group = 0; group < 2; ++group) {
    const int high = h + group;
    for (int half = 0; half < 2; ++half) {
      // A group takes two lines, the first for low digits 0 to 9 and the second for the remaining
      // six.
      const int line = 2 * group + half;
      lcd.Put(line, 1, HexDigit(high));
      lcd.Put(line, 2, kDot);
      const int first = half == 0 ? 0 : 10;
      const int count = half == 0 ? 10 : 6;
      for (int k = 0; k < count; ++k) {
        // Operand numbers are read in hexadecimal: high digit 3 with low digit 15 is 16 * 3 + 15 =
        // 63, shown as 3F, and its state is at index 62.
        const int number = 16 * high + first + k;
        if (number == 0) continue;  // operand 00 does not exist
        lcd.Put(line, 3 + k, StateDigit(first + k, Flag(states, number - 1)));
      }
    }
  }
}

/// The value text of the analog pages: one integer digit and two decimals, a
/// leading "0" before a single integer digit, at most five characters.
std::string AnalogText(double value) {
  std::string text = FormatFixedPoint(value, 1, 2);
  // A point at index 1 means a single integer digit, so "2.50" becomes "02.50" and "12.50" stays
  // as it is. The cut to five characters keeps the text clear of the unit that follows it.
  if (text.find('.') == 1) text.insert(0, "0");
  return text.substr(0, 5);
}

void WriteAnalogLine(LcdBuffer& lcd, int line, std::string_view label, int equalsColumn) {
  WriteText(lcd, line, 1, label);
  lcd.Put(line, equalsColumn, kEquals);
}

void WriteAnalogInputs(LcdBuffer& lcd, const MainScreenSource& s, int firstChannel) {
  for (int n = 0; n < 4; ++n) {
    const int k = firstChannel + n;
    // The channel number is added to '0' as one character, so it must stay below 10; the callers
    // pass 1 or 5 as the first channel.
    WriteAnalogLine(lcd, n, std::string("A0") + static_cast<char>('0' + k), 4);
    double value = s.analogInputs[static_cast<std::size_t>(k - 1)];
    // Only the page of channels 5 to 8 can show current; channels 1 to 4 are in volts whatever the
    // mode.
    const bool current = firstChannel == 5 && s.currentMode;
    // Dividing by 0.25 turns volts into milliamperes: 2.5 gives 10, and 5.5 gives 22, or 20 when
    // clamped.
    if (current) value = s.clampCurrent ? std::min(value / 0.25, 20.0) : value / 0.25;
    WriteText(lcd, n, 5, AnalogText(value));
    WriteText(lcd, n, 10, current ? "mA" : "V");
  }
}

void WriteTemperatures(LcdBuffer& lcd, const MainScreenSource& s) {
  for (int n = 0; n < 4; ++n) {
    WriteAnalogLine(lcd, n, std::string("AT0") + static_cast<char>('1' + n), 5);
    double t = s.temperatures[static_cast<std::size_t>(n)];
    // This is the usual conversion written around the point where 10 degrees Celsius equals 50
    // Fahrenheit: 25 gives 15 * 9 / 5 + 50 = 77.
    if (s.fahrenheit) t = (t - 10.0) * 9.0 / 5.0 + 50.0;
    const std::string text = FormatFixedPoint(t, 4, 1);
    // Right-aligned so that the last character lands in column 12, before the degree sign. Up to
    // seven characters fit without covering the equals sign in column 5.
    WriteText(lcd, n, 13 - static_cast<int>(text.size()), text);
    lcd.Put(n, 13, kDegree);
    lcd.Put(n, 14, CharToGlyph(s.fahrenheit ? 'F' : 'C'));
  }
}

void WriteAnalogOutputs(LcdBuffer& lcd, const MainScreenSource& s) {
  for (int n = 0; n < 4; ++n) {
    const auto i = static_cast<std::size_t>(n);
    WriteAnalogLine(lcd, n, std::string("AQ0") + static_cast<char>('1' + n), 5);
    // Output kinds 1 and 3 are the ones shown as current; the others are shown in volts.
    const bool current = s.aqKinds[i] == 1 || s.aqKinds[i] == 3;
    WriteText(lcd, n, 11, current ? "mA" : "V");
    if (s.running) {
      const double v = s.analogOutputs[i];
      // The voltage is rounded to hundredths before scaling by four: 2.503 becomes 250, and 250 /
      // 25 gives 10 mA.
      WriteText(lcd, n, 6, AnalogText(current ? std::round(v * 100.0) / 25.0 : v));
      continue;
    }
    // While stopped, ready-made idle cells take precedence over the parameter texts below.
    if (s.aqIdleCells) {
      WriteText(lcd, n, 6, (*s.aqIdleCells)[i]);
      continue;
    }
    const std::string& param = s.aqParamTexts[i];
    // Exactly four characters are kept: longer texts lose their front and shorter ones gain
    // leading zeros, so "50" becomes "0050".
    std::string last4 = param.size() >= 4 ? param.substr(param.size() - 4) : std::string(4 - param.size(), '0') + param;
    // A parameter that is not a constant is shown as its text, without a point or scaling.
    if (!s.aqConstant[i]) {
      WriteText(lcd, n, 6, last4);
      continue;
    }
    if (current) {
      int number = 0;
      // A character that is not a digit counts as 0, so the other digits keep their places.
      for (char c : last4) number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : number * 10;
      std::array<char, 16> buffer{};
      // The number is in hundredths: "0500" (5.00 V) becomes 2000 and shows as 20.00 mA. The
      // padding to four digits keeps the split below valid for small values, as with 100, which
      // gives "0400" and 04.00.
      std::snprintf(buffer.data(), buffer.size(), "%.4d", static_cast<int>(number / 0.25));
      last4 = std::string(buffer.data()).substr(0, 4);
    }
    WriteText(lcd, n, 6, last4.substr(0, 2));
    lcd.Put(n, 8, kDot);
    WriteText(lcd, n, 9, last4.substr(2, 2));
  }
}

void WritePage(LcdBuffer& lcd, const MainScreenSource& s, int page) {
  const ElementStates& st = *s.states;
  switch (page) {
    case 0: WritePage0(lcd, s); break;
    case 1: WritePage1(lcd, s); break;
    // Each page covers two high digits, so the second M page starts at 2 and the fourth at 6.
    case 2: case 3: case 4: case 5: WriteBitMap(lcd, 'M', st.anM, 2 * (page - 2)); break;
    case 6: case 7: case 8: case 9: WriteBitMap(lcd, 'N', st.anN, 2 * (page - 6)); break;
    case 10: WriteBitMap(lcd, 'T', st.anT, 0); break;
    case 11: WriteBitMap(lcd, 'C', st.anC, 0); break;
    case 12: WriteBitMap(lcd, 'R', st.anR, 0); break;
    case 13: WriteBitMap(lcd, 'G', st.anG, 0); break;
    case 14: WriteAnalogInputs(lcd, s, 1); break;
    case 15: WriteAnalogInputs(lcd, s, 5); break;
    case 16: WriteTemperatures(lcd, s); break;
    case 17: WriteAnalogOutputs(lcd, s); break;
    // Any other page number, such as the -1 from FbdMainScreenPage, leaves the screen cleared.
    default: break;
  }
}

}  // namespace

// The previous generation skips screen pages 4, 5, 8 and 9, the upper halves of M and N: status
// page 4 becomes 6, 5 becomes 7, and 6 becomes 10.
int MainScreenPage(int statusPage, bool currentGeneration) noexcept {
  if (currentGeneration || statusPage <= 3) return statusPage;
  if (statusPage <= 5) return statusPage + 2;
  return statusPage + 4;
}

// The FBD view has ten status pages; the first four map to themselves, and 6 to 9 lead to the
// analog pages 14 to 17. Anything outside 0 to 9 gives -1.
int FbdMainScreenPage(int statusPage) noexcept {
  constexpr std::array<int, 10> kPages = {0, 1, 2, 3, 6, 7, 14, 15, 16, 17};
  return statusPage >= 0 && statusPage <= 9 ? kPages[static_cast<std::size_t>(statusPage)] : -1;
}

bool MainScreenPageHidden(int screenPage, int hideMask) noexcept {
  // The box bit of each page 0..17; -1 for the pages without a box.
  constexpr std::array<int, 18> kBits = {-1, 1, 2, 3, -1, -1, 4, 5, -1, -1, 6, 7, 8, 9, 10, 11, 12, 13};
  if (screenPage < 0 || screenPage >= static_cast<int>(kBits.size())) return false;
  const int bit = kBits[static_cast<std::size_t>(screenPage)];
  // Page 6 has bit 4, so a mask of 16 hides it. A page without a box or outside the table is
  // reported as not hidden.
  return bit >= 0 && ((static_cast<unsigned>(hideMask) >> bit) & 1U) != 0;
}

// A page number above 31 selects the status pages even when HMI pages exist.
bool MainScreenShowsHmiPage(int hmiCount, int hmiPage) noexcept { return hmiCount >= 1 && hmiPage <= 31; }

MainScreenResult RenderLcdMainScreen(LcdBuffer& lcd, const MainScreenSource& source) {
  // Clearing comes before the early returns, so an HMI page or a source without states starts from
  // an empty buffer.
  lcd.Clear();
  MainScreenResult result;
  if (MainScreenShowsHmiPage(source.hmiCount, source.hmiPage)) {
    result.hmiPage = true;
    return result;
  }
  // The page writers dereference the states without a check of their own.
  if (source.states == nullptr) return result;
  const int page = source.pages == MainScreenPages::Fbd ? FbdMainScreenPage(source.statusPage)
                                                       : MainScreenPage(source.statusPage, source.currentGeneration);
  // Only page 0 sets a cursor cell; on the others the result keeps its default.
  if (page == 0) result.cursorCell = 45;
  WritePage(lcd, source, page);
  return result;
}

void WriteLocalizedLabel(LcdBuffer& lcd, int language, int weekday, int firstCell, int secondCell) {
  constexpr int kSaturday = 6;
  constexpr int kFirstOwnSaturday = 8;
  if (weekday < 0 || weekday > kSaturday) return;
  const bool ownSaturday = language >= kFirstOwnSaturday && language <= 10;
  // This has to come before the range test, so that an unknown language still gets the Saturday
  // pair "SA". For languages 1 to 7 it changes nothing, as their own pairs are the same.
  if (weekday == kSaturday && !ownSaturday) language = 1;  // the pair most languages share
  if (language < 1 || language > 10) return;
  const WeekdayPair& pair = kWeekdays[static_cast<std::size_t>(language - 1)].twoGlyph[static_cast<std::size_t>(weekday)];
  lcd.Set(firstCell, pair[0]);
  lcd.Set(secondCell, pair[1]);
}

void WriteWeekdayGlyphs(LcdBuffer& lcd, int language, int weekday, int cellA, int cellB, WeekdayLabels labels) {
  constexpr int kSaturday = 6;
  if (weekday < 0 || weekday > kSaturday) return;
  const bool known = language >= 1 && language <= 10;
  // An unknown language falls back to English on Saturday and writes nothing on the other days.
  if (weekday == kSaturday && !known) language = 1;  // Saturday has a four-cell name in every other language
  else if (!known) return;
  const auto day = static_cast<std::size_t>(weekday);
  const WeekdayNames& names = kWeekdays[static_cast<std::size_t>(language - 1)];
  // Languages 8 to 10 use two glyphs on all days, 2 to 6 only from Sunday to Friday. French thus
  // shows "MA" on Tuesday but "SAM" and a point on Saturday.
  const bool twoGlyph = language >= 8 || (weekday <= 5 && language != 1 && language != kChinese);
  if (twoGlyph) {
    lcd.Set(cellA, names.twoGlyph[day][0]);
    lcd.Set(cellB, names.twoGlyph[day][1]);
    return;
  }
  if (language == kChinese) {
    // Two wide characters of two cells each fill four cells from cellA; cellB is not used in this
    // form.
    const int glyphs[4] = {kWideBuiltIn, kWideWeek, kWideBuiltIn, kWideDays[day]};
    for (int i = 0; i < 4; ++i) lcd.Set(cellA + i, glyphs[i]);
    return;
  }
  // The list is empty except for Tuesday and Thursday, so the other days go on to the three-letter
  // names even in the FBD view.
  if (const std::string_view spelled = kFbdFourLetterDays[day];
      labels == WeekdayLabels::Fbd && language == 1 && !spelled.empty()) {
    for (std::size_t i = 0; i < spelled.size(); ++i) lcd.Set(cellA + static_cast<int>(i), CharToGlyph(spelled[i]));
    return;
  }
  const std::string_view name = names.fourCell[day];
  for (std::size_t i = 0; i < 3 && i < name.size(); ++i) lcd.Set(cellA + static_cast<int>(i), CharToGlyph(name[i]));
  // The point has a fixed place behind the three letters, which is why the loop above stops at
  // three.
  lcd.Set(cellA + 3, kDot);
}

}  // namespace qm
