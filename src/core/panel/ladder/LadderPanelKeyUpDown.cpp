// The Up and Down keys' table (one table, the direction in the context): the
// password shortcut, the main screen's status and HMI/Text pages, the fields
// of such a page and the password digits, and the main menu list. The item
// screens' rows come with their own screens.

#include "BlockScreenKeys.h"
#include "DataRegisterKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"
#include "NetworkKeys.h"
#include "RunParameterKeys.h"
#include "SettingsKeys.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/LcdMainMenu.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/StatusPageRing.h>

#include <algorithm>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kUpDownAny = PanelKeyRow::kAny;
constexpr int kUpDownEdit = kPanelEditSubState;
constexpr int kFieldMarker = 240;
// Two page limits apply: 31 ends the clamped stepping and the pages EditField accepts, while 45
// ends the ring that wraps on a running panel.
constexpr int kLastHmiPage = 31;
constexpr int kLastCyclePage = 45;

// The context is const but holds the program by reference, so handlers can still write through it.
CLADProgram& UpDownProgram(const PanelKeyContext& c) noexcept { return c.program; }
bool UpDownAltMode(const PanelKeyContext& c) noexcept { return c.keypad.m_bAltKeyMode != 0; }

/// The four password digits run 0..F, so that every password can be typed
/// (cells 36..39 show digits 4..7).
void StepPasswordDigit(PanelKeyContext& c) {
  SettingsKeys::StepPasswordDigit(UpDownProgram(c).m_anPanelDigits, UpDownProgram(c).m_nCursorCell, 36, 15, c.up);
}

// --- the password shortcut (Up only) -----------------------------------------------------------

bool ShortcutUp(const PanelKeyContext& c) noexcept { return c.up && UpDownProgram(c).m_bPanelEditing != 0; }

// Its row stands first and accepts any level and item, so while m_bPanelEditing is set it takes Up
// from every other screen. Down fails the guard and goes on to the later rows.
bool PasswordShortcutUp(PanelKeyContext& c) {
  // The row has already matched, so returning false ends the press without a repaint; no later row
  // is tried.
  if (UpDownAltMode(c)) return false;
  if (UpDownProgram(c).m_nPanelSubState == kUpDownEdit) {
    StepPasswordDigit(c);
    RenderPasswordScreen(c);
    KeepCursorGlyph(c);
  }
  return true;
}

// --- the main screen ---------------------------------------------------------------------------

bool Hidden(const CLADProgram& program, int page) noexcept {
  // The page number is mapped for the relay family before the mask is tested, so the mask applies
  // to the mapped page and not to the raw number.
  return MainScreenPageHidden(MainScreenPage(page, program.IsQM3Family()), program.m_nStatusPageHideMask);
}

void StepStatusPage(PanelKeyContext& c, int last) {
  CLADProgram& p = UpDownProgram(c);
  // The callback lets the ring test pages against the hide mask; the new page must be stored
  // before RenderMainScreen draws it.
  p.m_nStatusPage = StepStatusPageRing(p.m_nStatusPage, c.up, last, [&](int page) { return Hidden(p, page); });
  RenderMainScreen(c);
}

// Two separate ways to change the HMI page: with m_nHmiCount at 0 in edit mode the page stops at
// its limits, and with a nonzero count on a running panel it wraps. A selected field blocks both,
// because the keys then move between fields or edit one.
void StepHmiPage(PanelKeyContext& c, bool free) {
  CLADProgram& p = UpDownProgram(c);
  const bool running = Running(c);
  const bool pageOnly = p.m_bHmiEditMode != 0 && p.m_bHmiFieldSelected == 0 && p.m_nHmiCount == 0;
  if (pageOnly && (!running || free)) {
    if (c.up) {
      // Page 1 stays 1, since 1 - 1 = 0 is raised back to 1. The last argument of ShowNextHmiPage
      // follows the key: 0 for Up, 1 for Down.
      p.m_nHmiPage = std::max(p.m_nHmiPage - 1, 1);
      c.panel.ShowNextHmiPage(p, p.m_nHmiPage, 0);
    } else if (free) {
      p.m_nHmiPage = std::min(p.m_nHmiPage + 1, kLastHmiPage);
      c.panel.ShowNextHmiPage(p, p.m_nHmiPage, 1);
    }
    return;
  }
  if (running && free && p.m_bHmiFieldSelected == 0 && p.m_nHmiCount != 0) {
    // With a single page counted the flag is left as it was; only a real choice among several
    // marks the page as picked by key.
    if (p.m_nHmiCount > 1) c.keypad.m_bHmiPageByKey = 1;
    int page = c.up ? p.m_nHmiPage - 1 : p.m_nHmiPage + 1;
    // The ring closes at both ends: Up on page 1 gives 0 and becomes 45, Down on page 45 gives 46
    // and becomes 1.
    if (page < 1) page = kLastCyclePage;
    if (page > kLastCyclePage) page = 1;
    p.m_nHmiPage = page;
    c.panel.ShowNextHmiPage(p, page, c.up ? 0 : 1);
  }
}

