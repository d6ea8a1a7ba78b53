// SEL on the HMI/Text fields of the ladder panel's main screen.
#include "HmiFieldKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "ParamSourceCycle.h"

#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/LadderValueGlyphs.h>
#include <core/model/CLADProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelGlyphs.h>

#include <array>
#include <string_view>

namespace qm {

namespace {

using namespace PanelKeyOps;
// Turns repeated SEL presses into stages: open the display, select a field, start its edit, then
// step its value source. OnSelPress picks the stage from m_bHmiEditMode, m_bHmiFieldSelected and
// m_bHmiFieldEdit. The 16 record bytes of a line tell which field it holds, while the value being
// edited lives in the LCD glyphs. A newly chosen source therefore stays on the LCD until
// OnHmiFieldOk reads the cells into the block's record. CycleHmiFieldSource brackets its cell
// changes with PutBackCursorGlyph and KeepCursorGlyph, so that the cursor's own glyph is not taken
// for part of the value.
constexpr int kHmiKeysParamField = 240;
constexpr int kValueField = 241;
constexpr int kInlineField = 242;
constexpr int kHmiKeysPageCells = 64;
constexpr int kHmiKeysLastHmiPage = 31;
constexpr int kMonitorHmiState = 9999;
constexpr int kTimeBaseTwoDecimals = 1;
constexpr int kTimeBaseOneDecimal = 2;
constexpr int kCounterTwoDecimals = 8;
constexpr int kClockDateMode = 3;

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }

bool IsDigit(int glyph) noexcept { return glyph >= PanelGlyph::kDigit0 && glyph <= PanelGlyph::kDigit0 + 9; }
// A glyph that is no digit counts as 0, so a two-cell number can be read without checking each
// cell first.
int DigitOf(int glyph) noexcept { return IsDigit(glyph) ? glyph - PanelGlyph::kDigit0 : 0; }
bool HmiKeysShows(const LcdBuffer& lcd, int cell, char ch) noexcept { return lcd.Get(cell) == CharToGlyph(ch); }
bool ShowsAr(const LcdBuffer& lcd, int cell) noexcept { return HmiKeysShows(lcd, cell, 'A') && HmiKeysShows(lcd, cell + 1, 'R'); }
bool RelayRuns(const PanelKeyContext& c) noexcept { return P(c).m_nPanelRunState != 0; }

/// The shown page's record, none outside pages 1..31.
std::span<const std::uint8_t> PageRecord(const PanelKeyContext& c) noexcept {
  const int page = P(c).m_nHmiPage;
  if (page < 1 || page > kHmiKeysLastHmiPage) return {};
  // Indexed by the page number itself, unlike the glyph grid in PutBoth, whose first page is 0.
  const auto& screen = P(c).m_hmiScreens[static_cast<std::size_t>(page)];
  return {screen.data(), kHmiKeysPageCells};
}

/// The record bytes of a line of the shown page; none outside it.
std::span<const std::uint8_t> LineOf(const PanelKeyContext& c, int line) noexcept {
  const std::span<const std::uint8_t> page = PageRecord(c);
  if (page.empty() || line < 0 || line > 3) return {};
  return page.subspan(static_cast<std::size_t>(16 * line), 16);
}

// Gives 0 when the two number bytes do not fit in the record. Element numbers start at 1, so
// LoadHmiMarkerState turns a 0 away.
int NumberAt(std::span<const std::uint8_t> bytes, std::size_t at) noexcept {
  return at + 1 < bytes.size() ? HmiPageWalker::ElementNumber(bytes[at], bytes[at + 1]) : 0;
}

/// Writes a glyph into the LCD and into the page's glyph grid, which the
/// page is drawn from again.
void PutBoth(PanelKeyContext& c, int cell, int glyph) {
  Lcd(c).Set(cell, glyph);
  const int page = P(c).m_nHmiPage;
  if (page >= 1 && page <= kHmiKeysLastHmiPage && cell >= 0 && cell < kHmiKeysPageCells) {
    c.panel.m_hmiGlyphs.Page(page - 1)[static_cast<std::size_t>(cell)] = glyph;
  }
}

void WriteText(LcdBuffer& lcd, int first, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(first + static_cast<int>(i), CharToGlyph(text[i]));
}

/// The cell of a line where the cursor stands on its field; -1 for none.
int EditableCellOfLine(const PanelKeyContext& c, int line) {
  const std::span<const std::uint8_t> r = LineOf(c, line);
  if (r.empty()) return -1;
  const LcdBuffer& lcd = c.panel.m_lcdCells;
  const int f = 16 * line;
  const char letter = static_cast<char>(r[1]);
  if (r[0] == kHmiKeysParamField) {
    switch (letter) {
      // A marker can be selected only while the relay runs; at other times its line has no
      // editable cell and the selection passes it by.
      case 'M': return RelayRuns(c) ? f + 5 : -1;
      case 'T':
      case 'C':
      case 'G': return IsDigit(lcd.Get(f + 5)) ? f + 5 : f + 8;
      case 'O': return IsDigit(lcd.Get(f + 6)) ? f + 6 : f + 9;
      case 'D': return IsDigit(lcd.Get(f + 7)) ? f + 7 : f + 9;
      // A date is walked digit by digit from column 5. In the other modes StepClockField jumps
      // only between columns 6 and 9, so the cursor has to start on 6.
      case 'R': return P(c).m_rtcParams.Mode(NumberAt(r, 2)) == kClockDateMode ? f + 5 : f + 6;
      default: return -1;
    }
  }
  if (r[0] == kValueField) return letter == 'M' && RelayRuns(c) ? f + 5 : -1;
  for (std::size_t k = 0; k < r.size(); ++k) {
    if (r[k] != kInlineField) continue;
    // Only the first inline field of a line counts.
    return k + 1 < r.size() && r[k + 1] == 'M' && RelayRuns(c) ? f + static_cast<int>(k) : -1;
  }
  return -1;
}

/// The first editable cell of the page; -1 for none.
int FirstEditableCell(const PanelKeyContext& c) noexcept {
  const auto& marks = c.keypad.m_hmiEditableCells;
  // Each line marks at most one cell, so the lowest marked cell belongs to the topmost editable
  // line.
  for (int cell = 0; cell < kHmiKeysPageCells; ++cell) {
    if (marks[static_cast<std::size_t>(cell)] != 0) return cell;
  }
  return -1;
}

/// The cursor onto a cell, its glyph taken as the cursor's.
void CursorTo(PanelKeyContext& c, int cell) {
  P(c).m_nCursorCell = cell;
  KeepCursorGlyph(c);
}

/// A timer preset with the decimal point its time base shows.
void ShowTimerPreset(PanelKeyContext& c, int f, int number) {
  std::array<int, kLadderValueGlyphs> glyphs{};
  if (!FormatBlockValueGlyphs(P(c), 'T', number, 1, glyphs)) return;
  const std::span<const std::uint8_t> record = P(c).m_timerParams.Record(number);
  // The low four bits of record byte 1 hold the time base, which decides where the point goes.
  const int base = record.size() > 1 ? record[1] & 0x0F : 0;
  std::array<int, 5> shown = {glyphs[0], glyphs[1], glyphs[2], glyphs[3], glyphs[4]};
  // The digits 1234 become 12.34 with time base 1 and 123.4 with time base 2. With another base,
  // or when the value is a reference, the five glyphs stay as they were formatted.
  if (IsDigit(glyphs[0]) && base == kTimeBaseTwoDecimals) shown = {glyphs[0], glyphs[1], PanelGlyph::kDot, glyphs[2], glyphs[3]};
  if (IsDigit(glyphs[0]) && base == kTimeBaseOneDecimal) shown = {glyphs[0], glyphs[1], glyphs[2], PanelGlyph::kDot, glyphs[3]};
  for (int i = 0; i < 5; ++i) {
    const int glyph = shown[static_cast<std::size_t>(i)];
    // An unused glyph is 0 and is written as a blank, which clears what the cell showed before.
    // Writing to both places keeps the new form when the page is drawn again.
    PutBoth(c, f + 5 + i, glyph != 0 ? glyph : PanelGlyph::kBlank);
  }
  LcdBuffer& lcd = Lcd(c);
  // A reference's name: the cursor onto its number.
  if (lcd.Get(f + 5) > PanelGlyph::kDigit0 + 9) P(c).m_nCursorCell = f + 8;
  // The cell behind the five value cells keeps a V, S or M; any other glyph there is blanked.
  if (!HmiKeysShows(lcd, f + 10, 'V') && !HmiKeysShows(lcd, f + 10, 'S') && !HmiKeysShows(lcd, f + 10, 'M')) PutBoth(c, f + 10, PanelGlyph::kBlank);
  KeepCursorGlyph(c);
}

/// A clock field's edit starts from the values the field shows.
void LoadClockWork(PanelKeyContext& c, std::span<const std::uint8_t> r, int f) {
  CLADProgram& p = P(c);
  const LcdBuffer& lcd = c.panel.m_lcdCells;
  // Two cells as a number: the glyphs 2 and 3 give 10 * 2 + 3 = 23.
  const auto pair = [&](int column) { return 10 * DigitOf(lcd.Get(f + column)) + DigitOf(lcd.Get(f + column + 1)); };
  const auto weekday = [&](int column) {
    return PanelCalendar::WeekdayFromGlyphs(p.m_nLcdLanguage, lcd.Get(f + column), lcd.Get(f + column + 1));
  };
  const int mode = p.m_rtcParams.Mode(NumberAt(r, 2));
  const char selector = static_cast<char>(r[5]);
  auto& e = p.m_anPanelEditValues;  // weekday, hour, minute, month, day
  PanelCellRules::HmiFieldWork& w = c.keypad.m_hmiWork;
  if (mode == 1 || mode == 2) {
    if (selector == '1') {
      e[0] = weekday(5);
      w.toWeekday = weekday(8);
    } else if (selector == '2') {
      e[1] = pair(5);
      e[2] = pair(8);
    } else if (selector == '3') {
      w.offHour = pair(5);
      w.offMinute = pair(8);
    }
  } else if (mode == kClockDateMode) {
    if (selector == '1') {
      for (int column = 5; column < 16; ++column) {
        p.m_anPanelDigits[static_cast<std::size_t>(f + column)] = DigitOf(lcd.Get(f + column));
      }
    } else if (selector == '2') {
      e[3] = pair(5);
      e[4] = pair(8);
    } else if (selector == '3') {
      w.offMonth = pair(5);
      w.offDay = pair(8);
    }
  }
}

/// A constant in place of a reference: zeros in the field's form.
void ShowZeroConstant(PanelKeyContext& c, int first, std::string_view zeros) {
  WriteText(Lcd(c), first, zeros);
  P(c).m_nCursorCell = first;
}

/// Steps a value field's source; the cursor follows the source's cell.
void CycleSource(PanelKeyContext& c, int first, int width) {
  // A negative result leaves the cursor where it was.
  if (const int cursor = CycleParamSource(Lcd(c), first, width, P(c).IsQM3Family()); cursor >= 0) {
    P(c).m_nCursorCell = cursor;
  }
}

/// The display of HMI/Text pages opens on the frame's timer; without a frame at once.
void OpenHmiDisplay(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  const bool monitoring = p.m_bMonitoring.load() != 0;
  if (monitoring) p.m_nPanelSubState = kMonitorHmiState;
  if (PanelDeviceActions* actions = c.panel.DeviceActions(); actions != nullptr) {
    actions->StartHmiDisplay(monitoring);
    return;
  }
  // With edit mode on, the next SEL goes on to StartSelection instead of opening the display
  // again.
  p.m_bHmiEditMode = 1;
  c.panel.ShowNextHmiPage(p, 1, 1);
  p.m_nPanelSubState = 0;
}

/// Selection starts on the first editable field; nothing without one.
bool StartSelection(PanelKeyContext& c) {
  // The marks depend on the page, the run state and the glyphs shown, so they are rebuilt for each
  // selection.
  HmiFieldKeys::MarkEditableHmiCells(c);
  const int first = FirstEditableCell(c);
  if (first < 0) return false;
  CursorTo(c, first);
  P(c).m_bHmiFieldSelected = 1;
  return true;
}

}  // namespace

