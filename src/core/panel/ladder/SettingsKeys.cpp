/*
 * Turns keys on the settings screens into changes of the edit digits, the program's stored
 * settings and, over a link, the relay. Up and Down step a field while the panel sub-state is
 * kEdit; outside an edit they move the cursor or turn the page, where the screen has one. OK
 * handlers read the digits by fixed LCD cell, store them, end the edit and redraw, mostly taking
 * the cursor glyph last. Exchanges go through RunRelayJob and need CanExchange first, because
 * RunRelayJob uses DeviceActions() without testing it. Code off the link skips the exchange and
 * works on the values already held.
 */
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "PanelRelaySettings.h"
#include "SettingsKeys.h"

#include <core/model/LcdGlyphs.h>
#include <core/device/CDeviceProtocol.h>
#include <core/device/SettingsExchange.h>
#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdMainMenu.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>
#include <core/panel/SystemSettingDigits.h>

#include <array>
#include <optional>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kEdit = kPanelEditSubState;
constexpr int kClockPageMark = 329;
// Four lines of 16 cells take cells 0 to 63, so 64 lies just past them. Both clock pages put the
// cursor here when an edit is confirmed.
constexpr int kClockCursor = 64;
// The value that typing FFFF gives. OnPasswordOk stores it as 0, which is how the program records
// that no password is set.
constexpr int kNoPassword = 0xFFFF;
constexpr int kDigitGlyph0 = 295;
constexpr int kMaskedGlyph = 289;
constexpr int kChoiceMark = 482;
constexpr int kYesCell = 32;
constexpr int kNoCell = 48;
constexpr int kAnalogItem = 11;

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
// Returns a reference into the digit array without a range check, so the cell must be a valid
// index and never negative.
int& Edit(PanelKeyContext& c, int cell) { return P(c).m_anPanelDigits[static_cast<std::size_t>(cell)]; }
bool Linked(const PanelKeyContext& c) noexcept { return P(c).m_bLinked.load() != 0; }
/// Linked, and a frame to run the exchanges behind its progress window.
bool CanExchange(const PanelKeyContext& c) noexcept { return Linked(c) && c.panel.DeviceActions() != nullptr; }
bool Editing(const PanelKeyContext& c) noexcept { return P(c).m_nPanelSubState == kEdit; }

void CursorGlyphFromCell(PanelKeyContext& c) { KeepCursorGlyph(c); }

/// Runs a key's exchanges with the relay as one job; the panel's timers keep
/// off the LCD until it ends. Only where CanExchange holds.
int RunRelayJob(PanelKeyContext& c, const DeviceJob::Work& work) {
  // The flag has to cover the whole call. Jobs below capture locals by reference, so they also
  // rely on RunKeyJob returning only when the work has ended.
  c.panel.m_bKeyJobRunning = 1;
  const int result = c.panel.DeviceActions()->RunKeyJob(work);
  c.panel.m_bKeyJobRunning = 0;
  return result;
}

void ReadClockFromRelay(PanelKeyContext& c) {
  if (!CanExchange(c)) return;
  PanelDeviceActions* actions = c.panel.DeviceActions();
  RunRelayJob(c, [actions](DeviceJob&) { return actions->ReadRelayClock() ? 1 : 0; });
}

void WriteClockToRelay(PanelKeyContext& c) {
  if (!CanExchange(c)) return;
  PanelDeviceActions* actions = c.panel.DeviceActions();
  RunRelayJob(c, [actions](DeviceJob&) { return actions->WriteRelayClock() ? 1 : 0; });
}

/// Sends the relay its own clock back, as the rule's confirm does: read first,
/// since the keep-alive leaves the image stale while the relay is monitored.
void RewriteRelayClock(PanelKeyContext& c) {
  if (!CanExchange(c)) return;
  PanelDeviceActions* actions = c.panel.DeviceActions();
  // A failed read short-circuits the write, so a stale clock image is not sent to the relay.
  RunRelayJob(c, [actions](DeviceJob&) { return actions->ReadRelayClock() && actions->WriteRelayClock() ? 1 : 0; });
}