// Moves the cursor to the leftmost marked cell of the nearest line above or below that has one.
// Other fields on the current line are not considered, and there is no wrap: without a hit the
// cursor stays where it is.
void SelectNextField(PanelKeyContext& c) {
  // This comes before the cursor moves, while m_nCursorCell still names the old cell; both ways
  // out call KeepCursorGlyph once the final cell is set.
  PutBackCursorGlyph(c);
  const auto& marks = c.keypad.m_hmiEditableCells;
  const int line = UpDownProgram(c).m_nCursorCell / 16;
  const int step = c.up ? -1 : 1;
  const int lastColumn = c.up ? 11 : 15;
  for (int l = line + step; l >= 0 && l <= 3; l += step) {
    for (int column = 0; column <= lastColumn; ++column) {
      if (marks[static_cast<std::size_t>(16 * l + column)] != 0) {
        UpDownProgram(c).m_nCursorCell = 16 * l + column;
        KeepCursorGlyph(c);
        return;
      }
    }
  }
  KeepCursorGlyph(c);
}

// Steps the value under the cursor. The line's record in the stored screen tells the kind of
// field, and the matching cell rule changes the LCD.
void EditField(PanelKeyContext& c) {
  CLADProgram& p = UpDownProgram(c);
  PutBackCursorGlyph(c);
  const int page = p.m_nHmiPage;
  const int line = p.m_nCursorCell / 16;
  // Page and line index the arrays below, so the range is checked first; the wrapping ring can
  // reach pages 32..45, which have no edit here.
  if (page < 1 || page > kLastHmiPage || line < 0 || line > 3) return;
  const auto& screen = p.m_hmiScreens[static_cast<std::size_t>(page)];
  const std::span<const std::uint8_t> record(screen.data() + 16 * line, 16);
  LcdBuffer& lcd = Lcd(c);
  const bool currentGeneration = p.IsQM3Family();
  if (record[0] == kFieldMarker && record[1] == 'D') {
    PanelCellRules::StepHmiRegisterField(lcd, p.m_nCursorCell, c.up, p.m_nDrSigned != 0, currentGeneration);
  } else if (record[0] == kFieldMarker && record[1] == 'O') {
    // Output 0 reads index 206, which is register 207, because the array counts from 0 and the
    // registers from 1.
    PanelCellRules::StepAnalogOutputValue(lcd, p.m_nCursorCell, c.up, currentGeneration, [&p](int output) {
      // Data register 207 + n holds analog output n's kind.
      return p.m_dataRegisterValues[static_cast<std::size_t>(206 + output)][0];
    });
  } else {
    PanelCellRules::HmiFieldPlace place;
    place.lineRecord = record;
    place.language = p.m_nLcdLanguage;
    place.currentGeneration = currentGeneration;
    // Bytes 2 and 3 hold the block number as two hex digits: '1' and 'F' give 16 * 1 + 15 = 31. A
    // negative digit value counts as 0, so the number never goes below 0.
    const int block = 16 * std::max(HexDigitValue(static_cast<char>(record[2])), 0) +
                      std::max(HexDigitValue(static_cast<char>(record[3])), 0);
    // The high four bits of byte 1 are the mode, so 0x35 gives 3. A record of fewer than two bytes
    // leaves clockMode at its default.
    if (const std::span<std::uint8_t> rtc = p.m_rtcParams.Record(block); rtc.size() > 1) place.clockMode = rtc[1] >> 4;
    auto& e = p.m_anPanelEditValues;
    // The clock rule works on this local set, so the five values are copied in here and written
    // back after the call. The slot order is weekday, hour, minute, month, day, and both copies
    // must keep it.
    PanelClockEdit clock{e[0], e[1], e[2], e[3], e[4]};
    PanelCellRules::EditHmiPageField(lcd, p.m_nCursorCell, c.up, place, clock, c.keypad.m_hmiWork, p.m_anPanelDigits);
    e[0] = clock.weekday;
    e[1] = clock.hour;
    e[2] = clock.minute;
    e[3] = clock.month;
    // Glyph pages count from 0 while m_hmiScreens is indexed by the page number itself, hence page
    // - 1.
    e[4] = clock.day;
    // The page's glyph grid keeps the edited line, as the page is drawn from it.
    auto grid = c.panel.m_hmiGlyphs.Page(page - 1);
    for (int column = 0; column < 16; ++column) {
      grid[static_cast<std::size_t>(16 * line + column)] = lcd.At(line, column);
    }
  }
  KeepCursorGlyph(c);
}

