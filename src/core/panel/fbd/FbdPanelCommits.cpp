// What OK confirms on the FBD panel: the items opened from the menu (link
// screens, the parameter list, run/stop, the initial choice) and the commits
// of the settings screens, the data-register list and the HMI page's fields.

#include "FbdFieldForms.h"
#include "FbdKeyContext.h"
#include "FbdKeySteps.h"
#include "FbdMainMenu.h"
#include "FbdPanelDevice.h"
#include "FbdParamEntry.h"
#include "FbdParamScreen.h"

#include <core/model/LcdGlyphs.h>
#include <core/device/CDeviceProtocol.h>
#include <core/device/ClockCalendar.h>
#include <core/hmi/HmiPage.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CHMI.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelDeviceScreens.h>
#include <core/panel/SystemSettingDigits.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace qm {

namespace {

constexpr int kCommitEdit = kPanelEditSubState;
constexpr int kYesCell = 32;
constexpr int kCommitNoCell = 48;
constexpr int kCheck = 482;
constexpr int kPasswordNone = 0xFFFF;  ///< typed while none is set: stays without one

// The typed digits are indexed by LCD cell, so a caller names the cell where a digit stands on the
// screen. The reference is not range checked; the callers here pass fixed cell numbers.
int& Edit(FbdKeyContext& c, int cell) { return c.p.m_anPanelDigits[static_cast<std::size_t>(cell)]; }
// Tens in the given cell and units in the next: 2 in cell 20 and 5 in cell 21 give 25.
int Two(FbdKeyContext& c, int cell) { return 10 * Edit(c, cell) + Edit(c, cell + 1); }
// Four hex digits from cells 4 to 7, highest first. Four digits of 15 give 61440 + 3840 + 240 + 15
// = 65535, which is kPasswordNone.
int TypedPassword(FbdKeyContext& c) { return 4096 * Edit(c, 4) + 256 * Edit(c, 5) + 16 * Edit(c, 6) + Edit(c, 7); }

/// The clock being edited into the relay's clock record, then written while linked.
void FillModuleClock(FbdKeyContext& c, int year) {
  // A reference, so the day corrected below also replaces the edited value. The order is weekday,
  // hour, minute, month, day.
  auto& e = c.p.m_anPanelEditValues;
  // Mode 1 holds the day inside the month instead of wrapping it: day 31 with month 4 becomes 30.
  // The month must already be final here, and the year decides the length of February.
  e[4] = FbdPanelKeys::LimitDayOfMonth(year, e[3], e[4], 1);
  g_ModuleClock.nWeekday = e[0];
  g_ModuleClock.nHour = e[1];
  g_ModuleClock.nMinute = e[2];
  g_ModuleClock.nYear = year;
  g_ModuleClock.nMonth = e[3];
  g_ModuleClock.nDay = e[4];
}

void WriteClock(FbdKeyContext& c) {
  if (!c.host.WriteRelayClock()) c.host.ShowMessage(kRelaySilentText);
}

/// The relay's own clock sent back with a new daylight-saving rule. Read
/// first: the image is shared with the other stations and only as fresh as
/// the last status read, so sending it as it is could set the relay back.
void SendRelayClockBack(FbdKeyContext& c) {
  PanelDeviceActions* actions = c.host.DeviceActions();
  if (actions != nullptr && actions->ReadRelayClock()) WriteClock(c);
  else c.host.ShowMessage(kRelaySilentText);
}

// --- items ----------------------------------------------------------------------------------

void ConfirmRunStop(FbdKeyContext& c) {
  // Any cell other than the yes cell counts as no: the mode stays and only the menu returns.
  if (c.Cursor() == kYesCell) {
    if (c.Running()) c.host.Stop();
    else c.host.Run();
  }
  c.BackToLine(2);
}

/// Clearing confirmed on the yes line: the whole diagram (one undo step) and the password.
void CommitClearProgram(FbdKeyContext& c) {
  if (c.Cursor() == kYesCell) {
    c.host.SelectAllAndDelete();
    c.p.m_nPassword = 0;
    c.host.SetModified();
  }
  c.BackToLine(c.p.m_nMenuItem - 1);
}

/// A card copy confirmed on the yes line starts the copy through the frame's
/// card commands (an unlinked relay is named); the menu again on its line.
void CommitCardCopy(FbdKeyContext& c) {
  constexpr int kFromCardItem = 7;  // stopped; running, item 5 copies to the card
  // By the item table, item 5 while running and item 6 while stopped write to the card; only item
  // 7 reads from it.
  const bool toCard = c.p.m_nMenuItem != kFromCardItem;
  WithFbdDeviceScreens(c, [toCard](PanelDeviceScreens& s) { toCard ? s.StartSdWrite() : s.StartSdRead(); });
}

void CommitInitialChoice(FbdKeyContext& c) {
  // RenderInitialScreen reads this flag back to place the cursor and the check mark.
  c.keys.m_bInitialFirst = c.Cursor() == kYesCell ? 1 : 0;
  c.BackToLine(c.p.m_nMenuItem - 1);
}

void CommitClock(FbdKeyContext& c) {
  // Without a link nothing is taken over and the edit stays open.
  if (!c.Linked() || c.Screen() != kCommitEdit) return;
  c.p.m_nPanelSubState = 0;
  FillModuleClock(c, Two(c, 20));
  c.panel.RenderRtcScreen(c.p);
  WriteClock(c);
}

void CommitDaylightSaving(FbdKeyContext& c) {
  if (c.Screen() != kCommitEdit) return;
  // The mode is a single digit in cell 16 and is stored with or without a link; only the sending
  // further down needs the relay.
  c.p.m_nDstMode = Edit(c, 16);
  constexpr int kUserRule = 3;
  if (c.p.m_nDstMode == kUserRule) {
    // Only the user rule has typed fields. The entry takes five two-digit values in its own member
    // order, which is not the order of the cells on the screen.
    c.p.m_anDstRules[2] = {Two(c, 41), Two(c, 46), Two(c, 30), Two(c, 57), Two(c, 62)};
  }
  if (c.Linked()) SendRelayClockBack(c);
  c.panel.RenderLabelFormScreen(c.p);
  c.p.m_nPanelSubState = 0;
  c.p.m_nCursorCell = 64;
  c.CopyGlyph();
}

void CommitPassword(FbdKeyContext& c) {
  if (c.Screen() != kCommitEdit) return;
  c.host.SetModified();
  const int typed = TypedPassword(c);
  bool unlocks = false;
  // A stored value below 1 means that no password is set, so the typed one becomes the password.
  // Typing FFFF stores 0 and leaves the program without one.
  if (c.p.m_nPassword < 1) {
    c.p.m_nPassword = typed == kPasswordNone ? 0 : typed;
    c.PasswordPlaceholder();
  } else if (typed != c.p.m_nPassword) {
    // A wrong password changes nothing stored; the glyph goes on showing that one is set.
    c.panel.m_nGlyphUnderCursor = FbdKeyContext::kPasswordSet;
  } else if (c.p.m_bPanelEditing == 0) {
    c.panel.m_nGlyphUnderCursor = FbdKeyContext::kPasswordNone;
    c.p.m_nPassword = 0;  // the current password typed again removes it
  } else {
    // With m_bPanelEditing set, the matching password opens the menu and stays in force. The step
    // is put off until the typed digits are cleared and the sub-state is reset.
    unlocks = true;
  }
  c.p.ClearTypedPassword();
  c.p.m_nPanelSubState = 0;
  if (unlocks) {
    c.p.m_bPanelEditing = 0;
    c.OpenMenu();
  } else {
    c.panel.RenderPasswordScreen(c.p);
  }
}

void CommitLanguage(FbdKeyContext& c) {
  c.host.SetModified();
  // One language per 16-cell row, counted from 1: cursor cell 32 gives 32 / 16 + 1 = 3. The clamp
  // keeps the number within 1 to 10 whatever the cursor.
  c.p.m_nLcdLanguage = std::clamp(c.Cursor() / 16 + 1, 1, 10);
  // Languages 9 and 10 select variants 0 and 1; a lower number leaves the last variant in place.
  // The glyph map is built from the variant, so this must come first.
  if (c.p.m_nLcdLanguage >= 9) c.p.m_nLanguageVariant = c.p.m_nLcdLanguage - 9;
  BuildLcdGlyphMap(c.p.m_anCharGlyph, c.p.m_nLanguageVariant);
  c.panel.RenderLanguageScreen(c.p);
}

void CommitSystemSettings(FbdKeyContext& c) {
  if (c.Screen() != kCommitEdit) return;
  c.host.SetModified();
  CFBDProgram& p = c.p;
  // The typed digits go into the program before the relay write, because FbdPanelDevice takes the
  // new value from the program's members.
  StoreSystemSettingDigits(p, c.panel.m_nSystemPage);
  c.panel.RenderSystemSettingScreen(p);
  p.m_nPanelSubState = 0;
  c.CopyGlyph();
  if (c.Linked()) {
    const int page = c.panel.m_nSystemPage;
    const int cursor = c.Cursor();
    // Page and cursor are captured by value, so the run writes the setting that was confirmed even
    // if the panel has moved on by then.
    c.RunOnRelay([page, cursor](SettingsExchange& x) { return FbdPanelDevice::WriteSystemSetting(x, page, cursor); });
  }
}

void CommitAnalogSettings(FbdKeyContext& c) {
  if (c.Screen() != kCommitEdit) return;
  c.host.SetModified();
  CFBDProgram& p = c.p;
  // The 5/6 flag first, then 7/8, then 3/4.
  const auto& pair = p.m_anAnalogPair;
  // The screen edits two neighbouring channels. With only pair[2] set they are 7 and 8; with no
  // flag set they are 1 and 2.
  const int first = pair[1] != 0 ? 5 : pair[2] != 0 ? 7 : pair[0] != 0 ? 3 : 1;
  // The gain has three digits from gainCell on, and the offset has two after its sign cell. Digits
  // 1, 2, 5 in cells 11 to 13 give a gain of 125; a 0 in the sign cell means a minus.
  const auto store = [&](int channel, int gainCell, int signCell) {
    p.StoreAnalogSetting(channel, 100 * Edit(c, gainCell) + Two(c, gainCell + 1), Edit(c, signCell) == 0,
                         Two(c, signCell + 1));
  };
  store(first, 11, 27);
  // The second channel has the same layout two rows, or 32 cells, further down.
  store(first + 1, 43, 59);
  // Both channels must be stored by now: the run sends the gains and offsets of all channels from
  // the program, not from the screen. The program is captured by reference and has to outlive the
  // run.
  if (c.Linked()) c.RunOnRelay([&p](SettingsExchange& x) { return FbdPanelDevice::WriteAnalogSettings(x, p); });
  p.m_nPanelSubState = 0;
  c.panel.RenderAnalogSettingScreen(p);
  c.CopyGlyph();
}

void CommitRegisterLine(FbdKeyContext& c) {
  // One register per row: cursor cell 16 is register 2.
  const int reg = c.Cursor() / 16 + 1;
  // Cleared first, so that a register without a block does not keep the block of an earlier
  // screen. Should two blocks carry the same number, the later one in the list is taken.
  c.p.m_pPanelBlock = nullptr;
  for (const auto& block : c.p.m_Blocks.m_aItems) {
    if (const auto* dr = dynamic_cast<const CDR*>(block.get()); dr != nullptr && dr->m_nRegister == reg) {
      c.p.m_pPanelBlock = block.get();
    }
  }
  // Only an entry that was really stored marks the program as changed; a refused one does not.
  if (c.panel.CommitDataRegisterLine(c.p) == FbdEntryResult::Stored) c.host.SetModified();
}

void CommitBlockField(FbdKeyContext& c) {
  if (c.panel.CommitBlockParameterField(c.p) == FbdEntryResult::Stored) c.host.SetModified();
}

// --- the HMI page on the main screen ---------------------------------------------------------

void CommitPasswordEntry(FbdKeyContext& c) {
  if (TypedPassword(c) == c.p.m_nPassword) {
    c.p.ClosePasswordPrompt();
    c.OpenMenu();
    return;
  }
  c.p.m_nPanelSubState = -1;
  c.panel.RenderPasswordScreen(c.p);
  c.CopyGlyph();
}

// Takes the OK without effect. Without such a row OkInsideItem would go on to the device items.
void NoCommit(FbdKeyContext&) {}

// One row of the OK table: the menu item, the condition under which the row applies, and the
// action.
struct ItemCommit {
  int item;
  bool (*when)(const FbdKeyContext&);
  void (*act)(FbdKeyContext&);
};

bool StoppedAny(const FbdKeyContext& c) { return !c.Running(); }
bool OnFieldScreen(const FbdKeyContext& c) { return c.Screen() == 2; }
bool OnRegisterLine(const FbdKeyContext& c) { return c.Screen() == 1; }
bool RunningClockPage(const FbdKeyContext& c) { return c.Running() && FbdContextOnClockPage(c); }
bool Always(const FbdKeyContext&) { return true; }

// The first row whose item and condition both fit wins, so the Always row of an item has to stand
// last. Item 7, for example, is the password while running, the program read when
// FbdContextStoppedOlder holds, and the card copy otherwise.
const std::array kItemCommits{
    ItemCommit{1, &Always, &OkOnLinkScreen},
    ItemCommit{2, &OnFieldScreen, &CommitBlockField},
    ItemCommit{2, &Always, &NoCommit},
    ItemCommit{3, &Always, &ConfirmRunStop},
    ItemCommit{4, &OnRegisterLine, &CommitRegisterLine},
    ItemCommit{4, &Always, &NoCommit},
    ItemCommit{5, &FbdContextRunning, &CommitCardCopy},
    ItemCommit{5, &Always, &CommitClearProgram},
    ItemCommit{6, &RunningClockPage, &CommitClock},
    ItemCommit{6, &FbdContextRunning, &CommitDaylightSaving},
    ItemCommit{6, &Always, &CommitCardCopy},
    ItemCommit{7, &FbdContextRunning, &CommitPassword},
    ItemCommit{7, &FbdContextStoppedOlder, &ReadProgramFromMenu},
    ItemCommit{7, &Always, &CommitCardCopy},
    ItemCommit{8, &StoppedAny, &CommitSystemSettings},
    ItemCommit{8, &Always, &CommitLanguage},
    ItemCommit{9, &FbdContextRunning, &StartFbdOutputRecord},
    ItemCommit{9, &FbdContextOnClockPage, &CommitClock},
    ItemCommit{9, &Always, &CommitDaylightSaving},
    ItemCommit{10, &Always, &CommitAnalogSettings},
    ItemCommit{11, &Always, &CommitPassword},
    ItemCommit{12, &Always, &CommitLanguage},
    ItemCommit{13, &Always, &CommitInitialChoice},
};

}  // namespace