void HmiFieldKeys::OnSelPress(PanelKeyContext& c, bool leftButtonOnly) {
  CLADProgram& p = P(c);
  const bool monitoring = p.m_bMonitoring.load() != 0;
  if (p.m_nHmiCount < 1) {
    if (p.m_bHmiEditMode == 0) {
      if (leftButtonOnly) OpenHmiDisplay(c);
    } else if (p.m_bHmiFieldSelected == 0) {
      StartSelection(c);
    } else if (p.m_bHmiFieldEdit == 0) {
      // StartSelection does not read the marker, so its state is fetched here; otherwise the edit
      // would begin with whatever fieldOn held from earlier use.
      if (p.m_bSimulating != 0) LoadHmiMarkerState(c);
      p.m_bHmiFieldEdit = 1;
      PrepareHmiFieldEdit(c);
    } else {
      CycleHmiFieldSource(c);
    }
    return;
  }
  if (p.m_bHmiFieldSelected == 0 && p.m_bHmiFieldEdit == 0) {
    if (!StartSelection(c)) return;
    p.m_bHmiEditMode = 1;
    // The state of the field the cursor landed on.
    LoadHmiMarkerState(c);
  } else if (monitoring) {
    // Monitoring selects fields but never edits them.
  } else if (p.m_bHmiFieldEdit == 0) {
    p.m_bHmiFieldEdit = 1;
    PrepareHmiFieldEdit(c);
  } else {
    CycleHmiFieldSource(c);
  }
}

