#include "LcdSettingScreens.h"

#include "CharToGlyph.h"
#include "LcdBuffer.h"
#include "LcdLabels.h"
#include "LcdMainScreen.h"
#include "PanelGlyphs.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qm {

namespace {

using namespace PanelGlyph;

/// The settings screens show twelve lines of the buffer.
constexpr int kScreenLines = 12;
// One glyph marks both a stored password and, in WriteLanguageMarks, the current language.
constexpr int kPasswordMark = 482;
constexpr int kSettingMark = 498;
constexpr int kOff = 367;         ///< the letter "x" stands for off
constexpr int kMasked = 289;      ///< "*"
constexpr int kPlus = 290;
// Ten lines of sixteen cells plus nine; the marks of WriteLanguageMarks, which reach cell 159 at
// most, lie inside.
constexpr int kLanguageListCells = 169;
constexpr int kClockCells = 182;
constexpr int kYearCell = 18;

/// An edit digit by the cell that shows it; 0 outside the digits.
int EditDigit(std::span<const int> digits, int cell) noexcept {
  // An empty or short span reads as zeros, so a screen in the edit sub-state can be drawn without
  // any digits.
  return cell >= 0 && static_cast<std::size_t>(cell) < digits.size() ? digits[static_cast<std::size_t>(cell)] : 0;
}

/// A digit cell of an edited value: the digit, kept within 0..9.
int DigitGlyph(int digit) noexcept { return kDigit0 + std::clamp(digit, 0, 9); }

void ClearCells(LcdBuffer& lcd, int count) {
  for (int cell = 0; cell < count; ++cell) lcd.Set(cell, kBlank);
}

int MarkOf(bool on) noexcept { return on ? kSettingMark : kOff; }

/// The value shown: the edit digit of its cell while editing, else the setting.
int Shown(const SystemSettingSource& s, int cell, int stored) noexcept {
  // Fits values of one digit. Edit digit and stored value must share one coding, since the callers
  // test the result the same way for both.
  return s.subState == kPanelEditSubState ? EditDigit(s.editDigits, cell) : stored;
}

// --- clock ---------------------------------------------------------------------

/// The title and the "V" before the version; the cell of the version's first digit.
int WriteRtcCaptions(LcdBuffer& lcd, const RtcScreenSource& s) {
  // WriteVersion needs three cells from the returned one: 13 to 15 in the FBD layout, 9 to 11 in
  // the ladder layout.
  if (s.layout == RtcScreenLayout::Fbd) {
    WriteLcdLabel(lcd, LcdLabel::FbdRtcTitle, s.language, 0);
    WriteLcdLabel(lcd, LcdLabel::RtcVersionCaption, s.language, kFbdClockMarkCell);
    return kFbdClockMarkCell + 1;
  }
  WriteLcdLabel(lcd, LcdLabel::RtcDateCaption, s.language, 0);
  WriteLcdLabel(lcd, LcdLabel::RtcTimeCaption, s.language, 4);
  WriteLcdLabel(lcd, LcdLabel::RtcVersionCaption, s.language, 8);
  return 9;
}

// The point is drawn here and not copied, so only characters 0 and 2 of the text are read: "3.1"
// gives 3 and 1. A text that is too short leaves blanks, and without a link both digits show the
// off glyph.
void WriteVersion(LcdBuffer& lcd, const RtcScreenSource& s, int first) {
  lcd.Set(first + 1, kDot);
  if (!s.linked) {
    lcd.Set(first, kOff);
    lcd.Set(first + 2, kOff);
    return;
  }
  const auto at = [&](std::size_t i) { return i < s.moduleVersion.size() ? CharToGlyph(s.moduleVersion[i]) : kBlank; };
  lcd.Set(first, at(0));
  lcd.Set(first + 2, at(2));
}

// --- daylight saving -------------------------------------------------------------

/// Cells of the five rule values, in the order of a rule.
constexpr std::array<int, 5> kRuleCells = {41, 46, 30, 57, 62};
// Indexed by the mode, 0 to 3; RenderLabelFormScreen rejects other modes before the lookup.
constexpr std::array<LcdLabel, 4> kModeNames = {LcdLabel::DstMode0, LcdLabel::DstMode1, LcdLabel::DstMode2,
                                               LcdLabel::DstMode3};

void WriteDstLabels(LcdBuffer& lcd) {
  constexpr int kAny = 1;  // the labels are the same in every language
  const std::pair<LcdLabel, int> labels[] = {
      {LcdLabel::DstTitle, 0},  {LcdLabel::DstHour, 28},   {LcdLabel::DstSummer, 32}, {LcdLabel::DstMonth, 39},
      {LcdLabel::DstDay, 44},   {LcdLabel::DstWinter, 48}, {LcdLabel::DstMonth, 55},  {LcdLabel::DstDay, 60}};
  for (const auto& [label, cell] : labels) WriteLcdLabel(lcd, label, kAny, cell);
}

// --- system settings -----------------------------------------------------------------

constexpr int kRoleNone = 325;
constexpr int kRoleMaster = 324;
// Shared by two pages: the slave role on page 1 and signed registers on page 3.
constexpr int kSlaveOrSigned = 330;
constexpr int kUnsigned = 332;

int RemoteRoleGlyph(int mode) noexcept {
  switch (mode) {
    case 1: return kRoleNone;
    case 2: return kRoleMaster;
    case 3: return kSlaveOrSigned;
    default: return kBlank;
  }
}

void RenderSystemPage1(LcdBuffer& lcd, const SystemSettingSource& s) {
  const bool editing = s.subState == kPanelEditSubState;
  // The station number takes two cells, so it is put together here instead of through Shown:
  // digits 1 and 2 in cells 13 and 14 give 12.
  const int station = editing ? EditDigit(s.editDigits, 13) * 10 + EditDigit(s.editDigits, 14) : s.stationNumber;
  WriteDecimalDigits(lcd, 13, station, 2);
  lcd.Set(30, RemoteRoleGlyph(Shown(s, 30, s.remoteIoMode)));
  lcd.Set(46, MarkOf(Shown(s, 46, s.backlight) != 0));
  // The setting is stored as "off", so 0 draws the mark; the edit digit in cell 62 has the same
  // inverted sense.
  lcd.Set(62, MarkOf(Shown(s, 62, s.mKeepOff) == 0));
}

// The alarm setting is inverted like the M keep setting of page 1. The last two lines need exactly
// 1 for the mark, where the backlight takes any value but 0.
void RenderSystemPage2(LcdBuffer& lcd, const SystemSettingSource& s) {
  WriteDecimalDigits(lcd, 14, Shown(s, 14, s.expansionModules), 1);
  lcd.Set(30, MarkOf(Shown(s, 30, s.ioAlarmOff) == 0));
  lcd.Set(46, MarkOf(Shown(s, 46, s.cKeep) == 1));
  lcd.Set(62, MarkOf(Shown(s, 62, s.zKeys) == 1));
}

void RenderSystemPage3(LcdBuffer& lcd, const SystemSettingSource& s) {
  WriteDecimalDigits(lcd, 13, Shown(s, 13, s.rs485Mode), 1);
  WriteDecimalDigits(lcd, 14, Shown(s, 14, s.baudRate), 1);
  lcd.Set(30, Shown(s, 30, s.drSigned) != 0 ? kSlaveOrSigned : kUnsigned);
  WriteDecimalDigits(lcd, 46, Shown(s, 46, s.stateMemoryRange), 1);
}

// --- analog settings -------------------------------------------------------------------

/// One input's two lines: the gain from gainCell, sign and offset a line below.
void WriteAnalogValues(LcdBuffer& lcd, int gainCell, const AnalogSetting& v) {
  // With gainCell 11 the gain fills cells 11 to 13, the sign cell 27 and the offset cells 28 and
  // 29.
  WriteDecimalDigits(lcd, gainCell, v.gain, 3);
  lcd.Set(gainCell + 16, v.minus ? kMinus : kPlus);
  WriteDecimalDigits(lcd, gainCell + 17, v.offset, 2);
}

}  // namespace

