// The ESC key's table: one step back along the panel's menu state. Nothing
// ESC does is stored: an edit it cancels is dropped by drawing the screen
// again from the program.

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderKeys.h"
#include "RunParameterKeys.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/NetworkPanelKeys.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>

namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kEscAny = PanelKeyRow::kAny;
constexpr int kEdit = kPanelEditSubState;
// Lowest stored password that turns ESC on the main screen into the password shortcut. ShortcutDue
// compares with >=, so 0xA000 itself counts and 0x9FFF does not.
constexpr int kPasswordShortcutFrom = 0xA000;
constexpr int kPasswordItem = 12;
// Screen cells are numbered in rows of 16, so 39 is row 2, column 7, both counted from zero.
constexpr int kPasswordCursor = 39;
constexpr int kShortcutClockCursor = 17;

/// Buffer cell 0 holds 'R' on the clock screen's date and time page.
constexpr int kClockDateMark = 329;

// Hands out a writable program even from a const context. The guards below only read through it;
// the handlers use the same accessor to change the panel state.
CLADProgram& EscProgram(const PanelKeyContext& c) noexcept { return c.program; }
// A blank or any other cell that is no hex digit counts as 0, so the two-digit numbers put
// together below never turn negative.
int HexDigitOr0(int glyph) noexcept {
  const int v = HexDigitValue(GlyphToChar(glyph));
  return v < 0 ? 0 : v;
}
bool Prompt(const PanelKeyContext& c) noexcept { return EscProgram(c).m_nPasswordEntry != 0; }

// --- guards ----------------------------------------------------------------------------

bool AltIgnored(const PanelKeyContext& c) noexcept { return EscProgram(c).m_nPanelLevel != 2 && EscProgram(c).m_nMenuItem != 1; }
// Leaves out the edit sub-state on purpose. This row stands above the one for
// LeaveClockShortcutEdit, so without the test the first ESC would close the whole shortcut instead
// of only ending the clock edit.
bool ClockShortcut(const PanelKeyContext& c) noexcept {
  return c.keypad.m_bClockShortcut != 0 && EscProgram(c).m_nPanelSubState != kEdit;
}
// First of three nested HMI guards: field being edited, field selected, page shown. Their rows
// must keep this order, because HmiShown also holds in the two narrower states and would close the
// page at once.
bool HmiFieldEdit(const PanelKeyContext& c) noexcept { return EscProgram(c).m_bHmiEditMode != 0 && EscProgram(c).m_bHmiFieldEdit != 0; }
bool HmiFieldSelect(const PanelKeyContext& c) noexcept {
  return EscProgram(c).m_bHmiEditMode != 0 && EscProgram(c).m_bHmiFieldSelected != 0;
}
bool HmiShown(const PanelKeyContext& c) noexcept { return EscProgram(c).m_bHmiEditMode != 0; }
// Shared half of the next two guards. The shortcut applies only while no HMI pages exist and the
// sub-state is -1 or 0, so an edit in progress is never interrupted by it.
bool ShortcutDue(const PanelKeyContext& c) noexcept {
  const int sub = EscProgram(c).m_nPanelSubState;
  return EscProgram(c).m_nPassword >= kPasswordShortcutFrom && (sub == -1 || sub == 0) && EscProgram(c).m_nHmiCount == 0;
}
// m_bPanelEditing splits the shortcut into two exclusive cases: zero opens the password item,
// non-zero closes it.
bool ShortcutOpen(const PanelKeyContext& c) noexcept { return ShortcutDue(c) && EscProgram(c).m_bPanelEditing == 0; }
bool ShortcutClose(const PanelKeyContext& c) noexcept { return ShortcutDue(c) && EscProgram(c).m_bPanelEditing != 0; }
bool Idle(const PanelKeyContext& c) noexcept { return !Running(c); }
// Narrower than IdlePrompt, so its row has to come first; otherwise ESC would close the prompt
// while a digit is still being edited.
bool IdlePromptEdit(const PanelKeyContext& c) noexcept {
  return !Running(c) && Prompt(c) && EscProgram(c).m_nPanelSubState == kEdit;
}
bool IdlePrompt(const PanelKeyContext& c) noexcept { return !Running(c) && Prompt(c); }
// Without HMI pages the running relay goes straight to the menu. The running prompt rows below
// this one are therefore reached only when m_nHmiCount is at least 1.
bool RunningNoPages(const PanelKeyContext& c) noexcept { return Running(c) && EscProgram(c).m_nHmiCount < 1; }
bool RunningPromptEdit(const PanelKeyContext& c) noexcept {
  return Running(c) && Prompt(c) && EscProgram(c).m_nPanelSubState == kEdit;
}
bool RunningPrompt(const PanelKeyContext& c) noexcept { return Running(c) && Prompt(c); }
// A password of 0 means none is set; ESC then falls through to RunningMainMenu, the last row of
// level 1.
bool RunningPassword(const PanelKeyContext& c) noexcept { return Running(c) && EscProgram(c).m_nPassword != 0; }
bool PulsePair(const PanelKeyContext& c) noexcept { return c.keypad.m_bPulseTimerPair != 0; }
/// Items whose table has no rows of their own take the default rows.
bool DefaultItem(const PanelKeyContext& c) noexcept {
  // Items 7 and 8 are missing from this list although the table has rows for them. Those rows
  // cover only their edit states under certain conditions, so the rest, such as browsing item 8,
  // must still reach the default rows. An item added with a full set of rows belongs in this list.
  const int item = EscProgram(c).m_nMenuItem;
  return item != 1 && item != 2 && item != 3 && item != 5 && !(item >= 9 && item <= 13) && !(item >= 17 && item <= 19);
}