// Without the password prompt a press steps the status page, steps the HMI page, moves between
// fields or edits one, as the HMI flags say.
bool MainScreenUpDown(PanelKeyContext& c) {
  CLADProgram& p = UpDownProgram(c);
  const int last = p.IsQM3Family() ? 17 : 13;
  const bool zKeys = p.m_nZSet == 1;
  // With m_nZSet at 1 and the alternate mode off, the arrows serve as key inputs, so pages other
  // than 0 ignore the press and are not repainted.
  if (zKeys && !UpDownAltMode(c) && p.m_nStatusPage != 0) return false;
  const bool free = UpDownAltMode(c) || !zKeys;
  if (p.m_nPasswordEntry == 0) {
    // Under the password prompt the keys step its digits only.
    if (free && p.m_nHmiCount == 0 && p.m_bHmiEditMode == 0) StepStatusPage(c, last);
    // This cannot follow a status page step on the same flags: that step needs count 0 and edit
    // mode off, and each branch in here needs one of them nonzero.
    StepHmiPage(c, free);
    if (p.m_bHmiFieldSelected != 0 && p.m_bHmiFieldEdit == 0) SelectNextField(c);
    if (p.m_bHmiFieldEdit != 0) EditField(c);
  } else if (p.m_nPanelSubState == kUpDownEdit) {
    if (UpDownAltMode(c)) return false;
    StepPasswordDigit(c);
    RenderPasswordScreen(c);
    KeepCursorGlyph(c);
  }
  return true;
}

// --- the main menu list -------------------------------------------------------------------------

bool UpDownNothing(PanelKeyContext&) { return false; }

// Reached only with the alternate mode off, as the row before it catches the other case. PressKey
// clamps the cursor and m_nMenuTopLine afterwards.
bool MoveMenuPointer(PanelKeyContext& c) {
  CLADProgram& p = UpDownProgram(c);
  // The menu's length depends on the family and on run or stop, so the last line is worked out at
  // each press.
  const int lastLine = MainMenuLastLine(p.IsQM3Family(), p.m_nPanelRunState != 0);
  c.panel.BuildMainMenuScreen(p);
  p.m_nCursorCell = PanelCellRules::StepMenuPointer(p.m_nCursorCell, lastLine, c.up, c.panel.m_nMenuTopLine);
  return true;
}

