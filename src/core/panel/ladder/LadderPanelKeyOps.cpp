/*
 * Carries out the steps the keypad's keys have in common: it keeps the cursor's cell and glyph in
 * line with the LCD cells, draws screens from the program's state and runs the menu items that act
 * on the program or the relay. Menu item, sub-state, cursor cell and edit digits live in the
 * program, the drawn cells and scroll lines in the panel, so state is set before a render that
 * reads it. Confirm screens open on "no"; the run/stop and clear steps act only with the cursor on
 * "yes" and then return to the list. Card and network items go through a screens object built for
 * one step.
 */
#include "LadderPanelKeyOps.h"

#include "LadderPanel.h"
#include "PanelLadderEdits.h"

#include <core/model/AnalogSetting.h>
#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelDeviceScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>

#include <algorithm>

namespace qm::PanelKeyOps {

namespace {

constexpr int kYesCell = 32;
constexpr int kNoCell = 48;
constexpr int kTextNotLinked = 62631;
constexpr int kFirstMaskedDigit = 289;

PanelDeviceActions& Actions(PanelKeyContext& c) {
  static NoRelayActions none;
  PanelDeviceActions* actions = c.panel.DeviceActions();
  return actions != nullptr ? *actions : none;
}

/// The card and network items share the device screens of the display.
template <class Step>
void WithDeviceScreens(PanelKeyContext& c, Step step) {
  // The screens object lives for one step only. It works on the panel's own cells and scroll
  // lines, and the callback lets a step rebuild the main menu.
  const PanelScreenRefs screen{c.panel.m_lcdCells, c.panel.m_nCursorGlyph, c.panel.m_nPageTopLine, c.panel.m_nMenuTopLine};
  PanelDeviceScreens screens(screen, c.program, Actions(c), [&c] { c.panel.BuildMainMenuScreen(c.program); });
  // Set before the step runs, so that a question drawn by it has its choices written in the LCD
  // language.
  screens.SetYesNoWriter([](LcdBuffer& lcd, int language) {
    WriteYesNoLabels(lcd, language);
    WriteYesNoLabels2(lcd, language);
  });
  step(screens);
}

// Starting on "no" means that a second OK pressed by mistake changes nothing.
void OpenQuestion(PanelKeyContext& c) {
  c.program.m_nCursorCell = kNoCell;
  c.panel.m_nCursorGlyph = PanelGlyph::kPointer;
}

/// The device items end on the main menu with the pointer on the item's line.
void ReturnToItemLine(PanelKeyContext& c) { BackToList(c, std::max(c.program.m_nMenuItem - 1, 0)); }

}  // namespace

LcdBuffer& Lcd(PanelKeyContext& c) noexcept { return c.panel.m_lcdCells; }

bool Running(const PanelKeyContext& c) noexcept {
  return c.program.m_bSimulating != 0 || c.program.m_bMonitoring.load() != 0;
}

bool OnClockShortcut(const PanelKeyContext& c) noexcept { return c.keypad.m_bClockShortcut != 0; }

// Call this before the cursor cell moves or the screen is redrawn: the kept glyph belongs to the
// present cell and would land in the wrong one afterwards.
void PutBackCursorGlyph(PanelKeyContext& c) { Lcd(c).Set(c.program.m_nCursorCell, c.panel.m_nCursorGlyph); }

// The counterpart of PutBackCursorGlyph, called once the new screen is drawn and the cursor cell
// is set.
void KeepCursorGlyph(PanelKeyContext& c) { c.panel.m_nCursorGlyph = Lcd(c).Get(c.program.m_nCursorCell); }

void RecordEdited(PanelKeyContext& c) {
  // With a ladder editor present its own undo takes the snapshot; otherwise the program takes it.
  // Call this after the change is complete, as OnClearProgramOk does.
  if (PanelLadderEdits* edits = c.host.LadderEdits()) {
    edits->PushUndo(c.program);
  } else {
    c.program.PushUndoSnapshot();
  }
  c.host.SetModified();
}

// The recount stands before the purge because the purge goes by which blocks are unused.
void EndProgramEdit(PanelKeyContext& c) {
  RecordEdited(c);
  c.program.RecountUsage();
  c.program.PurgeHmiFieldsOfUnusedBlocks();
}

void OpenMainMenu(PanelKeyContext& c) { c.panel.ShowMainMenu(c.program); }

void BackToList(PanelKeyContext& c, int line) {
  // Item 0 sends the next OK to the list. Callers that derive the line from the item, like
  // ReturnToItemLine, have to do so before this.
  c.program.m_nMenuItem = 0;
  c.program.m_nCursorCell = 16 * line;
  int& top = c.panel.m_nMenuTopLine;
  if (line < top) top = line;
  if (line > top + 3) top = line - 3;
  c.panel.BuildMainMenuScreen(c.program);
  c.panel.m_nCursorGlyph = PanelGlyph::kPointer;
}

void RenderMainScreen(PanelKeyContext& c) { c.panel.RenderLcdMainScreen(c.program); }

void RenderPasswordScreen(PanelKeyContext& c) {
  const CLADProgram& p = c.program;
  // The qm:: prefix is needed: without it the name would find this namespace's own function of the
  // same name, which hides the outer one.
  qm::RenderPasswordScreen(Lcd(c), p.m_nLcdLanguage, p.m_nPassword, p.m_nPanelSubState, p.m_anPanelDigits);
}

int PasswordDigitGlyph(const PanelKeyContext& c) noexcept {
  return c.program.m_nPassword >= 1 ? kFirstMaskedDigit : PanelGlyph::kDigit0;
}

void RenderLabelFormScreen(PanelKeyContext& c) {
  const CLADProgram& p = c.program;
  DstScreenSource s;
  s.subState = p.m_nPanelSubState;
  s.mode = p.m_nDstMode;
  s.rules = p.m_anDstRules;
  s.editDigits = p.m_anPanelDigits;
  qm::RenderLabelFormScreen(Lcd(c), s);
}

void RenderAnalogSettingScreen(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  AnalogSettingSource s;
  s.language = p.m_nLcdLanguage;
  s.subState = p.m_nPanelSubState;
  // The page flags choose the first input shown: 7, 5 or 3, and 1 when no flag is set.
  s.firstInput = c.keypad.m_bAnalogPage78 != 0 ? 7 : c.keypad.m_bAnalogPage56 != 0 ? 5
                                                   : c.keypad.m_bAnalogPage34 != 0 ? 3 : 1;
  for (std::size_t k = 0; k < s.channels.size(); ++k) {
    // Records count from 1 and the channel array from 0.
    s.channels[k] = ReadAnalogSetting(p.m_analogParams.Record(static_cast<int>(k) + 1));
  }
  s.editDigits = p.m_anPanelDigits;
  qm::RenderAnalogSettingScreen(Lcd(c), s);
}

void RenderLanguageScreen(PanelKeyContext& c) {
  qm::RenderLanguageScreen(Lcd(c));
  WriteLanguageMarks(Lcd(c), c.program.m_nLcdLanguage, c.program.m_nLanguageVariant);
}

int BlockPageBase(const PanelKeyContext& c) noexcept {
  return c.panel.m_bBlockScreenOpen != 0 ? 0 : 16 * c.panel.m_nMenuTopLine;
}

void RedrawBlockScreen(PanelKeyContext& c) {
  if (c.program.m_bTwoPageBlock == 0) {
    // The redraw may move the cursor, so the user's cell is kept and put back.
    const int cursor = c.program.m_nCursorCell;
    c.panel.RedrawBlockScreen(c.program);
    c.program.m_nCursorCell = cursor;
    return;
  }
  // The renderer turns the page: the flipped marker keeps the page shown.
  const int base = BlockPageBase(c);
  // Cell 63 of the page carries the page marker, 296 or 297. Swapping it beforehand cancels the
  // renderer's own page turn.
  const int marker = Lcd(c).Get(base + 63);
  Lcd(c).Set(base + 63, marker == 296 ? 297 : 296);
  // The kind letter is read from the screen, since the number passed to the renderer depends on
  // it: 24 for R, 22 otherwise.
  const bool ramp = GlyphToChar(Lcd(c).Get(base + 45)) == 'R';
  c.panel.RenderLcdLiveBlockValues(c.program, ramp ? 24 : 22);
}

void WriteYesNoLabels(LcdBuffer& lcd, int language) { WriteLcdLabel(lcd, LcdLabel::Yes, language, kYesCell + 1); }

void WriteYesNoLabels2(LcdBuffer& lcd, int language) { WriteLcdLabel(lcd, LcdLabel::No, language, kNoCell + 1); }

// --- run/stop, clear, write, read ---------------------------------------------------------

void ShowRunStopConfirm(PanelKeyContext& c) {
  LcdBuffer& lcd = Lcd(c);
  const int language = c.program.m_nLcdLanguage;
  lcd.ClearLines(0, 9);
  WriteLcdLabel(lcd, c.program.m_nPanelRunState != 0 ? LcdLabel::RunStopRunning : LcdLabel::RunStopStopped, language, 0);
  WriteYesNoLabels(lcd, language);
  WriteYesNoLabels2(lcd, language);
  OpenQuestion(c);
}

// "Yes" switches to the opposite state: a running program is stopped, a stopped one is run. On any
// other cell nothing is sent, and both ways end on the list.
bool OnRunStopOk(PanelKeyContext& c) {
  if (c.program.m_nCursorCell == kYesCell) {
    if (c.program.m_nPanelRunState != 0) {
      Actions(c).OnStop();
    } else {
      Actions(c).OnRun();
    }
  }
  // Back on the menu's line 2, not the run/stop line.
  BackToList(c, 2);
  return true;
}

void ShowClearProgramConfirm(PanelKeyContext& c) {
  LcdBuffer& lcd = Lcd(c);
  const int language = c.program.m_nLcdLanguage;
  lcd.ClearLines(0, 12);
  WriteLcdLabel(lcd, LcdLabel::ClearProgram, language, 0);
  WriteYesNoLabels(lcd, language);
  WriteYesNoLabels2(lcd, language);
  OpenQuestion(c);
}

// On "yes" clears grid, links, comments, block parameters and password as one change. The return
// to the list, the recount and the purge run after "no" as well.
bool OnClearProgramOk(PanelKeyContext& c) {
  CLADProgram& p = c.program;
  if (p.m_nCursorCell == kYesCell) {
    p.m_grid.fill(' ');
    p.m_linkArea.fill(0);
    // The contact cells' connector bytes of every 3-contact row hold 0, not a blank.
    constexpr std::size_t kRowBytes = 16;
    // Each row takes 16 bytes; the first gets zeros at 3, 7 and 11, the second at 19, 23 and 27.
    // The size check keeps a partial last row untouched.
    for (std::size_t row = 0; row + kRowBytes <= p.m_grid.size() && row < 600 * kRowBytes; row += kRowBytes) {
      p.m_grid[row + 3] = p.m_grid[row + 7] = p.m_grid[row + 11] = 0;
    }
    p.m_rowKind.fill(0);
    p.m_commentText.Clear();
    c.host.ClearEditorBuffers();
    p.ResetBlockParameters();
    p.m_nPassword = 0;
    // Reset before FitContactLayout, which lays the rows out for the 3-contact form.
    p.m_bFiveContact = 0;
    // Every line of the 3-contact layout gets its row, and no comment row is left.
    p.FitContactLayout();
    // One snapshot for the whole clear: the editor's Undo brings the program back.
    RecordEdited(c);
    // The relay is cleared only over a live link; offline the clear stays in the program.
    if (p.m_bLinked.load() != 0) Actions(c).ClearRelayProgram();
  }
  ReturnToItemLine(c);
  c.host.RecountUsedElements();
  p.PurgeHmiFieldsOfUnusedBlocks();
  return true;
}

bool OnWriteItemOk(PanelKeyContext& c) {
  if (c.program.m_bLinked.load() != 0) {
    Actions(c).OnWrite();
  } else {
    c.host.ShowMessage(kTextNotLinked);
  }
  ReturnToItemLine(c);
  return true;
}

bool OnReadItemOk(PanelKeyContext& c) {
  if (c.program.m_bLinked.load() != 0) {
    Actions(c).OnRead();
  } else {
    c.host.ShowMessage(kTextNotLinked);
  }
  ReturnToItemLine(c);
  return true;
}

// --- card and network items -----------------------------------------------------------------

void AskDeviceQuestion(PanelKeyContext& c, DeviceScreenStep question) {
  // The step draws first; OpenQuestion then sets the cursor, so the question opens on "no"
  // wherever the step left it.
  WithDeviceScreens(c, [question](PanelDeviceScreens& s) { (s.*question)(); });
  OpenQuestion(c);
}

// Leaves cursor and glyph as the step sets them. The constant true lets handlers return the call
// directly.
bool ConfirmDeviceItem(PanelKeyContext& c, DeviceScreenStep confirm) {
  WithDeviceScreens(c, [confirm](PanelDeviceScreens& s) { (s.*confirm)(); });
  return true;
}

}  // namespace qm::PanelKeyOps