// Digits 1, 2, 5 from gainCell, then 0, 3, 0 from the cell below it, give gain 125, minus, offset
// 30. Missing digits count as 0, and a sign digit of 0 means minus.
AnalogSetting AnalogSettingFromDigits(std::span<const int> d, int gainCell) noexcept {
  const int signCell = gainCell + 16;
  return {EditDigit(d, gainCell) * 100 + EditDigit(d, gainCell + 1) * 10 + EditDigit(d, gainCell + 2),
          EditDigit(d, signCell) == 0, EditDigit(d, signCell + 1) * 10 + EditDigit(d, signCell + 2)};
}

void AnalogSettingToDigits(const AnalogSetting& setting, std::span<int> d, int gainCell) noexcept {
  const int signCell = gainCell + 16;
  // The offset's last digit has the highest index, so this one test covers the six writes: either
  // the whole setting is stored or nothing is.
  if (gainCell < 0 || static_cast<std::size_t>(signCell + 2) >= d.size()) return;
  const auto at = [d](int cell) -> int& { return d[static_cast<std::size_t>(cell)]; };
  // The remainders keep the low digits only: a gain of 1234 is stored as 2, 3, 4, whereas
  // WriteDecimalDigits would show it as 999.
  at(gainCell) = setting.gain / 100 % 10;
  at(gainCell + 1) = setting.gain / 10 % 10;
  at(gainCell + 2) = setting.gain % 10;
  at(signCell) = setting.minus ? 0 : 1;
  at(signCell + 1) = setting.offset / 10 % 10;
  at(signCell + 2) = setting.offset % 10;
}