// --- handlers: shared steps ------------------------------------------------------------------

bool Nothing(PanelKeyContext&) { return false; }

void OpenPasswordPrompt(PanelKeyContext& c) {
  CLADProgram& p = EscProgram(c);
  p.m_nPasswordEntry = 1;
  Lcd(c).ClearLines(0, 4);
  // The digit array is shared with other screens; the Left/Right keys, for one, read entry 16 as
  // the daylight-saving mode. Clearing it before the prompt is drawn keeps old values out of the
  // entry.
  std::fill_n(p.m_anPanelDigits.begin(), 64, 0);
  RenderPasswordScreen(c);
  p.m_nCursorCell = kPasswordCursor;
  c.panel.m_nCursorGlyph = PasswordDigitGlyph(c);
}

// --- handlers: ahead of the levels -------------------------------------------------------------

/// The shortcut's clock edit ends; the clock as the relay has it shows again.
bool LeaveClockShortcutEdit(PanelKeyContext& c) {
  // Only the edit state ends here and m_bClockShortcut is left alone. While that flag is set, the
  // next ESC passes the ClockShortcut guard and leaves the shortcut itself.
  EscProgram(c).m_nPanelSubState = 0;
  c.panel.RenderRtcScreen(EscProgram(c));
  // The cursor has to be placed before KeepCursorGlyph, which copies the glyph of the cell the
  // cursor is on. The other handlers follow the same order: draw, place the cursor, keep the
  // glyph.
  EscProgram(c).m_nCursorCell = kShortcutClockCursor;
  KeepCursorGlyph(c);
  return true;
}

bool LeaveClockShortcut(PanelKeyContext& c) {
  c.keypad.m_bClockShortcut = 0;
  EscProgram(c).m_nPanelSubState = -1;
  RenderMainScreen(c);
  // The next blink shows the main screen.
  return false;
}

// --- handlers: main screen -----------------------------------------------------------------

bool LeaveHmiFieldEdit(PanelKeyContext& c) {
  // Clears the edit flag only. If the field is still marked as selected, the next ESC drops the
  // selection and the one after that leaves the page.
  EscProgram(c).m_bHmiFieldEdit = 0;
  c.panel.RenderLcdHmiScreen(EscProgram(c), EscProgram(c).m_nHmiPage);
  KeepCursorGlyph(c);
  return true;
}

bool LeaveHmiFieldSelect(PanelKeyContext& c) {
  // The cell under the cursor gets its own glyph back before the selection goes. No new glyph is
  // kept, since no field holds the cursor afterwards.
  PutBackCursorGlyph(c);
  EscProgram(c).m_bHmiFieldSelected = 0;
  return true;
}

bool LeaveHmiPage(PanelKeyContext& c) {
  EscProgram(c).m_bHmiEditMode = 0;
  // With no HMI pages in the program the main screen is what lies behind; otherwise ESC goes on to
  // the menu.
  if (EscProgram(c).m_nHmiCount == 0) {
    RenderMainScreen(c);
  } else {
    OpenMainMenu(c);
  }
  return true;
}