void OkOnMainScreen(FbdKeyContext& c) {
  // An open field edit on the HMI page takes the OK before a password prompt can.
  if (c.p.m_bHmiFieldEdit != 0) {
    c.keys.CommitHmiPageField(c.p);
    c.host.SetModified();
    return;
  }
  if (c.p.m_nPasswordEntry != 0 && c.Screen() == kCommitEdit) CommitPasswordEntry(c);
}

void OkInsideItem(FbdKeyContext& c) {
  for (const ItemCommit& row : kItemCommits) {
    if (row.item == c.p.m_nMenuItem && row.when(c)) return row.act(c);
  }
  if (InFbdDeviceItem(c)) OkInFbdDeviceItem(c);
}

void CommitClockQuickSet(FbdKeyContext& c) {
  // The year as the clock page edits it (cells 20 and 21); 13 and 14 hold the version.
  FillModuleClock(c, Two(c, 20));
  WriteClock(c);
}

// --- FbdPanelKeys ---------------------------------------------------------------------------

void FbdPanelKeys::OpenFbdLinkItem(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  program.m_nPanelSubState = 0;
  // The block returned may be the panel's own edit block, which the comparison by address finds
  // out. Once it has been put into the diagram it is looked up again by name, so that the panel
  // points at the diagram's block.
  CItemBase* q01 = program.FindOrCreateBlock(5, "Q01");
  if (q01 != nullptr && q01 == program.m_pPanelEditBlock.get()) {
    program.AddOrReplaceBlock(q01, 0);  // the diagram's own Q01 from now on
    q01 = program.BlockNamed("Q01");
  }
  program.m_pPanelBlock = q01;
  m_panel.m_blockPath.clear();  // a new walk starts at the output
  if (q01 == nullptr) return c.BackToLine(0);
  m_panel.RenderBlockLinkScreen(program, *q01);
  program.m_nCursorCell = FbdKeySteps::kOutputNameCell;
  c.CopyGlyph();
}