// For two cells largest becomes 100, so 123 is shown as 99, 7 as 07 and -5 as 00. The digits are
// written from the right, each taken off as the remainder by ten.
void WriteDecimalDigits(LcdBuffer& lcd, int cell, int value, int cells) {
  int largest = 1;
  for (int i = 0; i < cells; ++i) largest *= 10;
  int shown = std::clamp(value, 0, largest - 1);
  for (int i = cells - 1; i >= 0; --i) {
    lcd.Set(cell + i, kDigit0 + shown % 10);
    shown /= 10;
  }
}

void RenderPasswordScreen(LcdBuffer& lcd, int language, int password, int subState, std::span<const int> editDigits) {
  lcd.ClearLines(0, kScreenLines);
  WriteLcdLabel(lcd, LcdLabel::Password, language, 0);
  // The mark follows the stored password, even while new digits are being typed.
  lcd.Set(11, password > 0 ? kPasswordMark : kOff);
  constexpr int kDigits = 36;
  // Here the digits' index is not their cell: entries 4 to 7 are shown in cells 36 to 39.
  constexpr int kFirstEditDigit = 4;
  for (int i = 0; i < 4; ++i) {
    int glyph = password > 0 ? kMasked : kDigit0;
    if (subState == kPanelEditSubState) glyph = HexDigit(EditDigit(editDigits, kFirstEditDigit + i));
    lcd.Set(kDigits + i, glyph);
  }
}