/// Rule 3's five two-digit fields lie in these cell pairs.
constexpr std::array<int, 5> kRulePairs = {41, 46, 30, 57, 62};

/// The first analog record of the page shown (0-based).
int AnalogFirstRecord(const PanelKeyContext& c) noexcept {
  // Each page shows two records, so this index is twice the page number: m_bAnalogPage56 gives 4,
  // records 5 and 6 counted from 1. With no flag set it is the first page.
  const LadderPanelKeypad& k = c.keypad;
  return k.m_bAnalogPage34 != 0 ? 2 : k.m_bAnalogPage56 != 0 ? 4 : k.m_bAnalogPage78 != 0 ? 6 : 0;
}

// Takes a 0-based record, while Record() counts from 1. `first` is the cell where the channel's
// digits begin: 11 for the upper channel of a page, 43 for the lower one, two lines further down.
void StoreAnalogChannel(PanelKeyContext& c, int record, int first) {
  WriteAnalogSetting(P(c).m_analogParams.Record(record + 1), AnalogSettingFromDigits(P(c).m_anPanelDigits, first));
}

}  // namespace

// Limits only the upper end; a day of 0 comes back unchanged. Year 23, month 2, day 31 gives 28,
// and year 24 gives 29. Two-digit years work as well, since the leap test needs only the remainder
// by 4.
int SettingsKeys::ClampDayOfMonth(int year, int month, int day) noexcept {
  int last = 31;
  if (month == 2) {
    last = year % 4 == 0 ? 29 : 28;
  } else if (month == 4 || month == 6 || month == 9 || month == 11 || month < 1 || month > 12) {
    last = 30;
  }
  return day > last ? last : day;
}

bool SettingsKeys::Simulating(const PanelKeyContext& c) noexcept { return Running(c); }
bool SettingsKeys::NotSimulating(const PanelKeyContext& c) noexcept { return !Running(c); }
// The page is not kept in a flag but recognised from the glyph on the LCD, so ask before redrawing
// the screen.
bool SettingsKeys::OnClockDatePage(const PanelKeyContext& c) noexcept {
  return c.panel.m_lcdCells.Get(0) == kClockPageMark;
}
bool SettingsKeys::OnClockRulePage(const PanelKeyContext& c) noexcept { return !OnClockDatePage(c); }
bool SettingsKeys::Nothing(PanelKeyContext&) { return false; }

// --- entries ------------------------------------------------------------------------------------