void HmiFieldKeys::MarkEditableHmiCells(PanelKeyContext& c) {
  auto& marks = c.keypad.m_hmiEditableCells;
  marks.fill(0);
  for (int line = 0; line < 4; ++line) {
    if (const int cell = EditableCellOfLine(c, line); cell >= 0 && cell < kHmiKeysPageCells) {
      marks[static_cast<std::size_t>(cell)] = 1;
    }
  }
}

void HmiFieldKeys::LoadHmiMarkerState(PanelKeyContext& c) {
  const int cursor = P(c).m_nCursorCell;
  const std::span<const std::uint8_t> r = LineOf(c, cursor / 16);
  if (r.empty()) return;
  const auto column = static_cast<std::size_t>(cursor % 16);
  int number = 0;
  // A value field fills its line, so the cursor's column does not matter. An inline field is
  // recognised only when the cursor stands on its marker byte, which is the cell
  // EditableCellOfLine chose.
  if (r[0] == kValueField && r[1] == 'M') {
    number = NumberAt(r, 2);
  } else if (r[column] == kInlineField && column + 1 < r.size() && r[column + 1] == 'M') {
    number = NumberAt(r, column + 2);
  }
  auto& markers = P(c).m_elemStates.anM;
  if (number < 1 || number > static_cast<int>(markers.size())) return;
  c.keypad.m_hmiWork.fieldOn = markers[static_cast<std::size_t>(number - 1)] != 0 ? 1 : 0;
}