// Jumps to level 2, item 12, as if the menu had been walked there, so the following keys take the
// password item's own rows. m_bPanelEditing records the jump; PasswordToList checks it to undo the
// level.
bool OpenPasswordShortcut(PanelKeyContext& c) {
  CLADProgram& p = EscProgram(c);
  p.m_bPanelEditing = 1;
  p.m_nPanelLevel = 2;
  p.m_nMenuItem = kPasswordItem;
  p.m_nPanelSubState = 0;
  RenderPasswordScreen(c);
  p.m_nCursorCell = kPasswordCursor;
  c.panel.m_nCursorGlyph = PasswordDigitGlyph(c);
  return true;
}

// Resets level and item but draws nothing itself; returning true leaves the repaint to the caller.
bool ClosePasswordShortcut(PanelKeyContext& c) {
  EscProgram(c).m_bPanelEditing = 0;
  EscProgram(c).m_nPanelLevel = 1;
  EscProgram(c).m_nMenuItem = 0;
  return true;
}

bool MainMenu(PanelKeyContext& c) {
  OpenMainMenu(c);
  return true;
}

// The prompt's digits are masked again, the cursor's too: no typed digit shows.
bool PromptLeaveEdit(PanelKeyContext& c) {
  EscProgram(c).m_nPanelSubState = 0;
  RenderPasswordScreen(c);
  KeepCursorGlyph(c);
  return true;
}

bool ClosePrompt(PanelKeyContext& c) {
  EscProgram(c).ClosePasswordPrompt();
  RenderMainScreen(c);
  return true;
}

// Ends the digit edit but leaves the prompt open, because m_nPasswordEntry is not touched; a
// second ESC then reaches RunningClosePrompt. The sub-state becomes -1 here, where the stopped
// relay's counterpart uses 0.
bool RunningPromptLeaveEdit(PanelKeyContext& c) {
  EscProgram(c).m_nPanelSubState = -1;
  RenderPasswordScreen(c);
  KeepCursorGlyph(c);
  c.keypad.m_bHmiPageByKey = 0;
  return true;
}

// Unlike ClosePrompt, this draws no main screen.
bool RunningClosePrompt(PanelKeyContext& c) {
  EscProgram(c).ClosePasswordPrompt();
  c.keypad.m_bHmiPageByKey = 0;
  return true;
}

bool OpenPrompt(PanelKeyContext& c) {
  OpenPasswordPrompt(c);
  c.keypad.m_bHmiPageByKey = 0;
  return true;
}

bool RunningMainMenu(PanelKeyContext& c) {
  OpenMainMenu(c);
  c.keypad.m_bHmiPageByKey = 0;
  return true;
}

// --- handlers: menu list and the LCD ladder --------------------------------------------------

bool ListToMainScreen(PanelKeyContext& c) {
  EscProgram(c).m_nPanelSubState = -1;
  RenderMainScreen(c);
  return true;
}

// Alt+ESC on the ladder shows a notice instead of leaving. The true glyph goes back first, so that
// no cursor mark is left in the cell. Clearing the alternate mode at the end makes the next ESC
// take the LadderToList row.
bool LadderLineNotice(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  LcdLadderKeys::ShowLineNotice(c);
  KeepCursorGlyph(c);
  c.keypad.m_bAltKeyMode = 0;
  return true;
}

bool LadderToList(PanelKeyContext& c) {
  c.panel.m_nMenuTopLine = 0;
  c.panel.m_nLadderNoticeLine = 0;
  BackToList(c, 0);
  return true;
}

/// The cell edit or the delete-line question ends: the program's ladder again.
bool LadderRedrawn(PanelKeyContext& c) {
  // The cursor cell is not changed. The glyph kept afterwards comes from the redrawn ladder, not
  // from the cancelled edit.
  c.panel.RenderLcdLadderProgram(EscProgram(c));
  EscProgram(c).m_nPanelSubState = 0;
  KeepCursorGlyph(c);
  return true;
}