bool SettingsKeys::EnterSystemSettings(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (CanExchange(c)) {
    // Filled inside the job and looked at only after it. While it is empty, the contact layout is
    // left alone.
    std::optional<bool> relayLayout;
    RunRelayJob(c, [&p, &relayLayout](DeviceJob&) {
      SettingsExchange exchange(p);
      relayLayout = PanelRelaySettings::ReadSystemSettings(exchange, p);
      return 1;
    });
    // The grid is converted on the window's thread, once the worker has ended.
    if (relayLayout) c.panel.DeviceActions()->TakeContactLayout(p, *relayLayout);
  }
  p.m_nCursorCell = 14;
  c.panel.RenderSystemSettingScreen(p);
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::EnterAnalogSettings(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (CanExchange(c)) {
    const int read = RunRelayJob(c, [&p](DeviceJob& job) {
      SettingsExchange exchange(p);
      return PanelRelaySettings::ReadAnalogSettings(exchange, p, job) ? 1 : 0;
    });
    // A relay that stopped answering leaves the list where it was.
    if (read == 0) {
      // Menu items count from 1 here and BackToList takes one less, so item 11 is passed as 10.
      // OnInitialOk does the same with m_nMenuItem.
      BackToList(c, kAnalogItem - 1);
      return true;
    }
  }
  p.m_nCursorCell = 11;
  RenderAnalogSettingScreen(c);
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::ShowInitialConfirm(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  LcdBuffer& lcd = Lcd(c);
  lcd.ClearLines(0, 4);
  DrawMenuItem(lcd, LcdLabel::Initial, p.m_nLcdLanguage, 0, 0);
  DrawMenuItem(lcd, LcdLabel::Ladder, p.m_nLcdLanguage, 2, 1);
  DrawMenuItem(lcd, LcdLabel::FbdProgram, p.m_nLcdLanguage, 3, 1);
  // The pointer starts on the choice now in force, and the mark goes 11 cells to its right: 32 and
  // 43 for the first choice, 48 and 59 for the second.
  const bool first = c.panel.m_bInitialSetting != 0;
  p.m_nCursorCell = first ? kYesCell : kNoCell;
  lcd.Set(first ? 43 : 59, kChoiceMark);
  c.panel.m_nCursorGlyph = PanelGlyph::kPointer;
  return true;
}

// --- OK -------------------------------------------------------------------------------------------

void SettingsKeys::LoadRelayClock(PanelKeyContext& c, int yearCell) {
  // The keep-alive reads the clock only while the relay is idle: a monitored
  // one's image would be stale.
  ReadClockFromRelay(c);
  // Must follow the read, so that the digits come from the refreshed image. Without a link they
  // come from the image as it stands.
  LoadRelayClockDigits(P(c), yearCell);
}

void SettingsKeys::StoreEditedClock(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  p.m_nPanelSubState = 0;
  // Slots 0 to 4 hold weekday, hour, minute, month and day. The year has no slot here: it is built
  // from the digits in cells 20 and 21, so 2 and 4 make 24.
  auto& e = p.m_anPanelEditValues;
  g_ModuleClock.nWeekday = e[0];
  g_ModuleClock.nHour = e[1];
  g_ModuleClock.nMinute = e[2];
  g_ModuleClock.nYear = Edit(c, 20) * 10 + Edit(c, 21);
  g_ModuleClock.nMonth = e[3];
  // Needs the new year and month, so it comes after them. April 31 becomes 30, and writing it back
  // to the edit value keeps that in step with the clock image.
  e[4] = ClampDayOfMonth(g_ModuleClock.nYear, e[3], e[4]);
  g_ModuleClock.nDay = e[4];
  WriteClockToRelay(c);
}

bool SettingsKeys::OnClockOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  // Without a link OK changes nothing, and an open edit stays open. The rule page has no such
  // condition: its rule belongs to the program.
  if (!Linked(c) || !Editing(c)) return true;
  StoreEditedClock(c);
  c.panel.RenderRtcScreen(p);
  p.m_nCursorCell = kClockCursor;
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::OnClockRuleOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (!Editing(c)) return true;
  // The rule is saved with the program, as every other setting confirmed here.
  c.host.SetModified();
  p.m_nDstMode = Edit(c, 16);
  // Only mode 3 has fields of its own to store, in the entry at mode - 1. Other modes leave that
  // entry as it was, so its values are still there when mode 3 is chosen again.
  if (p.m_nDstMode == 3) {
    auto& rule = p.m_anDstRules[2];
    for (std::size_t i = 0; i < kRulePairs.size(); ++i) {
      // The pair list names the tens cell and the units follow in the next: 1 in cell 41 and 0 in
      // cell 42 give 10.
      rule[i] = Edit(c, kRulePairs[i]) * 10 + Edit(c, kRulePairs[i] + 1);
    }
  }
  RewriteRelayClock(c);
  p.m_nPanelSubState = 0;
  RenderLabelFormScreen(c);
  p.m_nCursorCell = kClockCursor;
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::OnPasswordOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (!Editing(c)) return true;
  c.host.SetModified();
  // The four digits are hexadecimal, highest first: 1, 2, 3, 4 give 4096 + 512 + 48 + 4 = 4660.
  const int typed = Edit(c, 4) * 4096 + Edit(c, 5) * 256 + Edit(c, 6) * 16 + Edit(c, 7);
  const bool unlockPrompt = p.m_bPanelEditing != 0;
  int& glyph = c.panel.m_nCursorGlyph;
  // With a password set, a wrong entry leaves it in place. A right one clears it on the settings
  // screen but keeps it at the unlock prompt. With none set, the entry becomes the new password.
  if (p.m_nPassword > 0) {
    if (typed != p.m_nPassword) {
      glyph = kMaskedGlyph;
    } else if (!unlockPrompt) {
      p.m_nPassword = 0;
      glyph = kDigitGlyph0;
    }
  } else {
    p.m_nPassword = typed == kNoPassword ? 0 : typed;
    glyph = p.m_nPassword != 0 ? kMaskedGlyph : kDigitGlyph0;
  }
  p.ClearTypedPassword();
  p.m_nPanelSubState = 0;
  // A wrong entry fails here because m_nPassword kept its old value. The typed number was taken
  // into a local before ClearTypedPassword, so it can still be compared.
  if (unlockPrompt && p.m_nPassword == typed) {
    p.m_bPanelEditing = 0;
    OpenMainMenu(c);
    return true;
  }
  RenderPasswordScreen(c);
  return true;
}

bool SettingsKeys::OnLanguageOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  c.host.SetModified();
  // One language per 16-cell line: cell 32 gives language 3. Numbers above 8 also choose the
  // variant, 9 giving 0 and 10 giving 1; lower ones keep the variant. The glyph map is rebuilt
  // before the screen is drawn.
  p.m_nLcdLanguage = p.m_nCursorCell / 16 + 1;
  if (p.m_nLcdLanguage > 8) p.m_nLanguageVariant = p.m_nLcdLanguage - 9;
  BuildLcdGlyphMap(p.m_anCharGlyph, p.m_nLanguageVariant);
  RenderLanguageScreen(c);
  return true;
}