void FbdPanelKeys::OpenParameterList(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  m_nParamIndex = 0;
  m_ParamBlocks.clear();
  std::vector<std::pair<int, std::string>> listed;
  for (const auto& block : program.m_Blocks.m_aItems) {
    if (!IsFbdParameterType(block->m_nType)) continue;
    // Timers, clocks, analog compares and counters in these particular modes are left out of the
    // list, although their types have parameters.
    if (const auto* t = dynamic_cast<const CTimer*>(block.get()); t != nullptr && t->m_nMode == 7) continue;
    if (const auto* r = dynamic_cast<const CRTC*>(block.get()); r != nullptr && r->m_nMode == 4) continue;
    if (const auto* g = dynamic_cast<const CAnalogCompare*>(block.get()); g != nullptr && g->m_nMode == 5) continue;
    if (const auto* n = dynamic_cast<const CCounter*>(block.get()); n != nullptr && n->m_nMode == 8) continue;
    int number = 0;
    const std::string& name = block->m_strName;
    // The number follows the one-letter prefix: "T12" gives 12. A name without digits there keeps
    // 0 and sorts to the front.
    if (name.size() > 1) (void)std::from_chars(name.data() + 1, name.data() + name.size(), number);
    listed.emplace_back(number, name);
  }
  // Stable, so blocks with the same number, such as T01 and C01, keep their order in the program.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : listed) m_ParamBlocks.push_back(std::move(entry.second));
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 2;
  m_bParamFromLink = 0;
  // The list holds names rather than pointers, so the block is looked up here. An empty list gives
  // a null block, and the screen is still drawn.
  program.m_pPanelBlock = m_ParamBlocks.empty() ? nullptr : program.BlockNamed(m_ParamBlocks.front());
  m_panel.RenderBlockParameterScreen(program, program.m_pPanelBlock, -1, -1);
  program.m_nCursorCell = 0;
  c.CopyGlyph();
}