// Opens the timer numbered one above the block shown, instead of returning to the ladder. The
// number must be read before the render overwrites its cells. It is hexadecimal: cells '0' and 'F'
// give 15, so timer 16 is opened.
bool SecondPulseTimer(PanelKeyContext& c) {
  const int base = BlockPageBase(c);
  const int number = 16 * HexDigitOr0(Lcd(c).Get(base + 46)) + HexDigitOr0(Lcd(c).Get(base + 47));
  // With the flag down, ESC on the second timer no longer meets the PulsePair guard and goes on to
  // BlockToLadder.
  c.keypad.m_bPulseTimerPair = 0;
  c.panel.RenderBlockParameterScreen(EscProgram(c), ' ', 'T', number + 1);
  EscProgram(c).m_nPanelSubState = 3;
  EscProgram(c).m_nCursorCell = base + 36;
  KeepCursorGlyph(c);
  return true;
}

bool BlockToLadder(PanelKeyContext& c) {
  c.panel.RenderLcdLadderProgram(EscProgram(c));
  // The Left and Right keys read this flag to let the alternate mode turn block pages, so it must
  // not survive the block screen.
  EscProgram(c).m_bTwoPageBlock = 0;
  EscProgram(c).m_nPanelSubState = 0;
  // Puts the cursor back on the ladder cell saved by the keypad, before the glyph under it is
  // kept.
  EscProgram(c).m_nCursorCell = c.keypad.m_nSavedLadderCell;
  KeepCursorGlyph(c);
  return true;
}

bool LadderBlockLeaveEdit(PanelKeyContext& c) {
  RedrawBlockScreen(c);
  const int glyph = Lcd(c).Get(EscProgram(c).m_nCursorCell);
  // After the redraw the cursor may stand on a gap or a decimal point, which cannot be edited. It
  // moves one cell right, once: a dot at cell 37 gives 38.
  if (glyph == PanelGlyph::kBlank || glyph == PanelGlyph::kDot) ++EscProgram(c).m_nCursorCell;
  EscProgram(c).m_nPanelSubState = 3;
  KeepCursorGlyph(c);
  return true;
}

bool LeaveResetQuestion(PanelKeyContext& c) {
  // The question covered the block's name; the keypad kept it (and a data
  // register's number, whose name cells are blank) when the question opened.
  const auto& name = c.keypad.m_blockNameCells;
  char first = GlyphToChar(name[0]);
  char second = GlyphToChar(name[1]);
  // The two saved number cells are hex digits: '1' and '2' give 16 * 1 + 2 = 18.
  int number = 16 * HexDigitOr0(name[2]) + HexDigitOr0(name[3]);
  if (first == ' ' && second == ' ') {
    first = 'D';
    second = 'R';
    number = c.keypad.m_nSavedRegister;
  }
  // The cursor is saved across the render and put back, so cancelling the question leaves it where
  // it stood.
  const int cursor = EscProgram(c).m_nCursorCell;
  c.panel.RenderBlockParameterScreen(EscProgram(c), first, second, number);
  EscProgram(c).m_nCursorCell = cursor;
  EscProgram(c).m_nPanelSubState = 3;
  KeepCursorGlyph(c);
  return true;
}

// --- handlers: function blocks and run parameters ------------------------------------------------

bool BlockScreenToList(PanelKeyContext& c, int line) {
  // Common way out of items 2 and 3. The open and two-page flags are cleared with the sub-state,
  // so the list does not inherit block screen behaviour.
  c.panel.m_bBlockScreenOpen = 0;
  EscProgram(c).m_bTwoPageBlock = 0;
  EscProgram(c).m_nPanelSubState = 0;
  BackToList(c, line);
  // Must follow BackToList: the pointer is drawn at the cursor cell the list uses, not at the old
  // one of the block screen.
  Lcd(c).Set(EscProgram(c).m_nCursorCell, PanelGlyph::kPointer);
  return true;
}
bool FunBlockToList(PanelKeyContext& c) { return BlockScreenToList(c, 1); }
bool ParameterToList(PanelKeyContext& c) { return BlockScreenToList(c, 2); }

