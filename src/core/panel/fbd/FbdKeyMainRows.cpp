// Up and Down on the FBD panel's main screen: the key-input guard, the status
// pages, the password digits, the HMI page rings, the field cursor and the
// value of the HMI field under it; and Up on the main menu's password prompt.

#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdValueSteppers.h"

#include <core/hmi/HmiPage.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/hmi/RenderHmiPage.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/SettingsKeyRules.h>
#include <core/panel/StatusPageRing.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace qm {

namespace {

constexpr int kEdit = 10;
constexpr int kLastStatusPage = 9;
constexpr int kLastHmiPage = 31;
constexpr int kLastRingPage = 40;  ///< 32..40 stand for the status pages
constexpr int kLines = 4;
constexpr int kMainRowsLineCells = 16;
constexpr int kMainDateMode = 2;

bool Live(const CFBDProgram& p) noexcept { return p.m_bSimulating != 0 || p.m_bMonitoring.load() != 0; }
bool SelLatched(const CFBDProgram& p) noexcept { return p.m_nFbdPanelWord != 0; }
/// The cursor keys are not the key inputs Z01..Z04.
bool CursorKeysFree(const CFBDProgram& p) noexcept { return p.m_nZSet == 0 || SelLatched(p); }

/// A password digit under one of four cells (elements 4..7), stepped in 0..top.
bool StepPasswordDigit(FbdKeyPress& k, int firstCell, int top) {
  SettingsKeys::StepPasswordDigit(k.p.m_anPanelDigits, k.Cursor(), firstCell, top, k.forward);
  k.panel.RenderPasswordScreen(k.p);
  k.Save();
  return true;
}

// --- status pages ------------------------------------------------------------------------------

bool StatusPageHidden(const CFBDProgram& program, int page) noexcept {
  return MainScreenPageHidden(FbdMainScreenPage(page), program.m_nStatusPageHideMask);
}

bool StepStatusPage(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  if (p.m_nStatusPage == 0 && !CursorKeysFree(p)) {
    // Page 0 is the only one the guard lets through; it stays.
    if (k.forward) k.panel.RenderLcdMainScreen(p);
    return true;
  }
  p.m_nStatusPage = StepStatusPageRing(p.m_nStatusPage, k.forward, kLastStatusPage,
                                      [&](int page) { return StatusPageHidden(p, page); });
  k.panel.RenderLcdMainScreen(p);
  return true;
}

// --- HMI pages ---------------------------------------------------------------------------------

void StepHmiPages(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  if (p.m_bHmiFieldSelected != 0 || !CursorKeysFree(p)) return;
  const int direction = k.forward ? 0 : 1;
  if (p.m_nHmiCount == 0 && p.m_bHmiEditMode != 0) {
    // Browsing stops at the first and the last page.
    p.m_nHmiPage = k.forward ? std::max(p.m_nHmiPage - 1, 1) : std::min(p.m_nHmiPage + 1, kLastHmiPage);
    k.keypad.ShowNextHmiPage(p, p.m_nHmiPage, direction);
  } else if (p.m_nHmiCount != 0 && Live(p)) {
    // With one active page Up leaves the tick's choice free.
    if (!k.forward || p.m_nHmiCount > 1) k.keypad.m_bHmiPageByKey = 1;
    int page = p.m_nHmiPage + (k.forward ? -1 : 1);
    if (page < 1) page = kLastRingPage;
    if (page > kLastRingPage) page = 1;
    p.m_nHmiPage = page;
    k.keypad.ShowNextHmiPage(p, page, direction);
  }
}

/// The cursor to the first field of the nearest row above (Up) or below (Down),
/// where the page's renderer marked the fields' first cells.
void MoveToFieldRow(FbdKeyPress& k) {
  k.PutBack();
  const std::span<const int, HmiPage::kCells> marks = HmiEditMarks(std::as_const(k.p));
  const int row = std::clamp(k.Cursor() / kMainRowsLineCells, 0, kLines - 1);
  const int step = k.forward ? -1 : 1;
  for (int r = row + step; r >= 0 && r < kLines; r += step) {
    const auto first = marks.begin() + r * kMainRowsLineCells;
    const auto field = std::find_if(first, first + kMainRowsLineCells, [](int flag) { return flag != 0; });
    if (field != first + kMainRowsLineCells) {
      k.MoveTo(static_cast<int>(field - marks.begin()));
      break;
    }
  }
  k.Save();
}

}  // namespace