void FbdPanelKeys::RenderRunStopScreen(CFBDProgram& program) {
  LcdBuffer& lcd = m_panel.m_lcdCells;
  lcd.ClearLines(0, 13);
  const int language = program.m_nLcdLanguage;
  const bool running = program.m_bShowRunValues != 0;
  WriteLcdLabel(lcd, running ? LcdLabel::RunStopRunning : LcdLabel::RunStopStopped, language, 0);
  // The question's own item says which mode it asks for, after RUN or STOP.
  constexpr int kRunStopItem = 3;
  if (program.m_nMenuItem == kRunStopItem) WriteLcdLabel(lcd, LcdLabel::RunStopSuffix, language, running ? 5 : 4);
  WriteYesNoLabels(lcd, language);
}

void FbdPanelKeys::RenderInitialScreen(CFBDProgram& program) {
  FbdKeyContext c{*this, m_panel, m_host, program};
  LcdBuffer& lcd = m_panel.m_lcdCells;
  const int language = program.m_nLcdLanguage;
  lcd.ClearLines(0, 4);
  WriteLcdLabel(lcd, LcdLabel::Initial, language, 1);
  // The first choice (stored as 1) is the diagram word, the second the program type's.
  WriteLcdLabel(lcd, LcdLabel::Ladder, language, kYesCell + 1);
  WriteLcdLabel(lcd, LcdLabel::FbdProgram, language, kCommitNoCell + 1);
  program.m_nCursorCell = m_bInitialFirst != 0 ? kYesCell : kCommitNoCell;
  // The check mark stands 13 cells right of the chosen line's start: cell 45 for the first choice,
  // 61 for the second.
  lcd.Set(program.m_nCursorCell + 13, kCheck);
  c.Marker();
}

