// The OK key's table: the clock shortcut, the password prompt, the entries of
// the main menu's items and the confirms of the item screens.

#include "BlockScreenKeys.h"
#include "DataRegisterKeys.h"
#include "HmiFieldKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"
#include "RunParameterKeys.h"
#include "SettingsKeys.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdMainMenu.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/NetworkPanelKeys.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelDeviceScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>

#include <algorithm>

namespace qm {

namespace {

using namespace PanelKeyOps;
// Rows with this value in a column match whatever the level, item or sub-state is.
constexpr int kOkAny = PanelKeyRow::kAny;
constexpr int kOkEdit = kPanelEditSubState;
// The shortcut's clock screen stands on menu item 8, which opens other screens from the list. That
// is why the item 8 rows of kOkRows carry the NoClockShortcut guard.
constexpr int kClockShortcutItem = 8;
constexpr int kOkPasswordCursor = 39;
constexpr int kLockMark = 498;
// Message numbers for the host's ShowMessage; RefuseWriteWhileRunning picks between this one and
// the next by the link state.
constexpr int kTextRunningRefusal = 61594;
constexpr int kTextNotLinked = 62631;

CLADProgram& OkProgram(const PanelKeyContext& c) noexcept { return c.program; }
bool Linked(const PanelKeyContext& c) noexcept { return OkProgram(c).m_bLinked.load() != 0; }

/// Cursor on a cell and the cursor glyph taken from it.
void CursorAt(PanelKeyContext& c, int cell) {
  // The cell is set first because KeepCursorGlyph reads the glyph from it. For the same reason the
  // screen must be drawn before this is called, or the glyph of the former screen would be kept.
  OkProgram(c).m_nCursorCell = cell;
  KeepCursorGlyph(c);
}

/// The confirm questions open on "no" with the pointer as their glyph.
bool Question(PanelKeyContext& c, void (*draw)(PanelKeyContext&)) {
  // The draw step also places the cursor and its glyph, so nothing is left to do here but to ask
  // for the repaint.
  draw(c);
  return true;
}

// --- guards ----------------------------------------------------------------------------------

bool ClockShortcutDue(const PanelKeyContext& c) noexcept { return OkProgram(c).m_nHmiCount == 0; }
// Holds only once SEL has opened the clock's edit. Before that, OK on the shortcut's screen
// matches no row, since the item 8 rows are guarded against the shortcut.
bool ClockShortcutConfirm(const PanelKeyContext& c) noexcept {
  return Linked(c) && OkProgram(c).m_nPanelSubState == kOkEdit && OnClockShortcut(c);
}
// An open prompt is not enough: the edit sub-state shows that SEL has opened the digits. Without
// it OK leaves the prompt as it is and compares nothing.
bool PasswordTyped(const PanelKeyContext& c) noexcept {
  return OkProgram(c).m_nPasswordEntry != 0 && OkProgram(c).m_nPanelSubState == kOkEdit;
}
// Zero stands for no password, so a program without one goes straight to the items' screens.
bool PasswordSet(const PanelKeyContext& c) noexcept { return OkProgram(c).m_nPassword != 0; }
/// Lines are not inserted into the running program.
bool NotRunning(const PanelKeyContext& c) noexcept { return !Running(c); }
// Takes the key without changing anything. Its row follows the guarded InsertLine row, so the same
// key combination on a running program ends here and does not fall through to the ladder's plain
// OK.
bool Repaint(PanelKeyContext&) { return true; }
/// The clock screen of the shortcut is no SD item: its own confirm is the clock's.
bool NoClockShortcut(const PanelKeyContext& c) noexcept { return !OnClockShortcut(c); }

// --- main screen ---------------------------------------------------------------------------------

bool OpenClockShortcut(PanelKeyContext& c) {
  // From here on OnClockShortcut holds, which turns the item 8 rows away and lets
  // ClockShortcutConfirm take the OK that ends the edit.
  c.keypad.m_bClockShortcut = 1;
  OkProgram(c).m_nPanelLevel = 2;
  OkProgram(c).m_nMenuItem = kClockShortcutItem;
  OkProgram(c).m_nPanelSubState = 0;
  c.panel.RenderRtcScreen(OkProgram(c));
  CursorAt(c, 17);
  return false;
}

// Closes what OpenClockShortcut opened: the edited clock is stored first, while the edit digits
// still stand, then the flag falls and the main screen is drawn.
bool ConfirmClockShortcut(PanelKeyContext& c) {
  // Only what SEL loaded from the relay and the keys changed reaches it.
  SettingsKeys::StoreEditedClock(c);
  // If the flag stayed set, the next visit to item 8 from the menu would be taken for the
  // shortcut's clock.
  c.keypad.m_bClockShortcut = 0;
  OkProgram(c).m_nPanelSubState = -1;
  RenderMainScreen(c);
  return false;
}

// Compares the typed digits with the program's password. A match opens the main menu; a mismatch
// redraws the prompt and waits for a new edit.
bool CheckPassword(PanelKeyContext& c) {
  CLADProgram& p = OkProgram(c);
  const auto& d = p.m_anPanelDigits;
  // The four digits are packed one per hex place, not as a decimal number: 1, 2, 3, 4 give 4096 +
  // 512 + 48 + 4 = 4660, which is 0x1234. The stored password has to be in the same form to match.
  const int typed = d[4] * 4096 + d[5] * 256 + d[6] * 16 + d[7];
  if (typed != p.m_nPassword) {
    // Leaving the edit sub-state makes PasswordTyped fail, so a second OK does not check the same
    // digits again; SEL has to open the prompt first. It is set before the render, which draws by
    // the sub-state.
    p.m_nPanelSubState = -1;
    RenderPasswordScreen(c);
    KeepCursorGlyph(c);
    return true;
  }
  OpenMainMenu(c);  // the prompt closes with the menu's opening
  return true;
}

// --- the menu list: entries --------------------------------------------------------------------

void PasswordNotice(PanelKeyContext& c, int lastCell, int line) {
  // Read into a local so that the drawing lambda captures the value and does not depend on the
  // key's context, which it could outlive.
  const int language = OkProgram(c).m_nLcdLanguage;
  c.panel.StartTimedNotice(OkProgram(c), [=](LcdBuffer& lcd) {
    // The last cell is included, so callers pass the end of a line, such as 63 for the first four
    // lines. Blanking comes first, or it would wipe the label and the mark.
    for (int cell = 0; cell <= lastCell; ++cell) lcd.Set(cell, PanelGlyph::kBlank);
    DrawMenuItem(lcd, LcdLabel::Password, language, line, 0);
    lcd.Put(line, 11, kLockMark);
  });
}
bool NoticeMenu(PanelKeyContext& c) {
  // Cells 0 to 191 are twelve lines of 16. The text goes on the window's top line, so it is in
  // view however far the list has scrolled.
  PasswordNotice(c, 191, c.panel.m_nMenuTopLine);
  return true;
}
/// The notice fills the LCD window wherever the list has scrolled it: a
/// notice on line 0 under a window from line 1 would leave only blanks.
bool NoticeWindow(PanelKeyContext& c) {
  PasswordNotice(c, 16 * (c.panel.m_nMenuTopLine + 4) - 1, c.panel.m_nMenuTopLine);
  return true;
}

bool EnterLadder(PanelKeyContext& c) {
  c.panel.OpenLcdLadderScreen(OkProgram(c), 0);
  return true;
}

bool EnterFunctionBlocks(PanelKeyContext& c) {
  c.host.SetModified();
  Lcd(c).ClearLines(0, 4);
  OkProgram(c).m_nCursorCell = 0;
  // Sub-state 3 on item 2 is what routes the following OK and SEL presses to BlockScreenKeys.
  OkProgram(c).m_nPanelSubState = 3;
  // With this flag set BlockPageBase returns 0, so the block screen is addressed from cell 0 and
  // not from the scrolled ladder window. It is set before the render for that reason.
  c.panel.m_bBlockScreenOpen = 1;
  c.panel.RenderBlockParameterScreen(OkProgram(c), ' ', 'T', 1);
  CursorAt(c, 45);
  return true;
}

// Shares sub-state 3 and the opening arguments with the function block entry, but leaves the block
// screen flag alone and hands later OK presses to RunParameterKeys through the item 3 row.
bool EnterParameters(PanelKeyContext& c) {
  OkProgram(c).m_nCursorCell = 0;
  OkProgram(c).m_nPanelSubState = 3;
  // The timer's screen puts the cursor on its kind letter.
  c.panel.RenderRunParameterScreen(OkProgram(c), ' ', 'T', 1);
  KeepCursorGlyph(c);
  return true;
}

bool EnterRunStop(PanelKeyContext& c) { return Question(c, ShowRunStopConfirm); }
// Only draws the question and puts the cursor on "no". The action itself starts with the next OK,
// through the same item's row in kOkRows.
bool EnterDeviceItem(PanelKeyContext& c, DeviceScreenStep question) {
  AskDeviceQuestion(c, question);
  return true;
}
bool EnterRegisters(PanelKeyContext& c) {
  c.panel.RenderDataRegisterScreen(OkProgram(c));
  // Column 3 of the first line in view: with the top line at 2 the cursor goes to cell 35. A fixed
  // cell would fall outside a scrolled window.
  CursorAt(c, 16 * c.panel.m_nDrTopLine + 3);
  return true;
}
bool EnterPlcToSd(PanelKeyContext& c) { return EnterDeviceItem(c, &PanelDeviceScreens::ConfirmPlcToSd); }
bool EnterSdToPlc(PanelKeyContext& c) { return EnterDeviceItem(c, &PanelDeviceScreens::ConfirmSdToPlc); }
bool EnterClearProgram(PanelKeyContext& c) { return Question(c, ShowClearProgramConfirm); }
bool EnterOutputRecord(PanelKeyContext& c) { return EnterDeviceItem(c, &PanelDeviceScreens::ConfirmOutputRecord); }
bool EnterFormatCard(PanelKeyContext& c) { return EnterDeviceItem(c, &PanelDeviceScreens::ConfirmFormatCard); }

// The four start handlers run on the OK after the question. They do not look at the cursor
// themselves; the cursor cell is left to the device screen's step.
bool StartSdWrite(PanelKeyContext& c) { return ConfirmDeviceItem(c, &PanelDeviceScreens::StartSdWrite); }
bool StartSdRead(PanelKeyContext& c) { return ConfirmDeviceItem(c, &PanelDeviceScreens::StartSdRead); }
bool StartOutputRecord(PanelKeyContext& c) { return ConfirmDeviceItem(c, &PanelDeviceScreens::StartOutputRecord); }
bool StartFormatCard(PanelKeyContext& c) { return ConfirmDeviceItem(c, &PanelDeviceScreens::StartFormatCard); }
/// OK on a network item's page; an edit it ended is stored in the program,
/// which the project saves.
template <class Commit>
bool StoreNetworkEdit(PanelKeyContext& c, Commit commit) {
  // Taken before the commit, because the commit may change the sub-state and OkStoredEdit tells a
  // stored edit from the pair of values before and after.
  const int before = OkProgram(c).m_nPanelSubState;
  commit();
  // An OK that ended no edit leaves the project's modified flag alone.
  if (NetworkPanelKeys::OkStoredEdit(before, OkProgram(c).m_nPanelSubState)) c.host.SetModified();
  return true;
}
bool WriteNetworkSettings(PanelKeyContext& c) {
  return StoreNetworkEdit(c, [&c] { ConfirmDeviceItem(c, &PanelDeviceScreens::WriteNetworkSettings); });
}

// Answers the item 6 row for a running program when the row's gen column is 0. Nothing has been
// drawn at this point, so it returns false and the list stays on the display.
bool RefuseWriteWhileRunning(PanelKeyContext& c) {
  // OpenMenuItem has already stored the chosen item; back at 0 the next OK chooses from the list
  // again.
  OkProgram(c).m_nMenuItem = 0;
  c.host.ShowMessage(Linked(c) ? kTextRunningRefusal : kTextNotLinked);
  return false;
}

bool EnterClock(PanelKeyContext& c) {
  c.panel.RenderRtcScreen(OkProgram(c));
  CursorAt(c, 64);
  return true;
}

// The cursor's glyph is computed here and not read from the screen, so it is the masked digit when
// a password is set and a plain 0 when none is.
bool EnterPassword(PanelKeyContext& c) {
  RenderPasswordScreen(c);
  OkProgram(c).m_nCursorCell = kOkPasswordCursor;
  c.panel.m_nCursorGlyph = PasswordDigitGlyph(c);
  return true;
}

bool EnterLanguage(PanelKeyContext& c) {
  const int language = OkProgram(c).m_nLcdLanguage;
  c.panel.m_nPageTopLine = language >= 5 && language <= 10 ? language - 4 : 0;
  RenderLanguageScreen(c);
  // Languages count from 1 and lines from 0, so language 7 gives cell 96. The clamp puts a
  // language of 0 on the first line and keeps the cell from going negative.
  OkProgram(c).m_nCursorCell = 16 * std::clamp(language - 1, 0, 9);
  c.panel.m_nCursorGlyph = PanelGlyph::kPointer;
  return true;
}

// Unlike EnterLanguage, the running menu's entry opens at the top of the list with the pointer on
// the first line, whatever language is set.
bool EnterRunLanguage(PanelKeyContext& c) {
  c.panel.m_nPageTopLine = 0;
  RenderLanguageScreen(c);
  OkProgram(c).m_nCursorCell = 0;
  c.panel.m_nCursorGlyph = PanelGlyph::kPointer;
  return true;
}

// A pages object is built for each key press, so nothing is carried in it from one press to the
// next; what has to last lives in the program and the panel.
NetworkPanelPages Pages(PanelKeyContext& c) { return NetworkPanelPages(Lcd(c), OkProgram(c), c.panel.m_nCursorGlyph); }

bool NetIoSetOk(PanelKeyContext& c) {
  return StoreNetworkEdit(c, [&c] { Pages(c).OnNetIoSetOk(); });
}
bool ModbusSetOk(PanelKeyContext& c) {
  return StoreNetworkEdit(c, [&c] { Pages(c).OnModbusSetOk(); });
}

// Goes through ConfirmDeviceItem although it is an entry: AskDeviceQuestion would move the cursor
// to the "no" cell and turn its glyph into the pointer, and this page is no question.
bool EnterNetConfig(PanelKeyContext& c) { return ConfirmDeviceItem(c, &PanelDeviceScreens::OpenNetConfig); }

// The item is a template argument because a table row takes a handler that receives only the
// context.
template <NetworkItem kItem>
bool EnterNetworkPage(PanelKeyContext& c) {
  NetworkKeyPress press{Lcd(c), OkProgram(c), c.panel.m_nCursorGlyph, c.panel.m_nPageTopLine};
  NetworkPanelKeys::OpenPage(kItem, press);
  return true;
}
bool EnterNetIo(PanelKeyContext& c) { return EnterNetworkPage<NetworkItem::NetIo>(c); }
bool EnterModbus(PanelKeyContext& c) { return EnterNetworkPage<NetworkItem::Modbus>(c); }
bool EnterSmtp(PanelKeyContext& c) { return EnterNetworkPage<NetworkItem::Smtp>(c); }

// clang-format off
/// Entries of the menu items, matched with the item just chosen.
constexpr PanelKeyRow kEntryRows[] = {
    // level item sub   gen run alt guard         handler
    {2,    1,   kOkAny, -1, -1, -1, PasswordSet,  NoticeWindow},
    {2,    1,   kOkAny, -1, -1, -1, nullptr,      EnterLadder},
    {2,    2,   kOkAny, -1, -1, -1, PasswordSet,  NoticeWindow},
    {2,    2,   kOkAny, -1, -1, -1, nullptr,      EnterFunctionBlocks},
    {2,    3,   kOkAny, -1, -1, -1, nullptr,      EnterParameters},
    {2,    4,   kOkAny, -1, -1, -1, nullptr,      EnterRunStop},
    {2,    5,   kOkAny, -1, -1, -1, nullptr,      EnterRegisters},
    {2,    6,   kOkAny, -1, -1, -1, PasswordSet,  NoticeMenu},
    {2,    6,   kOkAny, 1,  1,  -1, nullptr,      EnterPlcToSd},
    {2,    6,   kOkAny, -1, 0,  -1, nullptr,      EnterClearProgram},
    {2,    6,   kOkAny, 0,  1,  -1, nullptr,      RefuseWriteWhileRunning},
    {2,    7,   kOkAny, -1, -1, -1, PasswordSet,  NoticeMenu},
    {2,    7,   kOkAny, 1,  0,  -1, nullptr,      EnterPlcToSd},
    {2,    7,   kOkAny, 0,  0,  -1, nullptr,      OnWriteItemOk},
    {2,    7,   kOkAny, -1, 1,  -1, nullptr,      EnterClock},
    {2,    8,   kOkAny, -1, 1,  -1, nullptr,      EnterPassword},
    {2,    8,   kOkAny, -1, 0,  -1, PasswordSet,  NoticeMenu},
    {2,    8,   kOkAny, 1,  0,  -1, nullptr,      EnterSdToPlc},
    {2,    8,   kOkAny, 0,  0,  -1, nullptr,      OnReadItemOk},
    {2,    9,   kOkAny, -1, 1,  -1, nullptr,      EnterRunLanguage},
    {2,    9,   kOkAny, -1, 0,  -1, nullptr,      SettingsKeys::EnterSystemSettings},
    {2,    10,  kOkAny, -1, -1, -1, nullptr,      EnterClock},
    {2,    11,  kOkAny, -1, -1, -1, nullptr,      SettingsKeys::EnterAnalogSettings},
    {2,    12,  kOkAny, -1, -1, -1, nullptr,      EnterPassword},
    {2,    13,  kOkAny, -1, -1, -1, nullptr,      EnterLanguage},
    {2,    14,  kOkAny, -1, -1, -1, PasswordSet,  NoticeWindow},
    {2,    14,  kOkAny, -1, -1, -1, nullptr,      SettingsKeys::ShowInitialConfirm},
    {2,    15,  kOkAny, -1, -1, -1, nullptr,      EnterOutputRecord},
    {2,    16,  kOkAny, -1, -1, -1, nullptr,      EnterFormatCard},
    {2,    17,  kOkAny, -1, -1, -1, nullptr,      EnterNetConfig},
    {2,    18,  kOkAny, -1, -1, -1, nullptr,      EnterNetIo},
    {2,    19,  kOkAny, -1, -1, -1, nullptr,      EnterModbus},
    {2,    20,  kOkAny, -1, -1, -1, nullptr,      EnterSmtp},
};
// clang-format on

bool OpenMenuItem(PanelKeyContext& c) {
  CLADProgram& p = OkProgram(c);
  p.m_nMenuItem = p.m_nCursorCell / 16 + 1;
  // Item numbers mean different things while the program runs: item 7 is then the clock and
  // otherwise a write. In kEntryRows the PasswordSet row of an item stands before its plain rows,
  // so the notice wins when a password is set.
  const PanelKeyRow* row = LadderPanelKeypad::MatchRow(kEntryRows, c);
  // An item whose screen is not there yet leaves the list as it is.
  if (row == nullptr) {
    // Item 0 is the list itself; with the chosen number left in place the next OK would go to that
    // item's confirm row without its screen ever having opened.
    p.m_nMenuItem = 0;
    return true;
  }
  return row->handler(c);
}

// clang-format off
constexpr PanelKeyRow kOkRows[] = {
    // level item  sub    gen run alt guard                 handler
    {1,    kOkAny, kOkAny,  -1, -1, -1, HmiFieldKeys::Editing, HmiFieldKeys::OnHmiFieldOk},
    {1,    kOkAny, kOkAny,  -1, -1, 1,  ClockShortcutDue,     OpenClockShortcut},
    {kOkAny, kOkAny, kOkAny,  -1, -1, -1, ClockShortcutConfirm, ConfirmClockShortcut},
    {1,    kOkAny, kOkAny,  -1, -1, -1, PasswordTyped,        CheckPassword},
    {2,    0,    kOkAny,  -1, -1, -1, nullptr,              OpenMenuItem},
    // The LCD ladder: a coil's block screen, the cell confirm, line insert and delete.
    {2,    1,    0,     -1, -1, 1,  NotRunning,           LcdLadderKeys::InsertLine},
    {2,    1,    0,     -1, -1, 1,  nullptr,              Repaint},
    {2,    1,    0,     -1, -1, -1, nullptr,              LcdLadderKeys::Ok},
    {2,    1,    1,     -1, -1, -1, nullptr,              LcdLadderKeys::Ok},
    {2,    1,    88,    -1, -1, -1, nullptr,              LcdLadderKeys::DeleteLine},
    {2,    2,    0,     -1, -1, -1, nullptr,              LcdLadderKeys::Ok},
    {2,    2,    1,     -1, -1, -1, nullptr,              LcdLadderKeys::Ok},
    // Block screens: store the field, leave the kind choice.
    {2,    1,    3,     -1, -1, -1, nullptr,              BlockScreenKeys::Ok},
    {2,    1,    4,     -1, -1, -1, nullptr,              BlockScreenKeys::Ok},
    {2,    2,    3,     -1, -1, -1, nullptr,              BlockScreenKeys::Ok},
    {2,    2,    4,     -1, -1, -1, nullptr,              BlockScreenKeys::Ok},
    {2,    2,    5,     -1, -1, -1, nullptr,              BlockScreenKeys::Ok},
    {2,    1,    89,    -1, -1, -1, nullptr,              BlockScreenKeys::ResetBlock},
    {2,    2,    89,    -1, -1, -1, nullptr,              BlockScreenKeys::ResetBlock},
    // The PARAMETER item: store the field, leave the block choice.
    {2,    3,    kOkAny,  -1, -1, -1, nullptr,              RunParameterKeys::Ok},
    // The item screens.
    {2,    4,    kOkAny,  -1, -1, -1, nullptr,              OnRunStopOk},
    {2,    5,    1,     -1, -1, -1, nullptr,              DataRegisterKeys::Ok},
    {2,    6,    kOkAny,  -1, 0,  -1, nullptr,              OnClearProgramOk},
    {2,    6,    kOkAny,  1,  1,  -1, nullptr,              StartSdWrite},
    {2,    6,    kOkAny,  0,  1,  -1, nullptr,              OnWriteItemOk},
    {2,    7,    kOkAny,  1,  0,  -1, nullptr,              StartSdWrite},
    {2,    7,    kOkAny,  0,  0,  -1, nullptr,              OnWriteItemOk},
    {2,    8,    kOkAny,  1,  0,  -1, NoClockShortcut,      StartSdRead},
    {2,    8,    kOkAny,  0,  0,  -1, NoClockShortcut,      OnReadItemOk},
    // The settings screens.
    {2,    7,    kOkAny,  -1, 1,  -1, SettingsKeys::OnClockDatePage, SettingsKeys::OnClockOk},
    {2,    7,    kOkAny,  -1, 1,  -1, nullptr,              SettingsKeys::OnClockRuleOk},
    {2,    8,    kOkAny,  -1, 1,  -1, NoClockShortcut,      SettingsKeys::OnPasswordOk},
    {2,    9,    kOkAny,  -1, 1,  -1, nullptr,              SettingsKeys::OnLanguageOk},
    {2,    9,    kOkAny,  -1, 0,  -1, nullptr,              SettingsKeys::OnSystemSetOk},
    {2,    10,   kOkAny,  -1, -1, -1, SettingsKeys::OnClockDatePage, SettingsKeys::OnClockOk},
    {2,    10,   kOkAny,  -1, -1, -1, nullptr,              SettingsKeys::OnClockRuleOk},
    {2,    11,   kOkAny,  -1, -1, -1, nullptr,              SettingsKeys::OnAnalogSetOk},
    {2,    12,   kOkAny,  -1, -1, -1, nullptr,              SettingsKeys::OnPasswordOk},
    {2,    13,   kOkAny,  -1, -1, -1, nullptr,              SettingsKeys::OnLanguageOk},
    {2,    14,   kOkAny,  -1, -1, -1, nullptr,              SettingsKeys::OnInitialOk},
    {2,    15,   kOkAny,  -1, -1, -1, nullptr,              StartOutputRecord},
    {2,    16,   kOkAny,  -1, -1, -1, nullptr,              StartFormatCard},
    {2,    17,   kOkAny,  -1, -1, -1, nullptr,              WriteNetworkSettings},
    {2,    18,   kOkAny,  -1, -1, -1, nullptr,              NetIoSetOk},
    {2,    19,   kOkAny,  -1, -1, -1, nullptr,              ModbusSetOk},
};
// clang-format on

}  // namespace

// The table is static, so the span stays valid. Row order matters: the guarded and key-combination
// rows stand ahead of the plain rows they narrow, and the shortcut's confirm stands ahead of the
// menu items. A new row belongs before any broader row that would also match it.
std::span<const PanelKeyRow> PanelKeyRows::Ok() noexcept { return kOkRows; }

}  // namespace qm
