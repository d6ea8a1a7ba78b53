#ifndef QM_CORE_PANEL_LADDER_LADDERPANEL_H
#define QM_CORE_PANEL_LADDER_LADDERPANEL_H

#include <core/hmi/RenderHmiPages.h>
#include <core/model/ParamDecode.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelPainter.h>
#include <core/panel/PanelScreen.h>
#include <core/platform/Clock.h>

#include <array>
#include <functional>
#include <string>

namespace qm {

class CLADProgram;
class DrawContext;
class PanelDeviceActions;
class TimerHost;
struct MainScreenSource;

/**
 * @brief The ladder view's share of the simulated panel: the LCD glyph buffer,
 *        the window tops, the blink phase, the pressed key, the panel's size
 *        and geometry; it renders the main screen and paints the panel.
 *
 * The panel state itself lives in the program (CLADProgram), read at every
 * call on the user interface thread; the monitor copies its snapshot into the
 * program before the panel reads it.
 */
class LadderPanel final {
public:
  /// Text of an analog output's parameter bytes (width 6, newer encoding).
  using ParamTextFormatter = std::function<std::string(ParamBytes)>;

  explicit LadderPanel(const Clock& clock) noexcept : m_clock(clock) {}
  LadderPanel(const LadderPanel&) = delete;
  LadderPanel& operator=(const LadderPanel&) = delete;

  void SetParamTextFormatter(ParamTextFormatter formatter) { m_paramText = std::move(formatter); }
  /// What the panel's device items ask of the frame (none: there is no frame).
  void SetDeviceActions(PanelDeviceActions* actions) noexcept { m_pDeviceActions = actions; }
  PanelDeviceActions* DeviceActions() const noexcept { return m_pDeviceActions; }
  /// The drawing area by the screen's size: 1020 x 612 on a 1024-wide screen,
  /// 795 x 445 on an 800-wide one, else 200 x 100 less than the screen.
  void SetScreenSize(int screenWidth, int screenHeight) noexcept;

  // HMI/Text pages on the main screen (LadderPanelHmi.cpp)
  /// Page n (1..31) with live values into rows 0 to 3 of the buffer.
  void RenderLcdHmiScreen(CLADProgram& program, int page);
  /// The next page of the cycle from a page number (1..31 HMI pages, 32..45
  /// the status pages 13 down to 0): forward for direction 1, else backward
  /// through the pages whose coil is on; with no coil on, the next page set
  /// to display whatever the direction.
  void ShowNextHmiPage(CLADProgram& program, int from, int direction);
  /// After a simulation scan or a monitor poll, while the panel shows the
  /// main screen: the HMI coils that are on into the program's cycle members;
  /// a changed set shows its highest page (or the main screen when none is
  /// left), an unchanged one refreshes the page shown.
  void FollowHmiCoils(CLADProgram& program);

  /// Lays the panel out for the program's model and mode.
  void LayoutSimulatorPanel(const CLADProgram& program);
  /// The main screen into the buffer; level 1 and its cursor cell in the program.
  void RenderLcdMainScreen(CLADProgram& program);
  void WriteWeekdayGlyphs(const CLADProgram& program, int weekday, int cellA, int cellB);
  /// The main menu for the program's generation, run state and language.
  void BuildMainMenuScreen(const CLADProgram& program);
  /// Opens the main menu with the pointer on its first line (level 2, item 0);
  /// a password prompt or password edit still open ends with it.
  void ShowMainMenu(CLADProgram& program);
  /// The clock screen: the relay's clock when linked, else the PC's.
  void RenderRtcScreen(const CLADProgram& program);
  /// Page m_nSettingPage of the program's system settings.
  void RenderSystemSettingScreen(const CLADProgram& program);
  /// Before every paint, so that the painter only draws: while the program
  /// simulates or is monitored, the open block screen (FUN.BLOCK, or one
  /// opened from the LCD ladder) is drawn again from its name cells or turns
  /// its values' page, and the main screen's status pages 0 to 8 follow; then,
  /// in every mode, the main screen (its colon blinking on page 0), the data
  /// register list and the clock screen (unless being edited).
  void PrepareFrame(CLADProgram& program);
  /// The FUN.BLOCK screen of a block at the screen's base; stores the cursor glyph.
  void RenderBlockParameterScreen(CLADProgram& program, char first, char second, int number);
  /// Draws the block screen named by its name cells again (a data register
  /// when cells 44 and 45 are blank); false, nothing drawn, when they name no
  /// block of a kind's table.
  bool RedrawBlockScreen(CLADProgram& program);

