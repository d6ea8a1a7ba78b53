/*
 * Drives the simulated relay panel of the FBD view, from program state to painted picture.
 * MainScreen gathers the program's values into a source record, which RenderLcdMainScreen composes
 * into the cell buffer and DrawLcd hands to the LCD step at each paint. DrawSimulatorView then
 * joins the resulting frame with the geometry and key state for the painter. ShowPanel lays the
 * panel out before anything is drawn and starts the blink timer, whose phase the paint reads.
 * Level, cursor cell and notice flags live in the program, so several calls here change it.
 */
#include "FbdPanel.h"

#include <core/model/CAQ.h>
#include <core/model/CFBDProgram.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelPainter.h>
#include <core/panel/PanelPictures.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/platform/TimerHost.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace qm {

namespace {

bool Running(const CFBDProgram& p) noexcept { return PanelRunning(p); }

/// The number in the last two characters of a block's name; -1 when they are not digits.
int TrailingNumber(const std::string& name) noexcept {
  // "Q01" gives 1, while "Q1" gives -1 because parsing stops at the letter. The end check also
  // rejects a digit followed by something else, such as "1x".
  if (name.size() < 2) return -1;
  int n = -1;
  const char* first = name.data() + name.size() - 2;
  const auto [end, ec] = std::from_chars(first, name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : -1;
}

/// The five cells of an AQ row while nothing runs: the operand wired to its
/// input, else its preset (times 4 for a current output), else 00.00.
std::string AqIdleCells(const CFBDProgram& p, const CItemBase& block, bool current) {
  // A three-character source gets a blank on both sides and a four-character one a blank behind,
  // so both fill five cells. A text of another length falls through to the preset.
  const std::string source = p.InputSourceText(&block, 1);
  if (source.size() == 3) return ' ' + source + ' ';
  if (source.size() == 4) return source + ' ';
  // The cast is unchecked: the caller must pass only blocks whose type is CAQ::kType.
  const int preset = static_cast<const CAQ&>(block).m_nPreset;
  if (preset == 0) return "00.00";
  std::array<char, 24> digits{};
  // Padding to at least four digits keeps both substr calls in range. A preset of 250 becomes
  // "0250" and shows as 02.50; for a current output 250 * 4 = 1000 shows as 10.00.
  std::snprintf(digits.data(), digits.size(), "%.4d", current ? preset * 4 : preset);
  const std::string text(digits.data());
  return text.substr(0, 2) + '.' + text.substr(2, 2);
}

bool IsCurrentAq(int kind) noexcept { return kind == 1 || kind == 3; }

}  // namespace

// --- layout and screens -----------------------------------------------------------

void FbdPanel::SetScreenSize(int screenWidth, int screenHeight) noexcept {
  // Only the sizes change here. The geometry follows at the next LayoutSimulatorPanel call, which
  // reads them.
  m_nScreenWidth = screenWidth;
  const Size canvas = PanelCanvasSize(screenWidth, screenHeight);
  m_nCanvasWidth = canvas.width;
  m_nCanvasHeight = canvas.height;
}

void FbdPanel::LayoutSimulatorPanel(const CFBDProgram& program) {
  PanelLayoutInput in = PanelLayoutOf(program, {m_nCanvasWidth, m_nCanvasHeight}, m_nScreenWidth);
  in.lcdShiftX = -1;
  // The qm:: qualifier is needed, since the plain name would find this member function instead of
  // the free one.
  m_geometry = qm::LayoutSimulatorPanel(in);
}

MainScreenSource FbdPanel::MainScreen(const CFBDProgram& p) const {
  MainScreenSource s = PanelMainScreenOf(p);
  s.pages = MainScreenPages::Fbd;
  s.expansionLabel = "EXE";
  s.clampCurrent = false;
  for (std::size_t n = 0; n < 4; ++n) {
    // The tenths the tool, the simulator and the monitor keep; the screen converts to Fahrenheit.
    s.temperatures[n] = static_cast<float>(p.m_anAtValue[n]) / 10.0f;
    s.aqKinds[n] = p.m_anSysDrValues[n];  // data registers 208..211: the AQ ranges
    // Hundredths of a volt; the screen shows a current output as value / 25.
    s.analogOutputs[n] = static_cast<float>(p.m_anAqValue[n]) / 100.0f;
  }
  // The idle texts are built only while stopped. Rows without an AQ block keep 00.00.
  if (!s.running) {
    std::array<std::string, 4> cells{"00.00", "00.00", "00.00", "00.00"};
    for (const auto& block : p.m_Blocks.m_aItems) {
      if (block->m_nType != CAQ::kType) continue;
      // Names ending in 01 to 04 map to rows 0 to 3. A name without a number yields -1 - 1 = -2
      // and is skipped by the range test below.
      const int row = TrailingNumber(block->m_strName) - 1;
      if (row < 0 || row > 3) continue;
      cells[static_cast<std::size_t>(row)] = AqIdleCells(p, *block, IsCurrentAq(s.aqKinds[static_cast<std::size_t>(row)]));
    }
    s.aqIdleCells = cells;
  }
  // Page 0 follows the relay's clock while linked, page 1 only while monitored.
  const bool moduleClock = p.m_nStatusPage == 1 ? p.m_bMonitoring.load() != 0 : p.m_bLinked.load() != 0;
  s.now = moduleClock ? ModuleClockNow() : m_clock.LocalNow();
  return s;
}

void FbdPanel::RenderLcdMainScreen(CFBDProgram& program) {
  program.m_nPanelLevel = 1;
  // The level is set before this call, and the cursor cell is taken from its result. When the
  // result asks for an HMI page, page 1 is rendered after the main screen.
  const MainScreenResult result = qm::RenderLcdMainScreen(m_lcdCells, MainScreen(program));
  program.m_nCursorCell = result.cursorCell;
  if (result.hmiPage) RenderLcdHmiScreen(program, 1);
}

// --- showing the panel ----------------------------------------------------------------

void FbdPanel::ShowPanel(CFBDProgram& program, bool shown) {
  // Leaving drops a pending notice together with its timer and releases the pressed key and analog
  // button, so that none of them is still set when the panel is shown again.
  if (!shown) {
    StopViewTimer(FbdPanelTimer::kBlink);
    StopViewTimer(FbdPanelTimer::kTimedNotice);
    program.m_nTimedPanelFlag = 0;
    program.m_nTimedPanelTicks = 0;
    m_bKeyDown = 0;
    m_nPressedKey = -1;
    m_nAnalogButton = -1;
    return;
  }
  LayoutSimulatorPanel(program);
  // Only level 1 is composed anew; at another level the buffer keeps its present cells.
  if (program.m_nPanelLevel == 1) RenderLcdMainScreen(program);
  StartViewTimer(FbdPanelTimer::kBlink, FbdPanelTimer::kBlinkMs);
}

int FbdPanel::ShownStatusPage(const CFBDProgram& program) noexcept {
  constexpr int kStatusPageBase = 40;  ///< HMI page numbers above 31 stand for status page 40 - n
  if (program.m_nPasswordEntry != 0) return -1;  // the password prompt covers it
  if (program.m_nHmiCount > 0) {
    if (MainScreenShowsHmiPage(program.m_nHmiCount, program.m_nHmiPage)) return -1;
    // Page 38 stands for status page 40 - 38 = 2. Numbers above 40 would go negative and be taken
    // for the -1 answer, so they are held at 0.
    return std::max(kStatusPageBase - program.m_nHmiPage, 0);
  }
  return program.m_bHmiEditMode != 0 ? -1 : program.m_nStatusPage;
}

void FbdPanel::RefreshMainScreen(CFBDProgram& program) {
  if (program.m_nPanelMode == 0 || program.m_nPanelLevel != 1 || program.m_nPasswordEntry != 0) return;
  const int shown = ShownStatusPage(program);
  // The password prompt was ruled out above, so a negative answer here can only mean an HMI page.
  if (shown < 0) {
    RenderLcdHmiScreen(program, program.m_nHmiPage);
    return;
  }
  // MainScreen reads the page from the program, so the shown page is lent to it for one rendering
  // and the program's own page is put back afterwards.
  const int saved = program.m_nStatusPage;
  program.m_nStatusPage = shown;
  RenderLcdMainScreen(program);
  program.m_nStatusPage = saved;
}

// --- timers -------------------------------------------------------------------------

void FbdPanel::OnTimer(CFBDProgram* program, int id) {
  if (program == nullptr) return;
  if (id == FbdPanelTimer::kBlink) {
    m_bBlinkPhase = m_bBlinkPhase != 0 ? 0 : 1;
  } else if (id == FbdPanelTimer::kTimedNotice) {
    // StartTimedNotice zeroes the count, so the first tick already reaches 1 and ends the notice.
    if (++program->m_nTimedPanelTicks >= 1) EndTimedNotice(*program);
  }
}

// An empty writer is allowed and leaves the cells as they are. The flag is what LcdState reports
// as a timed message.
void FbdPanel::StartTimedNotice(CFBDProgram& program, const std::function<void(LcdBuffer&)>& writeNotice) {
  if (writeNotice) writeNotice(m_lcdCells);
  program.m_nTimedPanelFlag = 1;
  program.m_nTimedPanelTicks = 0;
  StartViewTimer(FbdPanelTimer::kTimedNotice, FbdPanelTimer::kTimedNoticeMs);
}

// The timer stops first so that the notice gets no further ticks. Rebuilding the main menu then
// replaces the message, whichever screen was there before it.
void FbdPanel::EndTimedNotice(CFBDProgram& program) {
  StopViewTimer(FbdPanelTimer::kTimedNotice);
  program.m_nPanelSubState = 0;
  program.m_nTimedPanelFlag = 0;
  program.m_nTimedPanelTicks = 0;
  BuildMainMenuScreen(program);
}

void FbdPanel::StartViewTimer(int id, int periodMs) {
  if (m_pViewTimers != nullptr) m_pViewTimers->StartTimer(id, periodMs);
}

// Does nothing without a timer host, so ShowPanel and EndTimedNotice can call it unconditionally.
void FbdPanel::StopViewTimer(int id) {
  if (m_pViewTimers != nullptr) m_pViewTimers->StopTimer(id);
}

// --- painting -----------------------------------------------------------------------

FbdLcdState FbdPanel::LcdState(const CFBDProgram& p) const noexcept {
  // Copies the program's flags and the view's window tops into one record. The mainScreen pointer
  // is not set here; DrawLcd adds it.
  FbdLcdState s;
  s.level = p.m_nPanelLevel;
  s.menuItem = p.m_nMenuItem;
  s.subState = p.m_nPanelSubState;
  s.passwordFromMain = p.m_bPanelEditing != 0;
  s.passwordEntry = p.m_nPasswordEntry != 0;
  s.timedMessage = p.m_nTimedPanelFlag != 0;
  s.hmiPageShown = p.m_bHmiEditMode != 0;
  s.hmiFieldCursor = p.m_bHmiFieldSelected != 0;
  s.hmiFieldEdit = p.m_bHmiFieldEdit != 0;
  s.hmiCount = p.m_nHmiCount;
  s.statusPage = p.m_nStatusPage;
  s.panelRunning = p.m_bShowRunValues != 0;
  s.simulateOrMonitor = Running(p);
  s.blinkVisible = m_bBlinkPhase != 0;
  s.menuTopLine = m_nMenuTopLine;
  s.listTopLine = m_nListTopLine;
  s.drTopLine = m_nDrTopLine;
  s.cursorCell = p.m_nCursorCell;
  s.glyphUnderCursor = m_nGlyphUnderCursor;
  return s;
}

LcdWindowFrame FbdPanel::DrawLcd(CFBDProgram& program) {
  // Must run before the state is taken, since it brings the level 2 cells up to date and may
  // change the program.
  PrepareMenuScreen(program);
  FbdLcdState state = LcdState(program);
  const MainScreenSource main = MainScreen(program);
  // The state holds only a pointer, so main has to stay alive until StepFbdLcd has returned.
  state.mainScreen = &main;
  const FbdLcdStep step = StepFbdLcd(state, m_lcdCells);
  // A negative mainCursor means the step has no new position, and the program's cursor cell stays.
  if (step.mainCursor >= 0) program.m_nCursorCell = step.mainCursor;
  return step.frame;
}

void FbdPanel::DrawSimulatorView(DrawContext& dc, CFBDProgram& p) {
  const bool running = Running(p);
  for (std::size_t c = 0; c < m_AnalogGlyphs.size(); ++c) {
    const std::string text = FormatFixedPoint(p.m_afSimAnalog[c], 1, 2);
    // Each channel fills exactly four glyphs: a shorter text is padded with blanks and a longer
    // one loses its tail.
    for (std::size_t k = 0; k < 4; ++k) m_AnalogGlyphs[c][k] = CharToGlyph(k < text.size() ? text[k] : ' ');
  }
  // The LCD step comes before the paint input is filled, because it may move the program's cursor
  // cell.
  const LcdWindowFrame frame = DrawLcd(p);
  PanelPaintInput in;
  FillPanelPaintInput(in, p);
  // These assignments follow FillPanelPaintInput so that the view's own values win over whatever
  // it filled in.
  in.geometry = &m_geometry;
  in.lcd = &m_lcdCells;
  in.state.blinkOn = m_bBlinkPhase != 0;
  in.panelWidth = m_nCanvasWidth;
  in.panelHeight = m_nCanvasHeight;
  in.keyPressed = m_bKeyDown != 0;
  in.pressedKey = m_nPressedKey;
  // A pressed analog button is passed on only while the simulator or the monitor runs; -1 stands
  // for none.
  in.analogButton = running ? m_nAnalogButton : -1;
  in.analogDigitCursor = m_nAnalogDigit;
  in.statusLine = false;
  in.switchSize = PanelPicture::kFbdSwitchSize;
  in.pressedKeySizes = PanelPicture::kUprightPressedKeySizes;
  // The input points at the local frame, which outlives the temporary painter below.
  in.lcdFrame = &frame;
  in.blankMissingWide = false;
  PanelPainter(dc, in).DrawSimulatorView();
}

}  // namespace qm