void RenderRtcScreen(LcdBuffer& lcd, const RtcScreenSource& s) {
  ClearCells(lcd, kClockCells);
  // The captions are drawn while the argument is evaluated, so they are in place before the
  // version is written.
  WriteVersion(lcd, s, WriteRtcCaptions(lcd, s));
  const bool fbd = s.layout == RtcScreenLayout::Fbd;
  LocalDateTime shown = s.now;
  // Editing needs the link: without it the clock in now is shown, whatever the sub-state.
  const bool editing = s.linked && s.subState == kPanelEditSubState;
  if (editing) shown = s.edited;
  if (editing) {
    // The century stays 20; the FBD view also types the year's hundreds digit.
    lcd.Set(kYearCell, kDigit0 + 2);
    lcd.Set(kYearCell + 1, kDigit0);
    // Digits 3 and 1 in entries 20 and 21 show 2031. In the FBD layout the loop starts one cell
    // earlier and overwrites the 0 just set.
    for (int cell = fbd ? kYearCell + 1 : kYearCell + 2; cell <= kYearCell + 3; ++cell) {
      lcd.Set(cell, DigitGlyph(EditDigit(s.editDigits, cell)));
    }
  } else {
    WriteDecimalDigits(lcd, kYearCell, shown.year, 4);
  }
  lcd.Set(22, kDot);
  WriteDecimalDigits(lcd, 23, shown.month, 2);
  lcd.Set(25, kDot);
  WriteDecimalDigits(lcd, 26, shown.day, 2);
  // WriteWeekdayGlyphs may fill four cells, 34 to 37, which still end before the hour at 39; the
  // linked FBD form takes just 34 and 35.
  if (fbd && s.linked) {
    WriteLocalizedLabel(lcd, s.language, shown.weekday, 34, 35);
  } else {
    WriteWeekdayGlyphs(lcd, s.language, shown.weekday, 34, 35, fbd ? WeekdayLabels::Fbd : WeekdayLabels::Ladder);
  }
  WriteDecimalDigits(lcd, 39, shown.hour, 2);
  WriteDecimalDigits(lcd, 42, shown.minute, 2);
}

void RenderLabelFormScreen(LcdBuffer& lcd, const DstScreenSource& s) {
  ClearCells(lcd, kClockCells);
  WriteDstLabels(lcd);
  const bool editing = s.subState == kPanelEditSubState;
  const int mode = editing ? EditDigit(s.editDigits, 16) : s.mode;
  // Guards both lookups below. A mode outside 0 to 3 leaves the title and the labels without a
  // name or rule.
  if (mode < 0 || mode > 3) return;
  WriteLcdLabel(lcd, kModeNames[static_cast<std::size_t>(mode)], 1, 16);
  if (mode == 0) return;
  // Mode 0 has no rule, so the array starts with mode 1 and the index is one less.
  const std::array<int, 5>& rule = s.rules[static_cast<std::size_t>(mode - 1)];
  for (std::size_t i = 0; i < kRuleCells.size(); ++i) {
    const int cell = kRuleCells[i];
    // While editing, the rule is read from the digits in modes 1 and 2 as well, so the caller must
    // fill them when the mode digit changes.
    if (editing) {
      lcd.Set(cell, DigitGlyph(EditDigit(s.editDigits, cell)));
      lcd.Set(cell + 1, DigitGlyph(EditDigit(s.editDigits, cell + 1)));
    } else {
      WriteDecimalDigits(lcd, cell, rule[i], 2);
    }
  }
}

void RenderSystemSettingsTexts(LcdBuffer& lcd, int language, int page) {
  using L = LcdLabel;
  // One row per page and one entry per line; Count stands for a line without a label, as on the
  // last line of page 3.
  constexpr std::array<std::array<LcdLabel, 4>, 3> kPages = {{
      {L::SysStation, L::SysRemoteIo, L::SysBacklight, L::SysMKeep},
      {L::SysExpansion, L::SysIoAlarm, L::SysCKeep, L::SysKeyInput},
      {L::SysRs485, L::SysDrSign, L::SysMemory, L::Count},
  }};
  if (page < 1 || page > 3) return;
  const auto& labels = kPages[static_cast<std::size_t>(page - 1)];
  for (std::size_t line = 0; line < labels.size(); ++line) {
    if (labels[line] != L::Count) WriteLcdLabel(lcd, labels[line], language, static_cast<int>(line) * 16);
  }
}