namespace FbdKeySteps {

bool MenuPasswordDigit(FbdKeyPress& k) {
  if (SelLatched(k.p)) return false;
  if (k.p.m_nPanelSubState != kEdit) return true;
  return StepPasswordDigit(k, 36, 15);
}

bool MenuPasswordPrompt(const FbdKeyPress& k) noexcept { return k.forward && k.p.m_bPanelEditing != 0; }

bool MainScreen(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  if (p.m_nZSet == 1 && !SelLatched(p) && p.m_nStatusPage != 0) return false;
  // Under the password prompt the status pages stay: drawing one would take the cursor off the digits.
  if (p.m_nHmiCount == 0 && p.m_bHmiEditMode == 0 && p.m_nPasswordEntry == 0) StepStatusPage(k);
  if (p.m_nPasswordEntry != 0) {
    if (p.m_nPanelSubState != kEdit) return true;
    if (SelLatched(p)) return false;
    // The password is four hexadecimal digits, as OK reads them: each runs
    // 0..F, in the cells the password screen draws them (as on the menu's).
    return StepPasswordDigit(k, 36, 15);
  }
  StepHmiPages(k);
  if (p.m_bHmiFieldSelected != 0 && p.m_bHmiFieldEdit == 0) MoveToFieldRow(k);
  if (p.m_bHmiFieldEdit != 0) k.keypad.StepHmiField(p, k.forward ? 1 : 0);
  return true;
}

}  // namespace FbdKeySteps

// --- the HMI field editor ----------------------------------------------------------------------

void FbdPanelKeypad::StepHmiField(CFBDProgram& p, int up) {
  FbdKeyPress k{*this, m_panel, p, up == 1};
  LcdBuffer& lcd = m_panel.m_lcdCells;
  k.PutBack();
  const int cursor = k.Cursor();
  const int r = cursor / kMainRowsLineCells * kMainRowsLineCells;
  const auto* hmi = dynamic_cast<const CHMI*>(p.BlockNamed(HmiPageName(p.m_nHmiPage)));
  const HmiPage text = hmi != nullptr ? HmiPage::FromText(hmi->m_szText) : HmiPage{};
  const bool rtcRow = hmi != nullptr && text.At(r + 1) == 'R';
  const bool aqRow = k.Is(r + 1, 'A') && k.Is(r + 2, 'Q');
  const int c = r + (aqRow ? 7 : 6);
  const auto operand = [&] {
    FbdValueSteppers::StepOperandField(lcd, cursor, k.forward, p.m_aPanelBlockNames);
  };
  if (!rtcRow && (k.Is(c, 'A') || k.Is(c, 'V') || k.Is(c, 'T') || k.Is(c, 'Q') || k.Is(c - 1, 'B'))) {
    operand();
  } else if (!rtcRow && k.Is(cursor, 'O')) {
    const bool on = k.Is(cursor + 1, 'N');
    const char* word = on ? "OFF" : "ON ";
    for (int i = 0; i < 3; ++i) lcd.Set(cursor + i, CharToGlyph(word[i]));
    m_panel.m_nHmiFieldValue = on ? 0 : 1;
  } else if (!rtcRow && (k.Is(r + 1, 'T') || k.Is(r + 1, 'C') || k.Is(r + 1, 'G'))) {
    lcd.Set(cursor, PanelCellRules::StepDigitGlyph(lcd.Get(cursor), k.forward));
  } else if (!rtcRow && aqRow) {
    // The AQ modes are where the AQ dialog keeps them (1 and 3 measure current);
    // an output number outside 1..4 indexes no mode: the 10.00 limit.
    const auto& modes = p.m_anSysDrValues;
    PanelCellRules::StepAnalogOutputValue(lcd, cursor, k.forward, p.IsQM3Family(), [&modes](int n) {
      return n >= 1 && n <= 4 ? modes[static_cast<std::size_t>(n - 1)] : 0;
    });
  } else if (k.Is(r + 1, 'D')) {
    if (FbdKeySteps::IsDigit(lcd.Get(r + 7))) {
      PanelCellRules::StepHmiRegisterField(lcd, cursor, k.forward, p.m_nDrSigned != 0, p.IsQM3Family());
    } else {
      operand();
    }
  } else if (rtcRow) {
    StepHmiClockField(p, text, k.forward);
  }
  k.Save();
}

