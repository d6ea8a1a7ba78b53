// The Left and Right keys' table (one table, the direction in the context):
// the alternate mode's gate and the analog pages' unit switches, the main
// screen's password digits, and at the menu level one rule family per item
// and state, each between the write-back of the cursor's glyph and the copy
// of the new cell's.

#include "BlockScreenKeys.h"
#include "HmiFieldKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderLeftRight.h"
#include "LcdLiveBlockValues.h"
#include "SettingsKeys.h"

#include <core/model/CLADProgram.h>
#include <core/panel/CursorRules.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/LeftRightRules.h>
#include <core/panel/PanelCellRules.h>

namespace qm {

namespace {

using namespace PanelKeyOps;
using LeftRightRules::Rules;
constexpr int kLeftRightAny = PanelKeyRow::kAny;
constexpr int kLeftRightEdit = kPanelEditSubState;
constexpr int kPidType = 22;
constexpr int kRampType = 24;
constexpr int kLetterCell = 45;
constexpr int kDataRegisterD = 315;
constexpr int kDataRegisterR = 329;
constexpr int kUserDaylightSaving = 3;

// The main screen's pages the units belong to: A05..A08, AT01..AT04, AQ01..AQ04.
constexpr int kCurrentPage = 15;
constexpr int kTemperaturePage = 16;
constexpr int kAnalogOutputPage = 17;

CLADProgram& LeftRightProgram(const PanelKeyContext& c) noexcept { return c.program; }
int Direction(const PanelKeyContext& c) noexcept { return c.right ? 1 : -1; }
bool AltMode(const PanelKeyContext& c) noexcept { return c.keypad.m_bAltKeyMode != 0; }
bool ZKeys(const PanelKeyContext& c) noexcept { return LeftRightProgram(c).m_nZSet != 0; }

/// The page the main screen shows: the status pages count differently by generation.
bool MainScreenOn(const PanelKeyContext& c, int page) noexcept {
  const CLADProgram& p = LeftRightProgram(c);
  return p.m_nPanelLevel == 1 && MainScreenPage(p.m_nStatusPage, p.IsQM3Family()) == page;
}

/// The cursor by a table over the screen at base.
void StepOn(PanelKeyContext& c, Rules rules, bool editing, int value0 = 0, int base = 0, int size = 64) {
  int& cursor = LeftRightProgram(c).m_nCursorCell;
  const CursorRules::Screen screen{Lcd(c), base, size, cursor, Direction(c), editing, LeftRightProgram(c).m_nMenuItem, {value0, 0}};
  cursor = CursorRules::Step(rules, screen);
}

void StepCycle(PanelKeyContext& c, std::span<const int> cycle) {
  int& cursor = LeftRightProgram(c).m_nCursorCell;
  if (const int next = CursorRules::StepCycle(cycle, cursor, Direction(c)); next >= 0) cursor = next;
}

// --- the gate and the main screen ------------------------------------------------------------

/// In the alternate mode the keys act only on the analog pages (with the
/// keys as Z inputs) and on a two-page element; elsewhere they do nothing.
bool AltRefused(const PanelKeyContext& c) noexcept {
  const bool units = ZKeys(c) && (MainScreenOn(c, kCurrentPage) || MainScreenOn(c, kTemperaturePage));
  return !units && !MainScreenOn(c, kAnalogOutputPage) && LeftRightProgram(c).m_bTwoPageBlock == 0;
}
bool Refuse(PanelKeyContext&) { return false; }

/// The units switch while the keys are no Z inputs, or in the alternate mode while they are.
void SwitchUnits(PanelKeyContext& c) {
  if (AltMode(c) != ZKeys(c)) return;
  CLADProgram& p = LeftRightProgram(c);
  if (MainScreenOn(c, kCurrentPage)) p.m_bAnalogCurrentMode ^= 1;
  if (MainScreenOn(c, kTemperaturePage)) p.m_bFahrenheit ^= 1;
}

bool MainScreen(PanelKeyContext& c) {
  if (LeftRightProgram(c).m_nPasswordEntry != 0) {
    // The prompt covers the status page: its units stay as they are.
    PutBackCursorGlyph(c);
    StepOn(c, LeftRightRules::PasswordDigits(Direction(c)), false);
    KeepCursorGlyph(c);
  } else {
    SwitchUnits(c);
  }
  // The value of the HMI/Text field selected or edited on the main screen.
  if (LeftRightProgram(c).m_bHmiFieldSelected != 0) HmiFieldKeys::MoveEditCursor(c, c.right);
  return true;
}

// --- the menu level ---------------------------------------------------------------------------

using Family = void (*)(PanelKeyContext&);

/// Every family runs between the write-back of the cursor's glyph and the
/// copy of the new cell's. A 5-contact program's ladder item ignores Right.
template <Family F>
bool Menu(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  if (c.right && LeftRightProgram(c).m_bFiveContact != 0 && LeftRightProgram(c).m_nMenuItem == 1) return false;
  F(c);
  KeepCursorGlyph(c);
  return true;
}

void Stay(PanelKeyContext&) {}

void BlockScreen(PanelKeyContext& c) {
  const BlockPage page(Lcd(c), BlockPageBase(c));
  const char first = page.First();
  const char second = page.Letter();
  const bool pid = first == 'P' && second == 'I';
  const bool ramp = first == 'A' && second == 'R';
  if ((pid || ramp) && LeftRightProgram(c).m_nPanelSubState == 3 && AltMode(c) && LeftRightProgram(c).m_bTwoPageBlock != 0) {
    if (page.Number() < 1) return;  // no element named: no page to turn
    c.panel.RenderLcdLiveBlockValues(LeftRightProgram(c), pid ? kPidType : kRampType);
    LeftRightProgram(c).m_nCursorCell = page.Base() + kLetterCell;
    return;
  }
  const bool dataRegister = page.Cell(32) == kDataRegisterD && page.Cell(33) == kDataRegisterR;
  if (second == ' ' && !dataRegister) return;
  StepOn(c, LeftRightRules::BlockScreen(first, second, Direction(c)), LeftRightProgram(c).m_nPanelSubState == 4, LeftRightProgram(c).m_nDrSigned,
         page.Base());
}

/// The PARAMETER screen is drawn in rows 0..3 whatever the window shows.
void ParameterItem(PanelKeyContext& c) {
  CLADProgram& p = LeftRightProgram(c);
  const char first = GlyphToChar(Lcd(c).Get(12));
  const char second = GlyphToChar(Lcd(c).Get(13));
  const int number = ReadHexNumber(Lcd(c), 14);
  if (number < 0) return;
  if (p.m_nPanelSubState == 3 && AltMode(c) && p.m_bTwoPageBlock != 0) {
    c.panel.RenderRunParameterScreen(p, first, second, number);  // the other page
    if (c.right) p.m_nCursorCell = PanelCellRules::SnapCursorToEditableCell(Lcd(c), p.m_nCursorCell);
    return;
  }
  int clockMode = 0;
  if (second == 'R' && first != 'A' && first != 'D') {
    if (!p.m_rtcParams.HasRecord(number)) return;
    clockMode = p.m_rtcParams.Mode(number);
  }
  StepOn(c, LeftRightRules::ParameterItem(first, second, Direction(c)), p.m_nPanelSubState == 4, clockMode);
}

void ElementChoice(PanelKeyContext& c) {
  StepOn(c, LeftRightRules::ElementChoice(LeftRightProgram(c).m_nMenuItem, Direction(c)), false);
}

/// The cursor stays on its data register line.
void RegisterLine(PanelKeyContext& c) {
  const int line = LeftRightProgram(c).m_nCursorCell / 16;
  StepOn(c, LeftRightRules::RegisterLine(Direction(c)), LeftRightProgram(c).m_nPanelSubState != 0, LeftRightProgram(c).m_nDrSigned, 16 * line, 16);
}

void RunMenuPassword(PanelKeyContext& c) {
  if (c.right ? LeftRightProgram(c).m_nPanelRunState == 0 : !Running(c)) return;
  StepOn(c, LeftRightRules::PasswordDigits(Direction(c)), false);
}

void SystemSettings(PanelKeyContext& c) {
  StepOn(c, LeftRightRules::SystemSettings(Direction(c)), false, c.panel.m_nSettingPage);
}

/// The clock's date page, or the daylight-saving rule of the user's own mode.
void MoveOnClock(PanelKeyContext& c) {
  if (SettingsKeys::OnClockDatePage(c)) {
    StepCycle(c, LeftRightRules::ClockCycle());
  } else if (LeftRightProgram(c).m_anPanelDigits[16] == kUserDaylightSaving) {
    StepCycle(c, LeftRightRules::DaylightSavingCycle());
  }
}

void AnalogSettings(PanelKeyContext& c) { StepOn(c, LeftRightRules::AnalogSettings(Direction(c)), false); }
void Password(PanelKeyContext& c) { StepOn(c, LeftRightRules::PasswordDigits(Direction(c)), false); }
void Network(PanelKeyContext& c) {
  const NetworkItem item = NetworkItemOf(LeftRightProgram(c).m_nMenuItem, kLadderFirstNetworkItem);
  StepOn(c, LeftRightRules::Network(item, LeftRightProgram(c).m_nPanelSubState, Direction(c)), false);
}

// clang-format off
constexpr PanelKeyRow kLeftRightRows[] = {
    // level item  sub    gen run alt guard        handler
    {kLeftRightAny, kLeftRightAny, kLeftRightAny,  -1, -1, 1,  AltRefused,  Refuse},
    {1,    kLeftRightAny, kLeftRightAny,  -1, -1, -1, nullptr,     MainScreen},
    // The LCD ladder, block screens and the element choice of items 1 and 2.
    {2,    1,    0,     -1, -1, -1, nullptr,     Menu<LcdLadderLeftRight::Step>},
    {2,    1,    1,     -1, -1, -1, nullptr,     Menu<LcdLadderLeftRight::Step>},
    {2,    2,    0,     -1, -1, -1, nullptr,     Menu<LcdLadderLeftRight::Step>},
    {2,    2,    1,     -1, -1, -1, nullptr,     Menu<LcdLadderLeftRight::Step>},
    {2,    1,    3,     -1, -1, -1, nullptr,     Menu<BlockScreen>},
    {2,    1,    4,     -1, -1, -1, nullptr,     Menu<BlockScreen>},
    {2,    2,    3,     -1, -1, -1, nullptr,     Menu<BlockScreen>},
    {2,    2,    4,     -1, -1, -1, nullptr,     Menu<BlockScreen>},
    {2,    1,    5,     -1, -1, -1, nullptr,     Menu<ElementChoice>},
    {2,    2,    5,     -1, -1, -1, nullptr,     Menu<ElementChoice>},
    // PARAMETER.
    {2,    3,    3,     -1, -1, -1, nullptr,     Menu<ParameterItem>},
    {2,    3,    4,     -1, -1, -1, nullptr,     Menu<ParameterItem>},
    {2,    3,    5,     -1, -1, -1, nullptr,     Menu<ElementChoice>},
    // Data registers and the settings items.
    {2,    5,    kLeftRightAny,  -1, -1, -1, nullptr,     Menu<RegisterLine>},
    {2,    7,    kLeftRightEdit, -1, 1,  -1, nullptr,     Menu<MoveOnClock>},
    {2,    8,    kLeftRightEdit, -1, -1, -1, OnClockShortcut, Menu<MoveOnClock>},
    {2,    8,    kLeftRightAny,  -1, -1, -1, OnClockShortcut, Menu<Stay>},
    {2,    8,    kLeftRightAny,  -1, -1, -1, nullptr,     Menu<RunMenuPassword>},
    {2,    9,    kLeftRightAny,  -1, -1, -1, nullptr,     Menu<SystemSettings>},
    {2,    10,   kLeftRightEdit, -1, -1, -1, nullptr,     Menu<MoveOnClock>},
    {2,    11,   kLeftRightAny,  -1, -1, -1, nullptr,     Menu<AnalogSettings>},
    {2,    12,   kLeftRightAny,  -1, -1, -1, nullptr,     Menu<Password>},
    {2,    17,   kLeftRightAny,  -1, -1, -1, nullptr,     Menu<Network>},
    {2,    18,   kLeftRightAny,  -1, -1, -1, nullptr,     Menu<Network>},
    {2,    19,   kLeftRightAny,  -1, -1, -1, nullptr,     Menu<Network>},
    // The menu list and every other screen: the cursor stays.
    {2,    kLeftRightAny, kLeftRightAny,  -1, -1, -1, nullptr,     Menu<Stay>},
};
// clang-format on

}  // namespace

std::span<const PanelKeyRow> PanelKeyRows::LeftRight() noexcept { return kLeftRightRows; }

}  // namespace qm