  // LCD ladder (item 1)
  /// The program into the whole buffer (3-contact), or the refusal of the
  /// 5-contact layout with the cursor on cell 0.
  void RenderLcdLadderProgram(CLADProgram& program);
  /// Mode 0 opens the item: the program and its line notice for a second
  /// (timer 16); mode 2 renders again only; any other mode renders with the
  /// cursor on cell 0.
  void OpenLcdLadderScreen(CLADProgram& program, int mode);
  /// "RUN LINE" or "STOP LINE" and m_nLadderNoticeLine + 1 on line 3 of the window.
  void ShowLineNumberNotice(const CLADProgram& program);
  /// Thick wires where power flows, thin ones otherwise (or when stopped).
  void UpdateLcdLadderStatus(const CLADProgram& program);
  /// The panel shows the LCD ladder item.
  static bool ShowsLcdLadder(const CLADProgram& program) noexcept;

  // Timers 8, 16, 17 and 18 (one second each)
  /// The host the view's timers run on (none: no timer starts).
  void SetTimerHost(TimerHost* timers) noexcept { m_pTimers = timers; }
  /// Starts (period) or stops (0) the frame's blink timer.
  void SetBlinkControl(std::function<void(int periodMs)> control) { m_blinkControl = std::move(control); }
  /// A view timer fired; ids outside the table do nothing.
  void OnTimer(CLADProgram& program, int id);
  /// A timed notice over the main menu (timer 8); the writer draws it.
  void StartTimedNotice(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice);
  /// A key during a timed notice ends it at once: the main menu again.
  void CancelTimedNotice(CLADProgram& program);
  /// The LCD ladder's opening line notice (timer 16) is up.
  bool LineNoticeShown() const;
  /// Ends that notice as its second does: the program's lines from the first
  /// again, unless another screen has been opened meanwhile.
  void EndLineNotice(CLADProgram& program);
  /// A notice over the four cells of the LCD ladder around the cursor (timer
  /// 17): their glyphs are kept and come back with the program.
  void StartCellNotice(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice);
  /// That notice is up.
  bool CellNoticeShown() const;
  /// Ends it as its second does: the program again with the four cells kept.
  void EndCellNotice(CLADProgram& program);
  /// A one-second temporary screen (timer 18): the buffer is kept and comes
  /// back; a second one within the second first restores the first.
  void StartTemporaryScreen(CLADProgram& program, const std::function<void(LcdBuffer&)>& writeNotice);
  /// Ends it as its second does: the screen from before it again (unless the
  /// LCD ladder was left meanwhile), the blink restarted.
  void EndTemporaryScreen(CLADProgram& program);
  /// The view closes or shows another program: every panel timer stops and
  /// a timed notice of the program (if any) ends.
  void StopPanelTimers(CLADProgram* program);
  /// The PARAMETER screen of one block; its clock is ShownClock.
  void RenderRunParameterScreen(CLADProgram& program, char prefix, char letter, int number);
  /// Draws the PARAMETER screen shown again on the same page, its kind and
  /// number read back from row 0; false when they are not a block's.
  bool RedrawParameterScreen(CLADProgram& program);
  /// A field OK stored while the program runs: the PARAMETER screen keeps the
  /// value the keys drew until the run renews its values, which until then
  /// still hold the one it replaced.
  void HoldConfirmedField(const CLADProgram& program) noexcept;
  /// Turns the page of the open PID (22) or ramp (24) block screen and
  /// rewrites its values; the window is the FUN.BLOCK screen or the LCD ladder's.
  void RenderLcdLiveBlockValues(CLADProgram& program, int elementType);
  /// The simulator or the monitor was switched: an open PID or ramp block
  /// screen keeps its page and its cursor and shows the values of the new
  /// mode (also each paint while running). False when no such screen is open.
  bool RefreshTwoPageBlock(CLADProgram& program);
  void RenderDataRegisterScreen(const CLADProgram& program);
  void RenderDrLiveValues(const CLADProgram& program);
  /// Timer 10: the cursor's blink phase.
  void ToggleBlink() noexcept { m_bBlinkOn = m_bBlinkOn != 0 ? 0 : 1; }
  /// Paints the relay and its LCD over the panel's scrolled extent.
  void DrawSimulatorView(DrawContext& dc, const CLADProgram& program, const Rect& clientRect) const;
  /// Paints the capacity and mode line at the window's own top (statusTop),
  /// where it stays while the panel scrolls; the capacity only while the
  /// view's own switch (View > Capacity) shows it.
  void DrawStatusLine(DrawContext& dc, const CLADProgram& program, const Rect& clientRect, int statusTop,
                      bool showCapacity) const;