void FbdPanelKeypad::StepHmiClockField(CFBDProgram& p, const HmiPage& text, bool up) {
  LcdBuffer& lcd = m_panel.m_lcdCells;
  const int cursor = p.m_nCursorCell;
  const int r = cursor / kMainRowsLineCells * kMainRowsLineCells;
  const int column = cursor % kMainRowsLineCells;
  const int number = HmiPageWalker::ElementNumber(text.At(r + 2), text.At(r + 3));
  const CRTC* rtc = nullptr;
  for (const auto& block : p.m_Blocks.m_aItems) {
    const auto* clock = dynamic_cast<const CRTC*>(block.get());
    if (clock != nullptr && clock->m_nRtcNo == number) {
      rtc = clock;
      break;
    }
  }
  if (rtc == nullptr || (column != 6 && column != 9 && !(rtc->m_nMode == kMainDateMode && text.At(r + 5) == '1'))) return;
  const char line = static_cast<char>(text.At(r + 5));
  const bool second = column == 9;
  auto& edit = p.m_anPanelEditValues;
  PanelCellRules::HmiFieldWork& off = m_panel.m_hmiWork;
  const auto ring = [up](int& value, int low, int high) {
    value = up ? (value >= high ? low : value + 1) : (value <= low ? high : value - 1);
  };
  const auto twoDigits = [&](int& value, int low, int high) {
    ring(value, low, high);
    lcd.Set(cursor - 1, PanelGlyph::kDigit0 + value / 10 % 10);
    lcd.Set(cursor, PanelGlyph::kDigit0 + value % 10);
  };
  // A day runs round its month: after the last day comes the 1st.
  const auto day = [&](int& value, int month, const std::string& year) {
    const int last = PanelCalendar::LimitDayToMonth(std::atoi(year.c_str()), month, 31);
    value = std::clamp(value, 1, last);
    twoDigits(value, 1, last);
  };
  if (rtc->m_nMode != kMainDateMode) {
    if (line == '1') {
      int& weekday = second ? off.toWeekday : edit[0];
      ring(weekday, 0, 6);
      WriteLocalizedLabel(lcd, p.m_nLcdLanguage, weekday, cursor - 1, cursor);
    } else if (line == '2') {
      twoDigits(second ? edit[2] : edit[1], 0, second ? 59 : 23);
    } else if (line == '3') {
      twoDigits(second ? off.offMinute : off.offHour, 0, second ? 59 : 23);
    }
  } else if (line == '1') {
    int& digit = p.m_anPanelDigits[static_cast<std::size_t>(cursor)];
    ring(digit, 0, 9);
    lcd.Set(cursor, PanelGlyph::kDigit0 + digit);
  } else if (line == '2') {
    if (second) day(edit[4], edit[3], rtc->m_strOnYear);
    else twoDigits(edit[3], 1, 12);
  } else if (line == '3') {
    if (second) day(off.offDay, off.offMonth, rtc->m_strOffYear);
    else twoDigits(off.offMonth, 1, 12);
  }
}

}  // namespace qm