// The values are set after the labels, so a value wins where a label reaches into its cell. A page
// outside 1 to 3 shows twelve cleared lines.
void RenderSystemSettingScreen(LcdBuffer& lcd, const SystemSettingSource& s) {
  lcd.ClearLines(0, kScreenLines);
  RenderSystemSettingsTexts(lcd, s.language, s.page);
  switch (s.page) {
    case 1: RenderSystemPage1(lcd, s); break;
    case 2: RenderSystemPage2(lcd, s); break;
    case 3: RenderSystemPage3(lcd, s); break;
    default: break;
  }
}

// Even lines belong to the gain, odd ones to the offset. Columns 1 and 2 of the gain lines stay
// free for the input number, which RenderAnalogSettingScreen writes.
void RenderAnalogGainTexts(LcdBuffer& lcd, int language) {
  if (language < 1 || language > LcdLabelTable::kLanguages) return;
  for (int line = 0; line < 4; ++line) {
    const bool gainLine = line % 2 == 0;
    if (gainLine) {
      lcd.Put(line, 0, kLetterA);
      lcd.Put(line, 3, kEquals);
    }
    WriteLcdLabel(lcd, gainLine ? LcdLabel::AnalogGain : LcdLabel::AnalogOffset, language, line * 16 + 4);
    // Put after the label, so that the colon holds column 10 even if the label is long.
    lcd.Put(line, 10, kColon);
  }
}

void RenderAnalogSettingScreen(LcdBuffer& lcd, const AnalogSettingSource& s) {
  lcd.ClearLines(0, kScreenLines);
  RenderAnalogGainTexts(lcd, s.language);
  // Any other number falls back to the first pair. This keeps first + 1 at 8 or below, and so the
  // index in record within the eight channels.
  const int first = s.firstInput == 3 || s.firstInput == 5 || s.firstInput == 7 ? s.firstInput : 1;
  const bool editing = s.subState == kPanelEditSubState;
  const auto record = [&](int input) { return s.channels[static_cast<std::size_t>(input - 1)]; };
  WriteDecimalDigits(lcd, 1, first, 2);
  WriteDecimalDigits(lcd, 33, first + 1, 2);
  // While editing, both inputs come from the digits, not just the one under the cursor, so the
  // caller must have loaded both from gain cells 11 and 43.
  WriteAnalogValues(lcd, 11, editing ? AnalogSettingFromDigits(s.editDigits, 11) : record(first));
  WriteAnalogValues(lcd, 43, editing ? AnalogSettingFromDigits(s.editDigits, 43) : record(first + 1));
}

void RenderLanguageScreen(LcdBuffer& lcd) {
  ClearCells(lcd, kLanguageListCells);
  constexpr int kFirstName = static_cast<int>(LcdLabel::LanguageName1);
  for (int language = 1; language <= LcdLabelTable::kLanguages; ++language) {
    // Relies on the name labels standing in language order without gaps in LcdLabel. Language 1
    // starts at cell 1, language 10 at cell 145.
    WriteLcdLabel(lcd, static_cast<LcdLabel>(kFirstName + language - 1), 1, (language - 1) * 16 + 1);
  }
}

// Call it after RenderLanguageScreen, which clears the cells of these marks. The two marks use
// different columns, so both fit on one line, as with language 9 and extra language 0.
void WriteLanguageMarks(LcdBuffer& lcd, int language, int extraLanguage) {
  constexpr int kFirstExtraLine = 8;
  if (language >= 1 && language <= LcdLabelTable::kLanguages) lcd.Put(language - 1, 15, kPasswordMark);
  if (extraLanguage == 0 || extraLanguage == 1) lcd.Put(kFirstExtraLine + extraLanguage, 14, kMasked);
}

}  // namespace qm