  PanelStateView StateView(const CLADProgram& program) const noexcept;
  PanelPaintInput PaintInput(const CLADProgram& program, const Rect& clientRect, int statusTop) const;
  MainScreenSource MainScreen(const CLADProgram& program) const;
  /// The relay's clock (four-digit year) when linked, else the PC's.
  LocalDateTime ShownClock(const CLADProgram& program) const;

  // Data: the view's panel members
  LcdBuffer m_lcdCells;
  /// The HMI glyph grid; the panel draws clock parameter fields there.
  HmiGlyphGrid m_hmiGlyphs;
  /// The HMI cycle: the lowest and highest page whose coil is on (0: none),
  /// entry k non-zero while coil Hk is on; their count is the program's
  /// m_nHmiCount. Per cell of the page shown: the digit being edited, and 1
  /// where a switchable marker field starts (the value keys read both).
  int m_nHmiFirstActive = 0;
  int m_nHmiLastActive = 0;
  std::array<int, 32> m_hmiActive{};
  std::array<int, 64> m_hmiEditDigits{};
  std::array<int, 64> m_hmiFieldCells{};
  /// The block screen saved while its kind is chosen, and whether it was a
  /// two-page screen: ESC puts both back.
  std::array<int, 64> m_lcdPageCopy{};
  int m_bPageCopyTwoPage = 0;
  int m_nCursorGlyph = 279;
  int m_nMenuTopLine = 0;
  int m_nPageTopLine = 0;
  int m_nDrTopLine = 0;
  int m_nSettingPage = 1;
  /// A key waits for its relay exchanges: the panel timers leave the LCD alone.
  int m_bKeyJobRunning = 0;
  /// The initial-settings choice: 1 its first line (ladder), 0 the second.
  int m_bInitialSetting = 1;
  int m_bBlockScreenOpen = 0;
  int m_bBlinkOn = 0;
  int m_bTempScreen = 0;
  int m_bKeyPressed = 0;
  int m_nPressedKey = -1;
  int m_nPanelWidth = 1020;
  int m_nPanelHeight = 612;
  int m_nScreenWidth = 1024;
  PanelGeometry m_geometry;
  std::array<int, 4> m_analogDigitCursor{};
  int m_nAnalogButton = -1;
  int m_nLadderNoticeLine = 0;
  /// HoldConfirmedField: set, and the program's run renewal count at the store.
  int m_bConfirmedFieldHeld = 0;
  unsigned m_nConfirmedAtRenewal = 0;

private:
  int BlockScreenBase() const noexcept { return m_bBlockScreenOpen != 0 ? 0 : 16 * m_nMenuTopLine; }
  /// The clock screen's date and time page is shown (not its rule page).
  bool ShowsClockPage(const CLADProgram& program) const;
  /// The clock page's time runs while it is not edited; its colon blinks, or
  /// stands while the time is edited.
  void RefreshClockScreen(const CLADProgram& program);
  /// The part of PrepareFrame that runs only while simulating or monitoring.
  void RefreshBlockScreens(CLADProgram& program);
  /// The PARAMETER screen shown again with the running values, its page and cursor kept.
  void RefreshParameterScreen(CLADProgram& program);
  void RefreshMainScreen(CLADProgram& program);
  void StartPanelTimer(int id);
  void StopPanelTimer(int id);
  void SetBlink(int periodMs);
  /// Writes the cursor cell's own glyph back over a drawn cursor.
  void PutBackCursorGlyph(const CLADProgram& program);
  void TakeCursorGlyph(const CLADProgram& program);
  /// The clock a clock's current-value row shows: the PC's while simulating,
  /// the relay's while monitoring, else zeros.
  LocalDateTime HmiClock(const CLADProgram& program) const;
  /// The main screen on a status page (0..13) of the HMI cycle.
  void ShowStatusPage(CLADProgram& program, int statusPage);

  const Clock& m_clock;
  ParamTextFormatter m_paramText;
  TimerHost* m_pTimers = nullptr;
  std::function<void(int)> m_blinkControl;
  PanelDeviceActions* m_pDeviceActions = nullptr;
};

}  // namespace qm

#endif