// Cancels the walk through block kinds by copying the saved page back cell by cell instead of
// drawing it from the program. The caller passes the cursor cell, since the two screens keep their
// letters in different rows.
bool RestorePage(PanelKeyContext& c, int cursor) {
  for (int k = 0; k < LcdBuffer::kWindowCells; ++k) Lcd(c).Set(k, c.panel.m_lcdPageCopy[static_cast<std::size_t>(k)]);
  // The kinds walked may have been two-page ones: the block shown again is what it was.
  EscProgram(c).m_bTwoPageBlock = c.panel.m_bPageCopyTwoPage;
  EscProgram(c).m_nPanelSubState = 3;
  EscProgram(c).m_nCursorCell = cursor;
  KeepCursorGlyph(c);
  return true;
}
bool FunBlockLeaveKind(PanelKeyContext& c) { return RestorePage(c, 45); }
// Cell 13 holds the second letter of the element name on the PARAMETER screen, the same cell the
// Left/Right handler reads.
bool ParameterLeaveKind(PanelKeyContext& c) { return RestorePage(c, 13); }

// Takes item 2's sub-states other than 3, 5 and 89, which have rows above. The cursor returns to
// the cell saved for the edit, and the saved cell is then zeroed so that it serves only once.
bool FunBlockLeaveEdit(PanelKeyContext& c) {
  RedrawBlockScreen(c);
  EscProgram(c).m_nPanelSubState = 3;
  EscProgram(c).m_nCursorCell = c.keypad.m_nSavedBlockCell;
  c.keypad.m_nSavedBlockCell = 0;
  KeepCursorGlyph(c);
  return true;
}

bool ParameterLeaveEdit(PanelKeyContext& c) {
  // Redrawing comes first because the settling step below reads the screen: it has to see the
  // stored value, not the abandoned digits.
  c.panel.RedrawParameterScreen(EscProgram(c));
  // Onto the nearest digit or sign of the line, toward its middle.
  EscProgram(c).m_nCursorCell = RunParameterKeys::SettleOnValueCell(Lcd(c), EscProgram(c).m_nCursorCell);
  EscProgram(c).m_nPanelSubState = 3;
  KeepCursorGlyph(c);
  return true;
}

// --- handlers: data registers and the settings items --------------------------------------------

bool RegisterLeaveEdit(PanelKeyContext& c) {
  c.panel.RenderDataRegisterScreen(EscProgram(c));
  // A reference, so the steps below move the program's cursor itself.
  int& cell = EscProgram(c).m_nCursorCell;
  if (Lcd(c).Get(cell) == PanelGlyph::kBlank) {
    // Adjusts the cursor when the redrawn value leaves it on a blank. With cells 21 and 22 blank,
    // column 5 of row 1, it goes from 21 to 22. From a blank beyond column 9, such as cell 26, it
    // goes one left to 25. Blanks in columns 6 to 9 leave it in place.
    if (cell % 16 == 5 && Lcd(c).Get(cell + 1) == PanelGlyph::kBlank) ++cell;
    if (cell % 16 > 9) --cell;
  }
  EscProgram(c).m_nPanelSubState = 0;
  KeepCursorGlyph(c);
  return true;
}

bool ToItemLine(PanelKeyContext& c, int line) {
  EscProgram(c).m_nPanelSubState = 0;
  BackToList(c, line);
  return true;
}
bool RegistersToList(PanelKeyContext& c) { return ToItemLine(c, 4); }

/// A settings screen's edit ends: browse state, the stored values drawn again.
bool ToBrowse(PanelKeyContext& c, void (*render)(PanelKeyContext&)) {
  // The state changes before the screen is drawn, and the glyph is copied after it, so the copy
  // holds the stored value rather than the typed one.
  EscProgram(c).m_nPanelSubState = 0;
  render(c);
  KeepCursorGlyph(c);
  return true;
}

bool SystemLeaveEdit(PanelKeyContext& c) {
  return ToBrowse(c, [](PanelKeyContext& k) { k.panel.RenderSystemSettingScreen(k.program); });
}
bool SystemToList(PanelKeyContext& c) {
  // Back to page 1, so the page turned to is not carried over after leaving the item.
  c.panel.m_nSettingPage = 1;
  return ToItemLine(c, 8);
}

bool ClockLeaveEdit(PanelKeyContext& c) {
  // The screen itself tells which page is open, so cell 0 must be read before either render
  // replaces it.
  const bool datePage = Lcd(c).Get(0) == kClockDateMark;
  EscProgram(c).m_nPanelSubState = 0;
  if (datePage) {
    c.panel.RenderRtcScreen(EscProgram(c));
  } else {
    RenderLabelFormScreen(c);
  }
  // 64 is 4 * 16, the first cell after rows 0 to 3, so the cursor does not rest on a digit of
  // those rows.
  EscProgram(c).m_nCursorCell = 64;
  KeepCursorGlyph(c);
  return true;
}
bool ClockToList(PanelKeyContext& c) { return ToItemLine(c, 9); }

