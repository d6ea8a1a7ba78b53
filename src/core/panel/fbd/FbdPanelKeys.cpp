// The FBD panel's ESC and OK keys: transition tables over the panel level,
// the menu item, the screen and a condition. The first row that matches
// runs; a row is the transition's recurring steps and the screen it draws.

#include "FbdPanelKeys.h"

#include "FbdKeyContext.h"
#include "FbdMainMenu.h"
#include "FbdPanelDevice.h"
#include "FbdParamEntry.h"

#include <core/model/CFBDProgram.h>
#include <core/panel/LcdSettingScreens.h>

#include <array>
#include <span>

namespace qm {

namespace {

constexpr int kAny = -100;
constexpr int kEdit = kPanelEditSubState;
constexpr int kPasswordShortcutFrom = 0xA000;
constexpr int kPasswordItem = 11;
constexpr int kRunningPasswordItem = 7;  ///< the same password screen in the running menu
constexpr int kPasswordCursor = 39;
constexpr int kLockMark = 498;
constexpr int kParkedCursor = 64;
constexpr int kStoppedClockItem = 9;
constexpr int kRunningClockItem = 6;

using Condition = bool (*)(const FbdKeyContext&);
using Action = void (*)(FbdKeyContext&);

/// One transition: where it applies and what it does.
struct KeyRow {
  int level = kAny;
  int item = kAny;
  int screen = kAny;
  Condition when = nullptr;
  Action act = nullptr;
};

bool Matches(int want, int have) noexcept { return want == kAny || want == have; }

/// Runs the first row that applies; false when none does.
bool Dispatch(std::span<const KeyRow> rows, FbdKeyContext& c) {
  for (const KeyRow& row : rows) {
    if (!Matches(row.level, c.p.m_nPanelLevel) || !Matches(row.item, c.p.m_nMenuItem) ||
        !Matches(row.screen, c.Screen()) || (row.when != nullptr && !row.when(c))) {
      continue;
    }
    row.act(c);
    return true;
  }
  return false;
}

// --- screens the rows draw ----------------------------------------------------------------

void PasswordScreen(FbdKeyContext& c) { c.panel.RenderPasswordScreen(c.p); }

void MainScreen(FbdKeyContext& c) { c.panel.RenderLcdMainScreen(c.p); }

/// The block shown, or back to the item's menu line when an edit removed it.
CItemBase* ShownOrBack(FbdKeyContext& c) {
  CItemBase* block = ShownPanelBlock(c.p);
  if (block == nullptr) {
    c.p.m_nPanelSubState = 0;
    c.BackToLine(c.p.m_nMenuItem - 1);
  }
  return block;
}

constexpr int kKeysLastPageType = 13;  ///< types up to 13 have a block page, the others a parameter screen

/// Protected items while a password is set: the label, a lock, a notice of a second.
void Refuse(FbdKeyContext& c, int blankCells, int line) {
  for (int cell = 0; cell < blankCells; ++cell) c.lcd().Set(cell, PanelGlyph::kBlank);
  DrawMenuItemPassword(c.lcd(), c.p.m_nLcdLanguage, line, 0);
  c.lcd().Set(16 * line + 11, kLockMark);
  c.panel.StartTimedNotice(c.p, nullptr);
  c.p.m_nMenuItem = 0;
}

void RefuseInWindow(FbdKeyContext& c) { Refuse(c, 16 * (c.panel.m_nMenuTopLine + 4), c.panel.m_nMenuTopLine); }

// --- conditions ---------------------------------------------------------------------------

bool HmiFieldEdit(const FbdKeyContext& c) { return c.p.m_bHmiEditMode != 0 && c.p.m_bHmiFieldEdit != 0; }
bool HmiFieldCursor(const FbdKeyContext& c) { return c.p.m_bHmiEditMode != 0 && c.p.m_bHmiFieldSelected != 0; }
bool HmiShown(const FbdKeyContext& c) { return c.p.m_bHmiEditMode != 0; }
bool Shortcut(const FbdKeyContext& c) { return c.p.m_nPassword >= kPasswordShortcutFrom; }
bool ShortcutOpen(const FbdKeyContext& c) { return Shortcut(c) && c.p.m_bPanelEditing != 0; }
bool Simulated(const FbdKeyContext& c) { return c.p.m_bSimulating != 0 || c.p.m_bMonitoring.load() != 0; }
bool Prompt(const FbdKeyContext& c) { return c.p.m_nPasswordEntry != 0; }
bool RunNoPages(const FbdKeyContext& c) { return Simulated(c) && c.p.m_nHmiCount <= 0; }
bool RunPassword(const FbdKeyContext& c) { return Simulated(c) && c.p.m_nPassword != 0; }
bool RunPrompt(const FbdKeyContext& c) { return Simulated(c) && Prompt(c); }
bool RunPromptEdit(const FbdKeyContext& c) { return RunPrompt(c) && c.Screen() == kEdit; }
bool IdlePromptEdit(const FbdKeyContext& c) { return Prompt(c) && c.Screen() == kEdit; }
bool ParamFromLink(const FbdKeyContext& c) { return c.keys.m_bParamFromLink != 0; }
bool Password(const FbdKeyContext& c) { return c.p.m_nPassword != 0; }
/// The password locks items 6 and 7 of the stopped menu (the card copies or
/// the program write and read); the running menu's lines of those numbers are
/// the clock and the password screen, open as the stopped menu's are.
bool PasswordStopped(const FbdKeyContext& c) { return Password(c) && !c.Running(); }
bool Stopped(const FbdKeyContext& c) { return !c.Running(); }
bool StoppedCurrent(const FbdKeyContext& c) { return !c.Running() && c.p.IsQM3Family(); }
bool RunningCurrent(const FbdKeyContext& c) { return c.Running() && c.p.IsQM3Family(); }
bool Older(const FbdKeyContext& c) { return !c.p.IsQM3Family(); }
bool StoppedDeviceItem(const FbdKeyContext& c) { return StoppedCurrent(c) && InFbdDeviceItem(c); }

// --- ESC ----------------------------------------------------------------------------------

void EscHmiFieldEdit(FbdKeyContext& c) {
  c.p.m_bHmiFieldEdit = 0;
  c.panel.RenderLcdHmiScreen(c.p, c.p.m_nHmiPage);
  c.CopyGlyph();
}
void EscHmiFieldCursor(FbdKeyContext& c) {
  c.lcd().Set(c.Cursor(), c.panel.m_nGlyphUnderCursor);
  c.p.m_bHmiFieldSelected = 0;
}
void EscHmiPage(FbdKeyContext& c) {
  c.p.m_bHmiEditMode = 0;
  if (c.p.m_nHmiCount == 0) MainScreen(c);
  else c.OpenMenu();
}
void EscShortcutClose(FbdKeyContext& c) {
  c.p.m_bPanelEditing = 0;
  c.p.m_nPanelLevel = 1;
  c.p.m_nMenuItem = 0;
  c.p.m_nPanelSubState = -1;
  MainScreen(c);
}
void EscShortcutOpen(FbdKeyContext& c) {
  c.p.m_bPanelEditing = 1;
  c.p.m_nPanelLevel = 2;
  c.p.m_nMenuItem = kPasswordItem;
  c.p.m_nPanelSubState = 0;
  PasswordScreen(c);
  c.p.m_nCursorCell = kPasswordCursor;
  c.PasswordPlaceholder();
}
void OpenMenu(FbdKeyContext& c) { c.OpenMenu(); }
void EscPromptEditRunning(FbdKeyContext& c) {
  c.p.m_nPanelSubState = -1;
  PasswordScreen(c);
  c.CopyGlyph();
}
void EscPromptClose(FbdKeyContext& c) { c.p.ClosePasswordPrompt(); }
void EscPromptOpen(FbdKeyContext& c) {
  c.p.m_nPasswordEntry = 1;
  for (int cell = 0; cell < 48; ++cell) {
    c.lcd().Set(cell, PanelGlyph::kBlank);
    c.p.m_anPanelDigits[static_cast<std::size_t>(cell)] = 0;
  }
  PasswordScreen(c);
  c.p.m_nCursorCell = kPasswordCursor;  // on the last digit, where the screen draws the digits
  c.PasswordPlaceholder();
}
void EscPromptEditIdle(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  PasswordScreen(c);
  c.CopyGlyph();
}
void EscPromptCloseIdle(FbdKeyContext& c) {
  c.p.ClosePasswordPrompt();
  MainScreen(c);
}

void EscList(FbdKeyContext& c) {
  c.p.m_nPanelLevel = 1;
  c.p.m_nPanelSubState = -1;
  if (c.p.m_nHmiCount == 0) MainScreen(c);
}
void BackToOwnLine(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.BackToLine(c.p.m_nMenuItem - 1);
}
void EscLinkItem(FbdKeyContext& c) {
  c.panel.m_blockPath.clear();  // the walk from Q01 ends with the item
  // An output the item made (Q01 of a program without one) and left unfed goes.
  c.p.CreateMissingSourceBlocks();
  BackToOwnLine(c);
}
/// A kind or mode the keys chose but OK did not confirm (a replacement of a
/// block of the program, held aside): the program's block shown again, on its type field.
bool ShowProgramsBlockAgain(FbdKeyContext& c, const CItemBase& shown) {
  CItemBase* own = &shown == c.p.m_pPanelEditBlock.get() ? c.p.BlockNamed(shown.m_strName) : nullptr;
  if (own == nullptr) return false;
  c.p.m_pPanelEditBlock.reset();
  c.p.m_pPanelBlock = own;
  c.p.m_NewBlockPins.Clear();
  c.p.m_nPanelSubState = 0;
  ShowLinkScreen(c, *own);
  return true;
}

void EscLinkEdit(FbdKeyContext& c) {
  // The source under edit lived on the LCD only: the diagram's own block is as it was.
  CItemBase* block = ShownOrBack(c);
  if (block == nullptr) return;
  if (ShowProgramsBlockAgain(c, *block)) return;
  c.p.m_nPanelSubState = 0;
  ShowLinkScreen(c, *block);
  c.p.CreateMissingSourceBlocks();
}
void EscLinkOther(FbdKeyContext& c) {
  CItemBase* block = ShownOrBack(c);
  if (block == nullptr) return;
  constexpr int kTypeField = 9;
  if (ShowProgramsBlockAgain(c, *block)) return;
  if (block->m_nType >= 20 && block->m_nType <= 23 && c.Cursor() == kTypeField && !c.panel.m_blockPath.empty()) {
    // Back along the path to the block the new one was to feed; a new block
    // that was never connected goes with it.
    if (block == c.p.m_pPanelEditBlock.get()) c.p.m_pPanelEditBlock.reset();
    c.p.m_pPanelBlock = c.p.BlockNamed(c.panel.m_blockPath.back());
    c.panel.m_blockPath.pop_back();
    block = ShownOrBack(c);
    if (block == nullptr) return;
    c.p.BuildNewBlockPins(block);
  }
  c.p.m_nPanelSubState = 0;
  ShowLinkScreen(c, *block);
  c.p.CreateMissingSourceBlocks();
}
void EscParamToLink(FbdKeyContext& c) {
  CItemBase* block = ShownOrBack(c);
  if (block == nullptr) return;
  c.p.m_nMenuItem = 1;
  c.keys.m_bParamFromLink = 0;
  c.panel.RenderBlockLinkScreen(c.p, *block);
  c.p.m_nCursorCell = block->m_nType > kKeysLastPageType ? 12 : 38;
  c.CopyGlyph();
  if (c.Linked()) c.host.RestartKeepAlive();
}
void EscParamToMenu(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.BackToLine(1);
  if (c.Linked()) c.host.RestartKeepAlive();
}
void EscParamField(FbdKeyContext& c) {
  CItemBase* block = ShownOrBack(c);
  if (block == nullptr) return;
  c.p.m_nPanelSubState = 0;
  if (block->m_nType <= kKeysLastPageType) c.panel.RenderBlockPage(c.p, *block, -1, -1);
  else c.panel.RenderBlockParameterScreen(c.p, block, -1, -1);
  c.CopyGlyph();
}
void EscRegisterLine(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.panel.RenderDataRegisterList(c.p);
  c.CopyGlyph();
}
void EscSystemEdit(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.panel.RenderSystemSettingScreen(c.p);
  c.CopyGlyph();
}
void EscSystem(FbdKeyContext& c) {
  BackToOwnLine(c);
  c.panel.m_nSystemPage = 1;
}
void EscClockEdit(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  if (FbdContextOnClockPage(c)) c.panel.RenderRtcScreen(c.p);
  else c.panel.RenderLabelFormScreen(c.p);
  c.p.m_nCursorCell = kParkedCursor;
  c.CopyGlyph();
}
void EscAnalogEdit(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.panel.RenderAnalogSettingScreen(c.p);
  c.CopyGlyph();
}
/// Either menu's password screen: the typed digits go, the masked or zero digits return.
void EscPasswordEdit(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  PasswordScreen(c);
  c.p.ClearTypedPassword();
  c.CopyGlyph();
}
void EscPassword(FbdKeyContext& c) {
  if (c.p.m_bPanelEditing != 0) {
    c.p.m_bPanelEditing = 0;
    c.p.m_nPanelLevel = 1;
  }
  BackToOwnLine(c);
}
void EscLanguageEdit(FbdKeyContext& c) {
  c.p.m_nPanelSubState = 0;
  c.panel.RenderLanguageScreen(c.p);
  c.CopyGlyph();
}
void EscEditOnly(FbdKeyContext& c) { c.p.m_nPanelSubState = 0; }
void EscDefault(FbdKeyContext& c) {
  BackToOwnLine(c);
  c.panel.m_nDrTopLine = 0;
}

const std::array kEscRows{
    // The main screen.
    KeyRow{1, kAny, kAny, &HmiFieldEdit, &EscHmiFieldEdit},
    KeyRow{1, kAny, kAny, &HmiFieldCursor, &EscHmiFieldCursor},
    KeyRow{1, kAny, kAny, &HmiShown, &EscHmiPage},
    KeyRow{1, kAny, kAny, &ShortcutOpen, &EscShortcutClose},
    KeyRow{1, kAny, kAny, &Shortcut, &EscShortcutOpen},
    // The running relay asks for its password only over its HMI pages; with
    // none shown, and on the stopped relay, ESC opens the menu directly.
    KeyRow{1, kAny, kAny, &RunNoPages, &OpenMenu},
    KeyRow{1, kAny, kAny, &RunPromptEdit, &EscPromptEditRunning},
    KeyRow{1, kAny, kAny, &RunPrompt, &EscPromptClose},
    KeyRow{1, kAny, kAny, &IdlePromptEdit, &EscPromptEditIdle},
    KeyRow{1, kAny, kAny, &Prompt, &EscPromptCloseIdle},
    KeyRow{1, kAny, kAny, &RunPassword, &EscPromptOpen},
    KeyRow{1, kAny, kAny, nullptr, &OpenMenu},
    // The menu list and its items.
    KeyRow{2, 0, kAny, nullptr, &EscList},
    KeyRow{2, 1, 0, nullptr, &EscLinkItem},
    KeyRow{2, 1, 2, nullptr, &EscLinkEdit},
    KeyRow{2, 1, kAny, nullptr, &EscLinkOther},
    KeyRow{2, 2, 0, &ParamFromLink, &EscParamToLink},
    KeyRow{2, 2, 0, nullptr, &EscParamToMenu},
    KeyRow{2, 2, kAny, nullptr, &EscParamField},
    KeyRow{2, 4, 1, nullptr, &EscRegisterLine},
    // The list keeps its window: OK opens it again where it was left.
    KeyRow{2, 4, kAny, nullptr, &BackToOwnLine},
    KeyRow{2, 8, kEdit, nullptr, &EscSystemEdit},
    KeyRow{2, 8, kAny, nullptr, &EscSystem},
    KeyRow{2, 9, kEdit, nullptr, &EscClockEdit},
    KeyRow{2, 10, kEdit, nullptr, &EscAnalogEdit},
    KeyRow{2, kPasswordItem, kEdit, nullptr, &EscPasswordEdit},
    // Only the running menu's line 7 opens an edit; a switch of the run mode
    // ends it through ESC with the stopped menu already in force.
    KeyRow{2, kRunningPasswordItem, kEdit, nullptr, &EscPasswordEdit},
    KeyRow{2, kPasswordItem, kAny, nullptr, &EscPassword},
    KeyRow{2, 12, kEdit, nullptr, &EscLanguageEdit},
    KeyRow{2, kAny, kAny, &InFbdNetworkItem, &EscInFbdNetworkItem},
    KeyRow{2, kAny, kEdit, nullptr, &EscEditOnly},
    KeyRow{2, kAny, kAny, nullptr, &EscDefault},
};

// --- OK: opening an item from the list ----------------------------------------------------

void OkLink(FbdKeyContext& c) { c.keys.OpenFbdLinkItem(c.p); }
void OkRefuseAll(FbdKeyContext& c) { Refuse(c, 64, 0); }
void OkParameters(FbdKeyContext& c) { c.keys.OpenParameterList(c.p); }
void OkRunStop(FbdKeyContext& c) {
  c.keys.RenderRunStopScreen(c.p);
  c.p.m_nCursorCell = 32;
  c.Marker();
}
void OkItemClosed(FbdKeyContext& c) { c.p.m_nMenuItem = 0; }
/// A confirmation screen of the item's line, the cursor on its yes or no line.
template <void (*Draw)(LcdBuffer&, int), int kCursor>
void OkConfirmation(FbdKeyContext& c) {
  Draw(c.lcd(), c.p.m_nLcdLanguage);
  c.p.m_nCursorCell = kCursor;
  c.Marker();
}
void OkRegisters(FbdKeyContext& c) {
  c.panel.RenderDataRegisterList(c.p);
  c.p.m_nCursorCell = 16 * c.panel.m_nDrTopLine + 3;
  c.CopyGlyph();
}
void OkRunningClock(FbdKeyContext& c) {
  c.panel.RenderRtcScreen(c.p);
  c.p.m_nCursorCell = 21;
  c.CopyGlyph();
}
/// The write-program item: the frame's Write with the keep-alive held while
/// linked, else the link message; the menu again on the item's line.
void OkWrite(FbdKeyContext& c) {
  if (c.Linked()) {
    c.host.StopKeepAlive();
    c.host.Write();
    if (c.Linked()) c.host.RestartKeepAlive();
  } else {
    c.host.ShowMessage(kNotLinkedText);
  }
  c.BackToLine(c.p.m_nMenuItem - 1);
}
void OkPasswordItem(FbdKeyContext& c) {
  PasswordScreen(c);
  c.p.m_nCursorCell = kPasswordCursor;
  c.PasswordPlaceholder();
}
void OkSystem(FbdKeyContext& c) {
  if (c.Linked()) c.RunOnRelay(&FbdPanelDevice::ReadSystemSettings);
  c.p.m_nCursorCell = 14;
  c.panel.RenderSystemSettingScreen(c.p);
  c.CopyGlyph();
}
void OkLanguages(FbdKeyContext& c) {
  c.panel.m_nListTopLine = 0;
  c.panel.RenderLanguageScreen(c.p);
  if (c.p.m_nLcdLanguage >= 5) c.panel.m_nListTopLine = c.p.m_nLcdLanguage - 4;
  c.p.m_nCursorCell = 16 * (c.p.m_nLcdLanguage - 1);
  c.Marker();
}
void OkClock(FbdKeyContext& c) {
  c.panel.RenderRtcScreen(c.p);
  c.p.m_nCursorCell = 13;
  c.CopyGlyph();
}
void OkAnalog(FbdKeyContext& c) {
  if (c.Linked()) c.RunOnRelay([&p = c.p](SettingsExchange& x) { return FbdPanelDevice::ReadAnalogSettings(x, p); });
  c.p.m_nCursorCell = 11;
  c.panel.RenderAnalogSettingScreen(c.p);
  c.CopyGlyph();
}
void OkInitial(FbdKeyContext& c) { c.keys.RenderInitialScreen(c.p); }

const std::array kOpenRows{
    KeyRow{2, 1, kAny, &Password, &OkRefuseAll},
    KeyRow{2, 1, kAny, nullptr, &OkLink},
    KeyRow{2, 2, kAny, nullptr, &OkParameters},
    KeyRow{2, 3, kAny, nullptr, &OkRunStop},
    KeyRow{2, 4, kAny, &Older, &OkItemClosed},
    KeyRow{2, 4, kAny, nullptr, &OkRegisters},
    KeyRow{2, 5, kAny, &Password, &RefuseInWindow},
    KeyRow{2, 5, kAny, &FbdContextRunning, &OkConfirmation<&ConfirmPlcToSd, 48>},  // the running menu's module-to-card line
    KeyRow{2, 5, kAny, nullptr, &OkConfirmation<&ConfirmClearProgram, 32>},
    KeyRow{2, 6, kAny, &PasswordStopped, &RefuseInWindow},
    KeyRow{2, 6, kAny, &FbdContextStoppedOlder, &OkWrite},
    KeyRow{2, 6, kAny, &Stopped, &OkConfirmation<&ConfirmPlcToSd, 48>},
    KeyRow{2, 6, kAny, nullptr, &OkRunningClock},
    KeyRow{2, 7, kAny, &PasswordStopped, &RefuseInWindow},
    KeyRow{2, 7, kAny, &StoppedCurrent, &OkConfirmation<&ConfirmSdToPlc, 48>},
    KeyRow{2, 7, kAny, &FbdContextStoppedOlder, &ReadProgramFromMenu},
    KeyRow{2, 7, kAny, nullptr, &OkPasswordItem},
    KeyRow{2, 8, kAny, &Stopped, &OkSystem},
    KeyRow{2, 8, kAny, nullptr, &OkLanguages},
    KeyRow{2, 9, kAny, &Stopped, &OkClock},
    KeyRow{2, 9, kAny, &RunningCurrent, &OpenOutputRecordQuestion},
    KeyRow{2, 10, kAny, &Stopped, &OkAnalog},
    KeyRow{2, 10, kAny, &RunningCurrent, &ShowNetIoStatus},
    KeyRow{2, 11, kAny, nullptr, &OkPasswordItem},
    KeyRow{2, 12, kAny, nullptr, &OkLanguages},
    KeyRow{2, 13, kAny, &Password, &RefuseInWindow},
    KeyRow{2, 13, kAny, nullptr, &OkInitial},
    KeyRow{2, kAny, kAny, &StoppedDeviceItem, &OpenFbdDeviceItem},
    // A line that opens nothing here (blank, or an item this relay lacks)
    // leaves the list browsed, as the older relay's data-register line does.
    KeyRow{2, kAny, kAny, nullptr, &OkItemClosed},
};

}  // namespace

PanelDeviceActions* FbdPanelKeys::DeviceActions() { return m_host.DeviceActions(); }

void FbdPanelKeys::CloseClockQuickSet(CFBDProgram& program) {
  m_bClockQuickSet = 0;
  program.m_nPanelLevel = 1;
  program.m_nMenuItem = 0;  // the clock item it borrowed: kept, the main screen's keys would read it
  program.m_nPanelSubState = -1;
  m_panel.RenderLcdMainScreen(program);
}

void FbdPanelKeys::OnPanelKeyEsc(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  if (program.m_nFbdPanelWord != 0) return;  // the alternate mouse mode
  if (m_bClockQuickSet != 0 && program.m_nPanelSubState != kEdit) {
    CloseClockQuickSet(program);
    return;
  }
  Dispatch(kEscRows, c);
}

void FbdPanelKeys::OnPanelKeyOk(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  if (program.m_nFbdPanelWord != 0 && program.m_nHmiCount == 0 && program.m_nPanelLevel == 1) {
    // The clock page straight from the main screen, opened as the menu's own
    // clock item so that every key acts on it as there: item 8 is the system
    // settings or the language list, whose keys would edit those over the clock.
    m_bClockQuickSet = 1;
    program.m_nPanelLevel = 2;
    program.m_nPanelSubState = 0;
    program.m_nFbdPanelWord = 0;
    if (c.Running()) {
      program.m_nMenuItem = kRunningClockItem;
      OkRunningClock(c);
    } else {
      program.m_nMenuItem = kStoppedClockItem;
      OkClock(c);
    }
    return;
  }
  if (c.Linked() && program.m_nPanelSubState == kEdit && m_bClockQuickSet != 0) {
    CommitClockQuickSet(c);
    CloseClockQuickSet(program);
    return;
  }
  if (program.m_nPanelLevel == 1) {
    OkOnMainScreen(c);
    return;
  }
  if (program.m_nMenuItem == 0) {
    if (program.m_nTimedPanelFlag != 0) {
      program.m_nPanelSubState = 0;
      return;
    }
    program.m_nMenuItem = program.m_nCursorCell / 16 + 1;
    Dispatch(kOpenRows, c);
    return;
  }
  OkInsideItem(c);
}

}  // namespace qm
