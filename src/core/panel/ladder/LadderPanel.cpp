#include "LadderPanel.h"

#include "LcdBlockScreen.h"
#include "LcdDataRegisterScreen.h"
#include "LcdLadderScreen.h"
#include "LcdLiveBlockValues.h"
#include "LcdParameterScreen.h"
#include "PanelTimers.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/model/MenuGlyphs.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdMainMenu.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdSettingScreens.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/Clock.h>
#include <core/platform/LcdFontFile.h>
#include <core/sim/SimRecord.h>

namespace qm {

namespace {

/// Data register 208 + n holds analog output n's kind.
constexpr std::size_t kAqKindRecord = 207;

bool Running(const CLADProgram& p) noexcept { return PanelRunning(p); }

}  // namespace

void LadderPanel::SetScreenSize(int screenWidth, int screenHeight) noexcept {
  m_nScreenWidth = screenWidth;
  const Size canvas = PanelCanvasSize(screenWidth, screenHeight);
  m_nPanelWidth = canvas.width;
  m_nPanelHeight = canvas.height;
}

void LadderPanel::LayoutSimulatorPanel(const CLADProgram& program) {
  m_geometry = qm::LayoutSimulatorPanel(PanelLayoutOf(program, {m_nPanelWidth, m_nPanelHeight}, m_nScreenWidth));
}

MainScreenSource LadderPanel::MainScreen(const CLADProgram& p) const {
  MainScreenSource s = PanelMainScreenOf(p);
  s.temperatures = p.m_afAtValues;
  s.analogOutputs = p.m_runState.afAq;
  for (std::size_t n = 0; n < 4; ++n) {
    s.aqKinds[n] = p.m_dataRegisterValues[kAqKindRecord + n][0];
    const Param3 bytes = RecParam(p.m_aqParams.Record(static_cast<int>(n) + 1), 2);
    s.aqConstant[n] = bytes[0] == 0;
    if (m_paramText) s.aqParamTexts[n] = m_paramText(ParamBytes(bytes));
  }
  s.now = ShownClock(p);
  return s;
}

LocalDateTime LadderPanel::ShownClock(const CLADProgram& p) const {
  return p.m_bLinked.load() == 0 ? m_clock.LocalNow() : ModuleClockNow();
}

void LadderPanel::RenderLcdMainScreen(CLADProgram& program) {
  program.m_nPanelLevel = 1;
  m_bBlockScreenOpen = 0;
  const MainScreenResult result = qm::RenderLcdMainScreen(m_lcdCells, MainScreen(program));
  program.m_nCursorCell = result.cursorCell;
  if (result.hmiPage) RenderLcdHmiScreen(program, program.m_nHmiPage);
}

void LadderPanel::WriteWeekdayGlyphs(const CLADProgram& program, int weekday, int cellA, int cellB) {
  qm::WriteWeekdayGlyphs(m_lcdCells, program.m_nLcdLanguage, weekday, cellA, cellB);
}

void LadderPanel::BuildMainMenuScreen(const CLADProgram& program) {
  qm::BuildMainMenuScreen(m_lcdCells, program.IsQM3Family(), program.m_nPanelRunState != 0, program.m_nLcdLanguage);
}

void LadderPanel::ShowMainMenu(CLADProgram& program) {
  // Whatever password was being typed (the prompt, or the run menu's password
  // line left by a run-mode switch) goes with the screen it was typed on.
  program.ClosePasswordPrompt();
  program.m_nPanelLevel = 2;
  program.m_nMenuItem = 0;
  program.m_nPanelSubState = 0;
  program.m_nCursorCell = 0;
  // The menu shows no block: no page of one is kept for the next screen.
  program.m_bTwoPageBlock = 0;
  m_nMenuTopLine = 0;
  m_nCursorGlyph = PanelGlyph::kPointer;
  m_bBlockScreenOpen = 0;
  BuildMainMenuScreen(program);
}

void LadderPanel::RenderRtcScreen(const CLADProgram& program) {
  qm::RenderRtcScreen(m_lcdCells, PanelRtcScreenOf(program, RtcScreenLayout::Ladder, m_clock.LocalNow()));
}

void LadderPanel::RenderSystemSettingScreen(const CLADProgram& p) {
  qm::RenderSystemSettingScreen(m_lcdCells, PanelSystemSettingsOf(p, m_nSettingPage));
}

bool LadderPanel::ShowsClockPage(const CLADProgram& program) const {
  const std::span<const int> caption = LcdLabelTable::BuiltIn().Glyphs(LcdLabel::RtcDateCaption, program.m_nLcdLanguage);
  return MapPanelScreen(StateView(program)).screen == PanelScreen::ClockScreen && !caption.empty() &&
         m_lcdCells.Get(0) == caption[0];
}

void LadderPanel::PrepareFrame(CLADProgram& program) {
  // The order of a paint: the block screens and the main screen before the
  // switches and lamps, then the LCD's own screens before its cells.
  const bool running = Running(program);
  if (running) RefreshBlockScreens(program);
  bool mainDone = false;
  if (running && program.m_nPanelLevel == 1 && program.m_nStatusPage >= 0 && program.m_nStatusPage <= 8) {
    RefreshMainScreen(program);
    mainDone = true;
  }
  if (program.m_nPanelLevel == 1 && program.m_bPanelEditing == 0) {
    if (!mainDone) RefreshMainScreen(program);
    // The time's colon blinks on status page 0, also reached in the HMI pages' cycle.
    constexpr int kColonCell = 60;
    if (program.m_nStatusPage == 0 && program.m_nPasswordEntry == 0 && program.m_bHmiEditMode == 0 &&
        !MainScreenShowsHmiPage(program.m_nHmiCount, program.m_nHmiPage)) {
      m_lcdCells.Set(kColonCell, m_bBlinkOn != 0 ? PanelGlyph::kColon : PanelGlyph::kBlank);
    }
  }
  if (program.m_nPanelLevel == 2 && program.m_nMenuItem == 5) RenderDrLiveValues(program);
  RefreshClockScreen(program);
}

void LadderPanel::RefreshClockScreen(const CLADProgram& program) {
  if (!ShowsClockPage(program)) return;
  // The time's colon: fixed while the time is edited, else blinking with the cursor.
  constexpr int kClockColonCell = 41;
  if (program.m_nPanelSubState == kPanelEditSubState) {
    m_lcdCells.Set(kClockColonCell, PanelGlyph::kColon);
    return;
  }
  RenderRtcScreen(program);
  TakeCursorGlyph(program);
  m_lcdCells.Set(kClockColonCell, m_bBlinkOn != 0 ? PanelGlyph::kColon : PanelGlyph::kBlank);
}

void LadderPanel::RefreshMainScreen(CLADProgram& program) {
  // The password prompt and an HMI page drawn over the main screen stay; a
  // page that shows live values follows them unless one is being edited.
  if (program.m_nPasswordEntry != 0) return;
  if (MainScreenShowsHmiPage(program.m_nHmiCount, program.m_nHmiPage)) {
    if (program.m_nHmiPage >= 1 && Running(program) && program.m_bHmiFieldEdit == 0) {
      RenderLcdHmiScreen(program, program.m_nHmiPage);
    }
    return;
  }
  // A status page, also one the keys stepped to from an HMI page.
  if (program.m_bHmiEditMode != 0) return;
  RenderLcdMainScreen(program);
}

void LadderPanel::RefreshBlockScreens(CLADProgram& program) {
  if (program.m_nPanelLevel != 2) return;
  const int item = program.m_nMenuItem;
  const bool funBlock = item == 2;
  // Browsing and FUN.BLOCK's kind choice follow the run; the reset question
  // and a value edit keep what the keys drew until they are answered.
  const int sub = program.m_nPanelSubState;
  const bool browsing = sub == 3 || (funBlock && sub == 5);
  if (item == 3 && sub == 3) {
    RefreshParameterScreen(program);
    return;
  }
  if ((!funBlock && item != 1) || !browsing) return;
  constexpr int kKindCell = 45;
  if (funBlock && program.m_nCursorCell == kKindCell) m_lcdCells.Set(kKindCell, m_nCursorGlyph);
  PutBackCursorGlyph(program);
  if (program.m_bTwoPageBlock != 0) {
    RefreshTwoPageBlock(program);
  } else {
    // The cursor stays on the field the keys moved it to, whichever road
    // opened the screen: the next key steps on from there.
    const int cursor = program.m_nCursorCell;
    if (RedrawBlockScreen(program)) program.m_nCursorCell = cursor;
  }
  TakeCursorGlyph(program);
}

void LadderPanel::RefreshParameterScreen(CLADProgram& program) {
  // The PARAMETER screen shows running values as FUN.BLOCK does; the cursor
  // stays where the keys put it.
  if (m_bConfirmedFieldHeld != 0 && program.m_nRunValuesRenewed == m_nConfirmedAtRenewal) return;
  m_bConfirmedFieldHeld = 0;
  PutBackCursorGlyph(program);
  const int cursor = program.m_nCursorCell;
  if (RedrawParameterScreen(program)) program.m_nCursorCell = cursor;
  TakeCursorGlyph(program);
}

void LadderPanel::HoldConfirmedField(const CLADProgram& program) noexcept {
  m_bConfirmedFieldHeld = 1;
  m_nConfirmedAtRenewal = program.m_nRunValuesRenewed;
}

void LadderPanel::RenderBlockParameterScreen(CLADProgram& program, char first, char second, int number) {
  qm::RenderBlockParameterScreen(m_lcdCells, program, BlockScreenBase(), ShownClock(program), first, second, number);
  TakeCursorGlyph(program);
}

bool LadderPanel::RedrawBlockScreen(CLADProgram& program) {
  const int base = BlockScreenBase();
  char first = GlyphToChar(m_lcdCells.Get(base + 44));
  char second = GlyphToChar(m_lcdCells.Get(base + 45));
  int number = ReadHexNumber(m_lcdCells, base + 46);
  if (first == ' ' && second == ' ') {
    // The data register screen has its name on row 2.
    first = 'D';
    second = 'R';
    number = ReadHexNumber(m_lcdCells, base + 34);
  }
  const BlockKindInfo kind = BlockKindOf(DispatchBlockKind(first, second));
  if (number < 1 || number > kind.records) return false;
  RenderBlockParameterScreen(program, first, second, number);
  return true;
}

void LadderPanel::PutBackCursorGlyph(const CLADProgram& program) { m_lcdCells.Set(program.m_nCursorCell, m_nCursorGlyph); }

void LadderPanel::TakeCursorGlyph(const CLADProgram& program) { m_nCursorGlyph = m_lcdCells.Get(program.m_nCursorCell); }

// --- LCD ladder ------------------------------------------------------------------------

bool LadderPanel::ShowsLcdLadder(const CLADProgram& program) noexcept {
  return program.m_nPanelMode != 0 && program.m_nPanelLevel == 2 && program.m_nMenuItem == 1;
}

void LadderPanel::RenderLcdLadderProgram(CLADProgram& program) {
  if (program.m_bFiveContact == 0) {
    WriteLcdLadderLines(m_lcdCells, program);
    return;
  }
  WriteLcdLadderRefusal(m_lcdCells);
  program.m_nPanelSubState = 0;
  program.m_nCursorCell = 0;
  TakeCursorGlyph(program);
}

void LadderPanel::OpenLcdLadderScreen(CLADProgram& program, int mode) {
  if (mode != 2) {
    // The cursor goes to the first line (after a Read too): the window and
    // the notice's line number go with it.
    m_nMenuTopLine = 0;
    m_nLadderNoticeLine = 0;
  }
  if (program.m_bFiveContact != 0) {
    WriteFiveContactRefusal(m_lcdCells);
  } else {
    RenderLcdLadderProgram(program);
    if (mode == 2) return;
    if (mode == 0) {
      m_lcdCells.Save();
      StartPanelTimer(PanelTimer::kLineNotice);
      ShowLineNumberNotice(program);
    }
  }
  program.m_nPanelSubState = 0;
  program.m_nCursorCell = 0;
  TakeCursorGlyph(program);
}

void LadderPanel::ShowLineNumberNotice(const CLADProgram& program) {
  WriteLineNumberNotice(m_lcdCells, LcdBuffer::kLineCells * m_nMenuTopLine + 48, m_nLadderNoticeLine,
                        program.m_nPanelRunState != 0);
}

void LadderPanel::UpdateLcdLadderStatus(const CLADProgram& program) { qm::UpdateLcdLadderStatus(m_lcdCells, program); }

void LadderPanel::RenderRunParameterScreen(CLADProgram& program, char prefix, char letter, int number) {
  qm::RenderRunParameterScreen(m_lcdCells, program, ShownClock(program), prefix, letter, number);
}

bool LadderPanel::RedrawParameterScreen(CLADProgram& program) {
  const int number = ReadHexNumber(m_lcdCells, 14);
  const char letter = GlyphToChar(m_lcdCells.Get(13));
  if (number < 0 || letter == ' ') return false;
  // The renderer turns the page: the marker of the other page keeps this one.
  constexpr int kMarkerCell = 63;
  const int marker = m_lcdCells.Get(kMarkerCell);
  if (marker == 296 || marker == 297) m_lcdCells.Set(kMarkerCell, marker == 296 ? 297 : 296);
  RenderRunParameterScreen(program, GlyphToChar(m_lcdCells.Get(12)), letter, number);
  return true;
}

void LadderPanel::RenderLcdLiveBlockValues(CLADProgram& program, int elementType) {
  qm::RenderLcdLiveBlockValues(m_lcdCells, program, BlockScreenBase(), elementType);
}

bool LadderPanel::RefreshTwoPageBlock(CLADProgram& program) {
  if (program.m_bTwoPageBlock == 0) return false;
  const char kind = GlyphToChar(m_lcdCells.Get(BlockScreenBase() + 45));
  if (kind != 'I' && kind != 'R') return false;
  // The page is drawn again in place: the cursor stays on the field the keys
  // moved it to (the renderer puts it on line 3 only when a page is turned).
  PutBackCursorGlyph(program);
  const int cursor = program.m_nCursorCell;
  RefreshLcdLiveBlockValues(m_lcdCells, program, BlockScreenBase(), kind == 'I' ? kPidElementType : kRampElementType);
  program.m_nCursorCell = cursor;
  TakeCursorGlyph(program);
  return true;
}

void LadderPanel::RenderDataRegisterScreen(const CLADProgram& program) { qm::RenderDataRegisterScreen(m_lcdCells, program); }

void LadderPanel::RenderDrLiveValues(const CLADProgram& program) {
  qm::RenderDrLiveValues(m_lcdCells, program, m_nDrTopLine);
  // A cursor on a running value blinks that value's digit, not the one it had.
  if (program.m_nPanelSubState != kRegisterValueEdit) TakeCursorGlyph(program);
}

PanelStateView LadderPanel::StateView(const CLADProgram& p) const noexcept {
  PanelStateView s;
  s.level = p.m_nPanelLevel;
  s.menuItem = p.m_nMenuItem;
  s.subState = p.m_nPanelSubState;
  s.passwordEntry = p.m_nPasswordEntry != 0;
  s.panelEditing = p.m_bPanelEditing != 0;
  s.timedMessage = p.m_nTimedPanelFlag != 0;
  s.hmiCount = p.m_nHmiCount;
  s.hmiPage = p.m_nHmiPage;
  s.hmiFieldSelected = p.m_bHmiFieldSelected != 0;
  s.hmiFieldEdit = p.m_bHmiFieldEdit != 0;
  s.panelRun = p.m_nPanelRunState != 0;
  s.currentGeneration = p.IsQM3Family();
  s.simulateOrMonitor = Running(p);
  s.blinkOn = m_bBlinkOn != 0;
  s.menuTopLine = m_nMenuTopLine;
  s.pageTopLine = m_nPageTopLine;
  s.drTopLine = m_nDrTopLine;
  return s;
}

PanelPaintInput LadderPanel::PaintInput(const CLADProgram& p, const Rect& clientRect, int statusTop) const {
  PanelPaintInput in;
  in.geometry = &m_geometry;
  in.lcd = &m_lcdCells;
  in.state = StateView(p);
  in.cursorCell = p.m_nCursorCell;
  in.cursorGlyph = m_nCursorGlyph;
  FillPanelPaintInput(in, p);
  in.panelWidth = m_nPanelWidth;
  in.panelHeight = m_nPanelHeight;
  in.keyPressed = m_bKeyPressed != 0;
  in.pressedKey = m_nPressedKey;
  in.analogButton = m_nAnalogButton;
  in.analogDigitCursor = m_analogDigitCursor;
  in.freeCapacity = p.m_freeCells;
  in.clientRect = clientRect;
  in.fiveContact = p.m_bFiveContact != 0;
  in.statusTop = statusTop;
  return in;
}

void LadderPanel::DrawSimulatorView(DrawContext& dc, const CLADProgram& p, const Rect& clientRect) const {
  PanelPaintInput in = PaintInput(p, clientRect, 0);
  in.statusLine = false;  // the window draws it unscrolled
  PanelPainter(dc, in).DrawSimulatorView();
}

void LadderPanel::DrawStatusLine(DrawContext& dc, const CLADProgram& p, const Rect& clientRect, int statusTop,
                                 bool showCapacity) const {
  PanelPaintInput in = PaintInput(p, clientRect, statusTop);
  in.showCapacity = showCapacity;
  PanelPainter(dc, in).DrawStatusLine();
}

}  // namespace qm
