// Up and Down on the FBD panel's settings items: the yes/no confirmations,
// the clock and daylight-saving pages, the password digits, the language
// list, the system settings' three pages and the analog channel pairs. The
// menu's items 5 to 10 name other screens while the program runs, so the
// table holds each item once per run mode.

#include "FbdKeySteps.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CModelType.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/SettingsKeyRules.h>

#include <array>
#include <cstdint>

namespace qm {

namespace {

using namespace FbdKeySteps;
using Row = FbdKeyRow;

constexpr int kSettingsEdit = kPanelEditSubState;
constexpr int kFirstSettingsItem = 3;
constexpr int kSettingsRegisterItem = 4;
constexpr int kLastSettingsItem = 15;
constexpr int kLastLanguageCell = 144;         ///< row 9, the tenth language
constexpr int kLastRunningLanguageCell = 96;   ///< row 6 while the program runs

using ItemSet = std::uint32_t;
constexpr ItemSet Items(std::initializer_list<int> items) noexcept { return BitsOf<ItemSet>(items, 32); }
/// The value items that SEL held stops without a repaint; the system
/// settings and the card and record confirmations of the stopped menu take
/// the keys as usual.
constexpr ItemSet kHeldStopsStopped = Items({3, 5, 6, 7, 9, 10, 11, 12});
constexpr ItemSet kHeldStopsRunning = Items({3, 6, 7, 8, 9, 10});

bool Running(const FbdKeyPress& k) noexcept { return k.p.m_bShowRunValues != 0; }
bool Stopped(const FbdKeyPress& k) noexcept { return !Running(k); }
bool StoppedCurrent(const FbdKeyPress& k) noexcept { return Stopped(k) && k.p.IsQM3Family(); }
bool Editing(const FbdKeyPress& k) noexcept { return k.p.m_nPanelSubState == kSettingsEdit; }

bool HeldOnValueItem(const FbdKeyPress& k) noexcept {
  if (k.p.m_nFbdPanelWord == 0) return false;
  const ItemSet items = Running(k) ? kHeldStopsRunning : kHeldStopsStopped;
  const int item = k.p.m_nMenuItem;
  return item >= 0 && item < 32 && ((items >> item) & 1U) != 0;
}

// --- the steps --------------------------------------------------------------------------------

/// The marker between the yes row and the no row; the marker stays the saved glyph.
bool YesNo(FbdKeyPress& k) {
  PanelCellRules::StepYesNoCursor(k.lcd(), k.p.m_nCursorCell, k.forward);
  return true;
}

/// Editing: the field under the cursor on the page shown, which stays; else the other page.
bool StepClock(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  const bool clockPage = k.Is(kFbdClockMarkCell, 'V');
  if (Editing(k) && clockPage) {
    SettingsKeys::StepClockDate(p.m_anPanelEditValues, p.m_anPanelDigits, k.Cursor(), k.forward);
  } else if (Editing(k)) {
    PanelCalendar::StepClockRuleField(p.m_anPanelDigits, k.Cursor(), k.forward);
  }
  if (Editing(k) == clockPage) k.panel.RenderRtcScreen(p);
  else k.panel.RenderLabelFormScreen(p);
  k.Save();
  return true;
}

bool Languages(FbdKeyPress& k, int lastCell) {
  PanelCellRules::StepListPointer(k.lcd(), k.p.m_nCursorCell, k.panel.m_nListTopLine, lastCell, false, k.forward);
  return true;
}
bool LanguageList(FbdKeyPress& k) { return Languages(k, kLastLanguageCell); }
bool RunningLanguageList(FbdKeyPress& k) { return Languages(k, kLastRunningLanguageCell); }

bool SystemSettings(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  if (Editing(k)) {
    SettingsKeys::StepSystemSetting(p.m_anPanelDigits, k.panel.m_nSystemPage, k.Cursor(), k.forward);
  } else {
    SettingsKeys::MoveSystemSettingCursor(p.m_nCursorCell, k.panel.m_nSystemPage, k.forward);
  }
  k.panel.RenderSystemSettingScreen(p);
  k.Save();
  return true;
}

/// The pair the flags choose: 0 channels 1-2, 1 3-4, 2 5-6, 3 7-8.
int AnalogPair(const CFBDProgram& p) noexcept {
  for (std::size_t i = 0; i < p.m_anAnalogPair.size(); ++i) {
    if (p.m_anAnalogPair[i] != 0) return static_cast<int>(i) + 1;
  }
  return 0;
}
void ShowAnalogPair(CFBDProgram& p, int pair) noexcept {
  for (std::size_t i = 0; i < p.m_anAnalogPair.size(); ++i) p.m_anAnalogPair[i] = static_cast<int>(i) + 1 == pair ? 1 : 0;
}

bool AnalogSettings(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  if (Editing(k)) {
    SettingsKeys::StepAnalogSetting(p.m_anPanelDigits, k.Cursor(), k.forward);
  } else {
    const CModelType* model = p.m_pCurrentModelType.get();
    const bool twoInputs = model != nullptr && model->m_nAnalogInputs == 2;
    int pair = AnalogPair(p);
    SettingsKeys::MoveAnalogSettingCursor(p.m_nCursorCell, pair, twoInputs, SettingsKeys::AnalogPairEnds::Ring, k.forward);
    ShowAnalogPair(p, pair);
  }
  k.panel.RenderAnalogSettingScreen(p);
  k.Save();
  return true;
}

// Items without a row (the stopped card copy and write of the previous
// generation, the running network I/O status of item 10, which only shows
// live values) repaint.
const std::array kSettingsRows{
    Row{.when = &HeldOnValueItem, .then = &Nothing},
    // Either run mode
    Row{.item = 3, .then = &YesNo},                     // run/stop
    Row{.item = 11, .then = &MenuPasswordDigit},        // the password, and its prompt in any mode
    // Stopped
    Row{.item = 5, .when = &Stopped, .then = &YesNo},            // clear program
    Row{.item = 6, .when = &StoppedCurrent, .then = &YesNo},     // module to card
    Row{.item = 7, .when = &StoppedCurrent, .then = &YesNo},     // card to module
    Row{.item = 8, .when = &Stopped, .then = &SystemSettings},
    Row{.item = 9, .when = &Stopped, .then = &StepClock},
    Row{.item = 10, .when = &Stopped, .then = &AnalogSettings},
    Row{.item = 12, .when = &Stopped, .then = &LanguageList},
    Row{.item = 13, .when = &Stopped, .then = &YesNo},           // initial setting
    Row{.item = 14, .when = &Stopped, .then = &YesNo},           // output record
    Row{.item = 15, .when = &Stopped, .then = &YesNo},           // format card
    // Running
    Row{.item = 5, .when = &Running, .then = &YesNo},            // module to card
    Row{.item = 6, .when = &Running, .then = &StepClock},
    Row{.item = 7, .when = &Running, .then = &MenuPasswordDigit},
    Row{.item = 8, .when = &Running, .then = &RunningLanguageList},
    Row{.item = 9, .when = &Running, .then = &YesNo},            // output record
};

}  // namespace

namespace FbdKeyRows {
std::span<const FbdKeyRow> Settings() noexcept { return kSettingsRows; }
}  // namespace FbdKeyRows

namespace FbdKeySteps {

bool OnSettingsItem(const FbdKeyPress& k) noexcept {
  const int item = k.p.m_nMenuItem;
  return item >= kFirstSettingsItem && item <= kLastSettingsItem && item != kSettingsRegisterItem;
}

bool SettingsScreens(FbdKeyPress& k) { return RunFirstRowOrRepaint(FbdKeyRows::Settings(), k); }

}  // namespace FbdKeySteps

}  // namespace qm
