#ifndef QM_CORE_PANEL_LADDERPANEL_H
#define QM_CORE_PANEL_LADDERPANEL_H

#include "LadderPanelPainter.h"
#include "LcdBuffer.h"
#include "PanelGeometry.h"
#include "PanelScreen.h"

#include <core/model/ParamDecode.h>
#include <core/platform/Clock.h>

#include <array>
#include <functional>
#include <string>

namespace qm {

class CLADProgram;
class DrawContext;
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
  /// The drawing area by the screen's size: 1020 x 612 on a 1024-wide screen,
  /// 795 x 445 on an 800-wide one, else 200 x 100 less than the screen.
  void SetScreenSize(int screenWidth, int screenHeight) noexcept;

  /// Lays the panel out for the program's model and mode.
  void LayoutSimulatorPanel(const CLADProgram& program);
  /// The main screen into the buffer; level 1 and its cursor cell in the program.
  void RenderLcdMainScreen(CLADProgram& program);
  void WriteWeekdayGlyphs(const CLADProgram& program, int weekday, int cellA, int cellB);
  /// The main menu for the program's generation, run state and language.
  void BuildMainMenuScreen(const CLADProgram& program);
  /// Opens the main menu with the pointer on its first line (level 2, item 0).
  void ShowMainMenu(CLADProgram& program);
  /// The clock screen: the relay's clock when linked, else the PC's.
  void RenderRtcScreen(const CLADProgram& program);
  /// Page m_nSettingPage of the program's system settings.
  void RenderSystemSettingScreen(const CLADProgram& program);
  /// Before a paint: the main screen's status pages 0 to 8 and the clock
  /// screen (unless being edited) follow the simulation, the monitor and the clock.
  void RefreshLiveScreen(CLADProgram& program);
  /// The PARAMETER screen of one block; its clock is ShownClock.
  void RenderRunParameterScreen(CLADProgram& program, char prefix, char letter, int number);
  /// Draws the PARAMETER screen shown again on the same page, its kind and
  /// number read back from row 0; false when they are not a block's.
  bool RedrawParameterScreen(CLADProgram& program);
  /// Turns the page of the open PID (22) or ramp (24) block screen and
  /// rewrites its values; the window is the FUN.BLOCK screen or the LCD ladder's.
  void RenderLcdLiveBlockValues(CLADProgram& program, int elementType);
  /// The simulator or the monitor was switched: an open PID or ramp block
  /// screen keeps its page and shows the values of the new mode. False when
  /// no such screen is open.
  bool RefreshTwoPageBlock(CLADProgram& program);
  void RenderDataRegisterScreen(const CLADProgram& program);
  void RenderDrLiveValues(const CLADProgram& program);
  /// Timer 10: the cursor's blink phase.
  void ToggleBlink() noexcept { m_bBlinkOn = m_bBlinkOn != 0 ? 0 : 1; }
  /// Paints the whole panel; statusTop is the y of the status line.
  void DrawSimulatorView(DrawContext& dc, const CLADProgram& program, const Rect& clientRect, int statusTop) const;

  PanelStateView StateView(const CLADProgram& program) const noexcept;
  MainScreenSource MainScreen(const CLADProgram& program) const;
  /// The relay's clock (four-digit year) when linked, else the PC's.
  LocalDateTime ShownClock(const CLADProgram& program) const;

  // Data: the view's panel members
  LcdBuffer m_lcdCells;
  std::array<int, 64> m_lcdPageCopy{};
  int m_nCursorGlyph = 279;
  int m_nMenuTopLine = 0;
  int m_nPageTopLine = 0;
  int m_nDrTopLine = 0;
  int m_nSettingPage = 1;
  int m_bBlockScreenOpen = 0;
  int m_bBlinkOn = 0;
  int m_bTempScreen = 0;
  int m_bKeyPressed = 0;
  int m_nPressedKey = -1;
  int m_bShowCapacity = 1;
  int m_nPanelWidth = 1020;
  int m_nPanelHeight = 612;
  int m_nScreenWidth = 1024;
  PanelGeometry m_geometry;
  std::array<int, 4> m_analogDigitCursor{};
  int m_nAnalogButton = -1;

private:
  int BlockScreenBase() const noexcept { return m_bBlockScreenOpen != 0 ? 0 : 16 * m_nMenuTopLine; }
  /// The clock screen is shown and not being edited, so its time runs.
  bool ShowsRunningClock(const CLADProgram& program) const;

  const Clock& m_clock;
  ParamTextFormatter m_paramText;
};

}  // namespace qm

#endif