bool SettingsKeys::OnAnalogSetOk(PanelKeyContext& c) {
  if (!Editing(c)) return true;
  c.host.SetModified();
  const int first = AnalogFirstRecord(c);
  // A gain of 000 is stored as 001 (the records keep every gain within 1..999).
  StoreAnalogChannel(c, first, 11);
  StoreAnalogChannel(c, first + 1, 43);
  P(c).m_nPanelSubState = 0;
  RenderAnalogSettingScreen(c);
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::OnInitialOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  // The choice is kept in the panel, and unlike the other confirms this one does not mark the
  // program as modified.
  c.panel.m_bInitialSetting = p.m_nCursorCell == kYesCell ? 1 : 0;
  BackToList(c, p.m_nMenuItem - 1);
  return true;
}

bool SettingsKeys::OnSystemSetOk(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (!Editing(c)) return true;
  c.host.SetModified();
  // Both station numbers are taken before the digits are stored, since storing may change the
  // station: one to detect the change, the other to reach the relay at its old address.
  const int stationBefore = p.m_nStationNo;
  const int relayStation = p.FrameStation();
  const int page = c.panel.m_nSettingPage;
  StoreSystemSettingDigits(p, page);
  // The key switch is a setting, no editing step: an Undo or Redo keeps it.
  p.CarryIntoUndoRing([zSet = p.m_nZSet](CLADProgram& program) { program.m_nZSet = zSet; });
  if (p.m_nStationNo != stationBefore) {
    // Offline no relay holds the old number: the program's station (whose
    // group the I/O link records address) is the new one at once, as the
    // system settings dialog makes it. Linked, the relay moves with "IW" below.
    if (p.m_bLinked == 0) p.m_nStation = p.m_nStationNo;
    p.OnStationChanged();
  }
  p.m_nPanelSubState = 0;
  c.panel.RenderSystemSettingScreen(p);
  CursorGlyphFromCell(c);
  // The relay comes last, when program and screen already hold the new setting. The job's result
  // is not used, so a failed write does not take the setting back here.
  if (CanExchange(c)) {
    const int cell = p.m_nCursorCell;
    RunRelayJob(c, [&p, relayStation, page, cell](DeviceJob&) {
      // The relay still answers at its old station until "IW" moved it.
      SettingsExchange exchange(p, relayStation);
      const bool written = PanelRelaySettings::WriteSystemSetting(exchange, p, page, cell);
      // Only a successful write that moved the exchange to another station updates the link's
      // station.
      if (written && exchange.Station() != relayStation) p.m_nLinkStation = exchange.Station();
      return written ? 1 : 0;
    });
  }
  return true;
}