void HmiFieldKeys::PrepareHmiFieldEdit(PanelKeyContext& c) {
  // The cells are read below, so the field's own glyph must be back first; a cursor glyph would be
  // read as the digit 0.
  PutBackCursorGlyph(c);
  const int line = P(c).m_nCursorCell / 16;
  const std::span<const std::uint8_t> r = LineOf(c, line);
  if (r.empty() || r[0] != kHmiKeysParamField) return;
  // Only item 1 of a timer is its preset; other timer items keep their cells as shown.
  if (r[1] == 'T' && r[5] == '1') ShowTimerPreset(c, 16 * line, NumberAt(r, 2));
  if (r[1] == 'R') LoadClockWork(c, r, 16 * line);
}

void HmiFieldKeys::CycleHmiFieldSource(PanelKeyContext& c) {
  const int line = P(c).m_nCursorCell / 16;
  const std::span<const std::uint8_t> r = LineOf(c, line);
  if (r.empty() || r[1] == 'R') return;
  PutBackCursorGlyph(c);
  LcdBuffer& lcd = Lcd(c);
  const int f = 16 * line;
  const int number = NumberAt(r, 2);
  switch (static_cast<char>(r[1])) {
    case 'T': {
      // AR is the last source before the cycle returns to a constant. It must be tested before
      // CycleSource, which rewrites these cells.
      const bool fromLast = ShowsAr(lcd, f + 5);
      CycleSource(c, f + 5, 5);
      if (!fromLast) break;
      const std::span<const std::uint8_t> timer = P(c).m_timerParams.Record(number);
      const int base = timer.size() > 1 ? timer[1] & 0x0F : 0;
      // StoreTimer finds the decimals by the point in column 7 or 8, so the zeros need the form of
      // the time base. The blank ending the third form clears the fifth cell.
      ShowZeroConstant(c, f + 5, base == kTimeBaseTwoDecimals ? "00.00" : base == kTimeBaseOneDecimal ? "000.0" : "0000 ");
      break;
    }
    case 'C':
      // In this mode item 1 is a value with two decimals in five cells; other counter values take
      // six cells without a point.
      if (HmiPageWalker::ItemDigit(r[5]) == 1 && P(c).m_counterParams.Mode(number) == kCounterTwoDecimals) {
        const bool fromLast = ShowsAr(lcd, f + 5);
        CycleSource(c, f + 5, 5);
        if (fromLast) {
          WriteText(lcd, f + 7, ".00");
          P(c).m_nCursorCell = f + 5;
        }
      } else {
        CycleSource(c, f + 5, 6);
      }
      break;
    case 'G':
      CycleSource(c, f + 5, 5);
      // A 0 in column 6 means the constant is showing. StoreCompare accepts items 1 and 2 as a
      // constant only with a point in column 7 and would otherwise read the cells as an operand
      // name.
      if (HmiKeysShows(lcd, f + 6, '0')) lcd.Set(f + 7, PanelGlyph::kDot);
      break;
    case 'O':
      if (ShowsAr(lcd, f + 6)) {
        CycleSource(c, f + 6, 5);
        // The value starts in column 6 here, which puts the point in column 8, where StoreOutput
        // looks for it.
        ShowZeroConstant(c, f + 6, "00.00");
      } else {
        CycleSource(c, f + 6, 5);
      }
      break;
    case 'D':
      CycleSource(c, f + 7, 5);
      // Column 6 is the sign cell. In signed mode StoreRegisterLine takes any glyph other than a
      // blank there as a minus, so a sign left over would make the new value negative.
      lcd.Set(f + 6, PanelGlyph::kBlank);
      break;
    default: break;
  }
  KeepCursorGlyph(c);
}

}  // namespace qm