bool AnalogLeaveEdit(PanelKeyContext& c) { return ToBrowse(c, RenderAnalogSettingScreen); }
bool AnalogToList(PanelKeyContext& c) {
  // All three page flags go down together; one left set would outlive the screen it belongs to.
  c.keypad.m_bAnalogPage34 = c.keypad.m_bAnalogPage56 = c.keypad.m_bAnalogPage78 = 0;
  return ToItemLine(c, 10);
}

bool PasswordLeaveEdit(PanelKeyContext& c) {
  // The typed digits are dropped; the relay's password stays as it was.
  EscProgram(c).m_nPanelSubState = 0;
  // Has to precede the render, so that the password screen is drawn without the dropped digits.
  EscProgram(c).ClearTypedPassword();
  RenderPasswordScreen(c);
  KeepCursorGlyph(c);
  return true;
}
bool PasswordToList(PanelKeyContext& c) {
  // Set only if the item was opened by the main screen's shortcut. The level then drops to 1
  // before the common return; from the menu the level is left alone.
  if (EscProgram(c).m_bPanelEditing != 0) {
    EscProgram(c).m_bPanelEditing = 0;
    EscProgram(c).m_nPanelLevel = 1;
  }
  return ToItemLine(c, 11);
}

bool LanguageLeaveEdit(PanelKeyContext& c) { return ToBrowse(c, RenderLanguageScreen); }
bool LanguageToList(PanelKeyContext& c) { return ToItemLine(c, 12); }

// --- handlers: network items -------------------------------------------------------------------

/// The shared network rules; the item's first screen goes back to its menu line.
template <NetworkItem kItem>
bool NetworkEsc(PanelKeyContext& c) {
  // The shared rules work on the ladder panel's own screen, program, cursor glyph and top line,
  // bundled here. One instance of the template per item gives the plain function pointer a table
  // row needs.
  NetworkKeyPress press{Lcd(c), EscProgram(c), c.panel.m_nCursorGlyph, c.panel.m_nPageTopLine};
  if (NetworkPanelKeys::Esc(kItem, press) == NetworkPanelKeys::EscResult::ToMenu) {
    // Same item-minus-one rule as elsewhere, counted from the first network item. Any other result
    // means the rules dealt with the key, and only a repaint remains.
    return ToItemLine(c, kLadderFirstNetworkItem - 1 + static_cast<int>(kItem));
  }
  return true;
}

// Draws nothing of its own; these items only fall back to the browse state.
bool DefaultLeaveEdit(PanelKeyContext& c) {
  EscProgram(c).m_nPanelSubState = 0;
  return true;
}
bool DefaultToList(PanelKeyContext& c) { return ToItemLine(c, std::max(EscProgram(c).m_nMenuItem - 1, 0)); }