int FbdPanelKeys::LimitDayOfMonth(int year, int month, int day, int mode) noexcept {
  const int last = ClockCalendar::DaysInMonth(year, month);
  // Mode 1 clamps and is used on commit; other modes wrap as stepping needs it. For a month of 30
  // days, day 31 becomes 30 in mode 1 and 1 otherwise, while day 0 becomes 1 or 30.
  if (mode == 1) return std::clamp(day, 1, last);
  if (day > last) return 1;
  if (day < 1) return last;
  return day;
}

int FbdPanelKeys::SkipCursorToDigit(const FbdPanel& panel, int cursor, int lastRightward) noexcept {
  constexpr int kNameCell = 13;
  // Column 13 of the first row in each block of 64 cells is exempt, so the cursor may rest there
  // on any glyph.
  if (cursor % 64 == kNameCell) return cursor;
  const auto skippable = [&panel](int cell) {
    const int g = panel.m_lcdCells.Get(cell);
    return g == PanelGlyph::kBlank || g == PanelGlyph::kDot || g >= PanelGlyph::kColon;
  };
  // Within the cursor's row only: a row of blanks leaves the cursor where it was.
  const int rowStart = cursor - cursor % 16;
  int at = cursor;
  // Columns up to lastRightward search to the right, later ones to the left. With a limit of 10
  // and blanks in columns 10 and 11 the search swings between the two, so the 16 steps are what
  // ends it.
  for (int step = 0; step < 16 && skippable(at); ++step) {
    const int next = at % 16 <= lastRightward ? at + 1 : at - 1;
    if (next < rowStart || next >= rowStart + 16) break;
    at = next;
  }
  // If the search ends on a cell that is still skippable, the starting cell is returned.
  return skippable(at) ? cursor : at;
}

void ReadProgramFromMenu(FbdKeyContext& c) {
  if (c.Linked()) c.host.Read();
  else c.host.ShowMessage(kNotLinkedText);
  c.BackToLine(c.p.m_nMenuItem - 1);
}

}  // namespace qm