// --- Up and Down ------------------------------------------------------------------------------------

bool SettingsKeys::ConfirmChoice(PanelKeyContext& c) {
  PanelCellRules::StepYesNoCursor(Lcd(c), P(c).m_nCursorCell, c.up);
  return true;
}

bool SettingsKeys::ClockUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  // Taken before any drawing, because rendering a page replaces the cell that identifies it.
  const bool datePage = OnClockDatePage(c);
  if (Editing(c) && datePage) {
    StepClockDate(p.m_anPanelEditValues, p.m_anPanelDigits, p.m_nCursorCell, c.up);
  } else if (Editing(c)) {
    PanelCalendar::StepClockRuleField(p.m_anPanelDigits, p.m_nCursorCell, c.up);
  }
  // The edit keeps its page; browsing shows the other one.
  const bool showDate = Editing(c) ? datePage : !datePage;
  if (showDate) {
    c.panel.RenderRtcScreen(p);
  } else {
    RenderLabelFormScreen(c);
  }
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::ClockDateUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (!Editing(c)) return false;
  StepClockDate(p.m_anPanelEditValues, p.m_anPanelDigits, p.m_nCursorCell, c.up);
  c.panel.RenderRtcScreen(p);
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::PasswordDigits(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (!Editing(c)) return true;
  // 15 is the highest digit, matching the base 16 in which OnPasswordOk reads the four digits.
  StepPasswordDigit(p.m_anPanelDigits, p.m_nCursorCell, 36, 15, c.up);
  RenderPasswordScreen(c);
  CursorGlyphFromCell(c);
  return true;
}

bool SettingsKeys::MoveListPointer(PanelKeyContext& c, int lastCell, bool follow) {
  PanelCellRules::StepListPointer(Lcd(c), P(c).m_nCursorCell, c.panel.m_nPageTopLine, lastCell, follow, c.up);
  return true;
}

bool SettingsKeys::ShortLanguageList(PanelKeyContext& c) { return MoveListPointer(c, 96, false); }
bool SettingsKeys::LanguageList(PanelKeyContext& c) { return MoveListPointer(c, 144, false); }

bool SettingsKeys::SystemSettingsUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (Editing(c)) {
    StepSystemSetting(p.m_anPanelDigits, c.panel.m_nSettingPage, p.m_nCursorCell, c.up);
  } else {
    MoveSystemSettingCursor(p.m_nCursorCell, c.panel.m_nSettingPage, c.up);
  }
  c.panel.RenderSystemSettingScreen(p);
  CursorGlyphFromCell(c);
  return true;
}

namespace {

// Reverses AnalogFirstRecord: sets at most one flag, and page 0 clears all three.
void ShowAnalogPage(LadderPanelKeypad& k, int page) {
  k.m_bAnalogPage34 = page == 1 ? 1 : 0;
  k.m_bAnalogPage56 = page == 2 ? 1 : 0;
  k.m_bAnalogPage78 = page == 3 ? 1 : 0;
}

}  // namespace

bool SettingsKeys::AnalogUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  if (Editing(c)) {
    StepAnalogSetting(p.m_anPanelDigits, p.m_nCursorCell, c.up);
  } else {
    // Without a known model this is false, the same as for a model whose input count is not 2.
    const bool twoInputs = p.m_pCurrentModelType != nullptr && p.m_pCurrentModelType->m_nAnalogInputs == 2;
    // The page is worked out from the flags, moved as a local number and written back by
    // ShowAnalogPage: first record 4 is page 2.
    int page = AnalogFirstRecord(c) / 2;
    MoveAnalogSettingCursor(p.m_nCursorCell, page, twoInputs, AnalogPairEnds::Stop, c.up);
    ShowAnalogPage(c.keypad, page);
  }
  RenderAnalogSettingScreen(c);
  CursorGlyphFromCell(c);
  return true;
}

}  // namespace qm