// clang-format off
constexpr PanelKeyRow kEscRows[] = {
    // level item   sub   gen run alt guard              handler
    {kEscAny, kEscAny,  kEscAny,  -1, -1, 1, AltIgnored,         Nothing},
    {2,    5,     kEscAny,  -1, -1, 1, nullptr,            Nothing},
    {kEscAny, kEscAny,  kEscAny,  -1, -1, -1, ClockShortcut,     LeaveClockShortcut},
    {2,    8,     kEdit, -1, -1, -1, OnClockShortcut,   LeaveClockShortcutEdit},
    // The main screen.
    {1,    kEscAny,  kEscAny,  -1, -1, -1, HmiFieldEdit,      LeaveHmiFieldEdit},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, HmiFieldSelect,    LeaveHmiFieldSelect},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, HmiShown,          LeaveHmiPage},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, ShortcutOpen,      OpenPasswordShortcut},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, ShortcutClose,     ClosePasswordShortcut},
    // The running relay asks for its password only over its HMI pages; with
    // none shown, and on the stopped relay, ESC opens the menu directly.
    {1,    kEscAny,  kEscAny,  -1, -1, -1, IdlePromptEdit,    PromptLeaveEdit},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, IdlePrompt,        ClosePrompt},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, Idle,              MainMenu},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, RunningNoPages,    MainMenu},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, RunningPromptEdit, RunningPromptLeaveEdit},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, RunningPrompt,     RunningClosePrompt},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, RunningPassword,   OpenPrompt},
    {1,    kEscAny,  kEscAny,  -1, -1, -1, nullptr,           RunningMainMenu},
    // The menu list and the LCD ladder.
    {2,    0,     kEscAny,  -1, -1, -1, nullptr,           ListToMainScreen},
    {2,    1,     0,     -1, -1, 1,  nullptr,           LadderLineNotice},
    {2,    1,     0,     -1, -1, -1, nullptr,           LadderToList},
    {2,    1,     1,     -1, -1, -1, nullptr,           LadderRedrawn},
    {2,    1,     3,     -1, -1, -1, PulsePair,         SecondPulseTimer},
    {2,    1,     3,     -1, -1, -1, nullptr,           BlockToLadder},
    {2,    1,     4,     -1, -1, -1, nullptr,           LadderBlockLeaveEdit},
    {2,    1,     88,    -1, -1, -1, nullptr,           LadderRedrawn},
    {2,    1,     89,    -1, -1, -1, nullptr,           LeaveResetQuestion},
    // Function blocks and run parameters.
    {2,    2,     kEscAny,  -1, -1, 1,  nullptr,           Nothing},
    {2,    2,     3,     -1, -1, -1, nullptr,           FunBlockToList},
    {2,    2,     89,    -1, -1, -1, nullptr,           LeaveResetQuestion},
    {2,    2,     5,     -1, -1, -1, nullptr,           FunBlockLeaveKind},
    {2,    2,     kEscAny,  -1, -1, -1, nullptr,           FunBlockLeaveEdit},
    {2,    3,     kEscAny,  -1, -1, 1,  nullptr,           Nothing},
    {2,    3,     3,     -1, -1, -1, nullptr,           ParameterToList},
    {2,    3,     5,     -1, -1, -1, nullptr,           ParameterLeaveKind},
    {2,    3,     kEscAny,  -1, -1, -1, nullptr,           ParameterLeaveEdit},
    // Data registers and the settings items.
    {2,    5,     1,     -1, -1, -1, nullptr,           RegisterLeaveEdit},
    {2,    5,     kEscAny,  -1, -1, -1, nullptr,           RegistersToList},
    {2,    9,     kEdit, -1, -1, -1, nullptr,           SystemLeaveEdit},
    {2,    9,     kEscAny,  -1, -1, -1, nullptr,           SystemToList},
    {2,    7,     kEdit, -1, 1,  -1, nullptr,           ClockLeaveEdit},
    {2,    10,    kEdit, -1, -1, -1, nullptr,           ClockLeaveEdit},
    {2,    10,    kEscAny,  -1, -1, -1, nullptr,           ClockToList},
    {2,    11,    kEdit, -1, -1, -1, nullptr,           AnalogLeaveEdit},
    {2,    11,    kEscAny,  -1, -1, -1, nullptr,           AnalogToList},
    {2,    8,     kEdit, -1, 1,  -1, nullptr,           PasswordLeaveEdit},
    {2,    12,    kEdit, -1, -1, -1, nullptr,           PasswordLeaveEdit},
    {2,    12,    kEscAny,  -1, -1, -1, nullptr,           PasswordToList},
    {2,    13,    kEdit, -1, -1, -1, nullptr,           LanguageLeaveEdit},
    {2,    13,    kEscAny,  -1, -1, -1, nullptr,           LanguageToList},
    // Network items; sub-states without a row only repaint.
    {2,    17,    kEscAny,  -1, -1, -1, nullptr,           NetworkEsc<NetworkItem::NetConfig>},
    {2,    18,    kEscAny,  -1, -1, -1, nullptr,           NetworkEsc<NetworkItem::NetIo>},
    {2,    19,    kEscAny,  -1, -1, -1, nullptr,           NetworkEsc<NetworkItem::Modbus>},
    // Every other item.
    {2,    kEscAny,  kEdit, -1, -1, -1, DefaultItem,       DefaultLeaveEdit},
    {2,    kEscAny,  kEscAny,  -1, -1, -1, DefaultItem,       DefaultToList},
};
// clang-format on

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run.
// Row order is part of the behaviour: narrow rows must stay above the wildcard rows that would
// also match.
std::span<const PanelKeyRow> PanelKeyRows::Esc() noexcept { return kEscRows; }

}  // namespace qm