// clang-format off
constexpr PanelKeyRow kUpDownRows[] = {
    // level item  sub   gen run alt guard       handler
    {kUpDownAny, kUpDownAny, kUpDownAny, -1, -1, -1, ShortcutUp, PasswordShortcutUp},
    {1,    kUpDownAny, kUpDownAny, -1, -1, -1, nullptr,    MainScreenUpDown},
    {2,    0,    kUpDownAny, -1, -1, 1,  nullptr,    UpDownNothing},
    {2,    0,    kUpDownAny, -1, -1, -1, nullptr,    MoveMenuPointer},
    // The LCD ladder: browse (sub-state 0) and step the cell opened (1).
    {2,    1,    0,    -1, -1, -1, nullptr,    LcdLadderKeys::UpDown},
    {2,    1,    1,    -1, -1, -1, nullptr,    LcdLadderKeys::UpDown},
    {2,    2,    0,    -1, -1, 0,  nullptr,    LcdLadderKeys::UpDown},
    {2,    2,    1,    -1, -1, 0,  nullptr,    LcdLadderKeys::UpDown},
    // Block screens: the next block of the kind (alternate mode), fields, edits, the kind choice.
    {2,    2,    kUpDownAny, -1, -1, 1,  nullptr,    BlockScreenKeys::StepBlock},
    {2,    1,    3,    -1, -1, -1, nullptr,    BlockScreenKeys::UpDown},
    {2,    1,    4,    -1, -1, -1, nullptr,    BlockScreenKeys::UpDown},
    {2,    2,    3,    -1, -1, -1, nullptr,    BlockScreenKeys::UpDown},
    {2,    2,    4,    -1, -1, -1, nullptr,    BlockScreenKeys::UpDown},
    {2,    2,    5,    -1, -1, -1, nullptr,    BlockScreenKeys::UpDown},
    // The PARAMETER item: block stepping (alternate mode), fields, edits, the block choice.
    {2,    3,    kUpDownAny, -1, -1, -1, nullptr,    RunParameterKeys::UpDown},
    // The data-register list and its value edit.
    {2,    5,    kUpDownAny, -1, -1, -1, nullptr,    DataRegisterKeys::UpDown},
    // The confirm and settings screens: the alternate key mode leaves most alone.
    {2,    4,    kUpDownAny, -1, -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    4,    kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    6,    kUpDownAny, 1,  -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    6,    kUpDownAny, 1,  -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    6,    kUpDownAny, -1, 0,  1,  nullptr,    SettingsKeys::Nothing},
    {2,    6,    kUpDownAny, -1, 0,  -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    7,    kUpDownAny, -1, -1, 1,  SettingsKeys::Simulating, SettingsKeys::Nothing},
    {2,    7,    kUpDownAny, -1, -1, -1, SettingsKeys::Simulating, SettingsKeys::ClockUpDown},
    {2,    7,    kUpDownAny, 1,  -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    7,    kUpDownAny, 1,  -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    8,    kUpDownAny, -1, -1, 1,  OnClockShortcut, SettingsKeys::Nothing},
    {2,    8,    kUpDownAny, -1, -1, -1, OnClockShortcut, SettingsKeys::ClockDateUpDown},
    {2,    8,    kUpDownAny, -1, 1,  1,  nullptr,    SettingsKeys::Nothing},
    {2,    8,    kUpDownAny, -1, 1,  -1, nullptr,    SettingsKeys::PasswordDigits},
    {2,    8,    kUpDownAny, 1,  0,  1,  nullptr,    SettingsKeys::Nothing},
    {2,    8,    kUpDownAny, 1,  0,  -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    9,    kUpDownAny, -1, 0,  -1, nullptr,    SettingsKeys::SystemSettingsUpDown},
    {2,    9,    kUpDownAny, -1, 1,  1,  nullptr,    SettingsKeys::Nothing},
    {2,    9,    kUpDownAny, -1, 1,  -1, nullptr,    SettingsKeys::ShortLanguageList},
    {2,    10,   kUpDownAny, -1, -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    10,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::ClockUpDown},
    {2,    11,   kUpDownAny, -1, -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    11,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::AnalogUpDown},
    {2,    12,   kUpDownAny, -1, -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    12,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::PasswordDigits},
    {2,    13,   kUpDownAny, -1, -1, 1,  nullptr,    SettingsKeys::Nothing},
    {2,    13,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::LanguageList},
    {2,    14,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    15,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    {2,    16,   kUpDownAny, -1, -1, -1, nullptr,    SettingsKeys::ConfirmChoice},
    // The network items.
    {2,    17,   kUpDownAny, -1, -1, -1, nullptr,    NetworkKeys::NetConfigUpDown},
    {2,    18,   kUpDownAny, -1, -1, -1, nullptr,    NetworkKeys::NetIoUpDown},
    {2,    19,   kUpDownAny, -1, -1, -1, nullptr,    NetworkKeys::ModbusUpDown},
    {2,    20,   kUpDownAny, -1, -1, -1, nullptr,    NetworkKeys::SmtpUpDown},
};
// clang-format on

}  // namespace

// Row order is part of the logic, as the first match wins. Item 2 in sub-state 3 with the
// alternate mode on reaches StepBlock, because that row precedes BlockScreenKeys::UpDown; swapped,
// the block step would be lost there. A state without a row runs nothing but still repaints. The
// table is constexpr at namespace scope, so the span stays valid.
std::span<const PanelKeyRow> PanelKeyRows::UpDown() noexcept { return kUpDownRows; }

}  // namespace qm
