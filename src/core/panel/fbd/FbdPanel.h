#ifndef QM_CORE_PANEL_FBD_FBDPANEL_H
#define QM_CORE_PANEL_FBD_FBDPANEL_H

#include "BlockRefField.h"
#include "FbdLcdWindow.h"
#include "FbdParamEntry.h"

#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGeometry.h>
#include <core/platform/Clock.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class TimerHost;

/// The FBD view's panel timers (on the view) and the frame timers the panel starts.
namespace FbdPanelTimer {
inline constexpr int kTimedNotice = 8;   ///< a timed message on the LCD, 1000 ms
inline constexpr int kBlink = 10;        ///< the cursor's blink, 400 ms
inline constexpr int kTimedNoticeMs = 1000;
inline constexpr int kBlinkMs = 400;
inline constexpr int kFrameKeepAlive = 6;  ///< the frame's link timer
inline constexpr int kFrameHmiStep = 7;    ///< the frame's next-HMI-page timer
}  // namespace FbdPanelTimer

/// Key numbers of the panel.
namespace FbdPanelKey {
inline constexpr int kDel = 0;
inline constexpr int kSel = 1;
inline constexpr int kEsc = 2;
inline constexpr int kOk = 3;
inline constexpr int kUp = 4;
inline constexpr int kDown = 5;
inline constexpr int kLeft = 6;
inline constexpr int kRight = 7;
}  // namespace FbdPanelKey

/// Mouse cursors of the panel.
namespace FbdPanelCursor {
inline constexpr int kNone = 0;
inline constexpr int kPressing = 221;  ///< a key, switch or analog button is pressed
inline constexpr int kAltMode = 222;   ///< the alternate mouse mode
}  // namespace FbdPanelCursor

/**
 * @brief The FBD view's share of the simulated relay panel: the LCD buffer,
 *        the window tops, the blink phase, the pressed key and analog button,
 *        the canvas and its geometry; it lays the panel out, composes the
 *        main screen, paints, runs timers 8 and 10 and takes the mouse.
 *
 * The panel state proper lives in the program (CProgramBase, CFBDProgram),
 * read afresh at every call on the user interface thread. The monitor hands
 * its values over by copying its snapshot into the program on that thread;
 * the panel never reads what a worker is writing.
 */
class FbdPanel final {
public:
  explicit FbdPanel(const Clock& clock) noexcept : m_clock(clock) {}
  FbdPanel(const FbdPanel&) = delete;
  FbdPanel& operator=(const FbdPanel&) = delete;

  // Hooks
  /// The view's timers 8 and 10; none: no timer starts.
  void SetViewTimers(TimerHost* timers) noexcept { m_pViewTimers = timers; }
  /// The frame's timers 6 and 7, which the SEL key's HMI stepping uses.
  void SetFrameTimers(TimerHost* timers) noexcept { m_pFrameTimers = timers; }
  TimerHost* FrameTimers() const noexcept { return m_pFrameTimers; }

  // Layout and screens
  /// The canvas from the screen's size.
  void SetScreenSize(int screenWidth, int screenHeight) noexcept;
  void LayoutSimulatorPanel(const CFBDProgram& program);
  /// Level 1, the main screen (status page or HMI page 1) and its cursor cell.
  void RenderLcdMainScreen(CFBDProgram& program);
  /// HMI page n into cells 0..63 through the program's HMI page renderer, with
  /// the field marks (HmiEditMarks), the clock rows' weekdays and edit values
  /// and the glyph under the cursor; while a field is edited the cells the keys
  /// changed stay.
  void RenderLcdHmiScreen(CFBDProgram& program, int page);
  MainScreenSource MainScreen(const CFBDProgram& program) const;
  /// The status page level 1 shows: m_nStatusPage, or the one the running
  /// relay's HMI page ring stands on (numbers past 31); -1 while an HMI page or
  /// the password prompt shows.
  static int ShownStatusPage(const CFBDProgram& program) noexcept;

  // Menu screens (level 2); each writes the buffer only
  /// The main menu's list for the run state and generation; cursor, window and item stay.
  void BuildMainMenuScreen(const CFBDProgram& program);
  void RenderPasswordScreen(const CFBDProgram& program);
  /// The clock page: the relay's clock while linked, else the PC's.
  void RenderRtcScreen(const CFBDProgram& program);
  /// The daylight-saving page of the clock item.
  void RenderLabelFormScreen(const CFBDProgram& program);
  void RenderDataRegisterList(const CFBDProgram& program);
  /// The live values of the data registers in the window from m_nDrTopLine,
  /// but for the line whose value is open.
  void RefreshDataRegisterValues(const CFBDProgram& program);
  /// Page m_nSystemPage of the system settings.
  void RenderSystemSettingScreen(const CFBDProgram& program);
  /// The gain and offset of the channel pair the program's pair flags choose.
  void RenderAnalogSettingScreen(const CFBDProgram& program);
  void RenderLanguageScreen(const CFBDProgram& program);
  /// A block's link page; the downstream block is the last of the program's block path.
  void RenderBlockLinkScreen(const CFBDProgram& program, const CItemBase& block);
  /// The page of an HMI, PWM, shift or link block; editValue -1 shows the stored values.
  void RenderBlockPage(const CFBDProgram& program, const CItemBase& block, int cursorCell, int editValue);
  /// A function block's parameter screen (types above 13); -1 and -1 show the stored values.
  void RenderBlockParameterScreen(CFBDProgram& program, const CItemBase* block, int cursorCell, int pendingTimeBase);
  /// The block of the block item again, by its type its page or its parameter
  /// screen, so that its values follow the run; nothing when none is shown.
  void RenderPanelBlock(CFBDProgram& program);
  /// The block item's screen at a paint: composed again while the simulator or
  /// the monitor runs, and the cursor of the blink phase drawn over it.
  void RenderPanelBlockWithCursor(CFBDProgram& program);
  /// The glyph of a hexadecimal digit 0..15.
  static int HexDigitGlyph(int value) noexcept;

  // Showing the panel
  /// Entering panel mode: layout, main screen, blink timer; leaving: the timers stop.
  void ShowPanel(CFBDProgram& program, bool shown);
  /// The simulator's scan and the frame's link tick: the main screen or the
  /// HMI page again at level 1 while no password is asked.
  void RefreshMainScreen(CFBDProgram& program);

  // Timers
  void OnTimer(CFBDProgram* program, int id);
  /// A timed message (its writer draws it) until timer 8's first tick.
  void StartTimedNotice(CFBDProgram& program, const std::function<void(LcdBuffer&)>& writeNotice);
  void EndTimedNotice(CFBDProgram& program);

  // Painting
  FbdLcdState LcdState(const CFBDProgram& program) const noexcept;
  /// The LCD's part of a paint: window, live main screen, blink.
  LcdWindowFrame DrawLcd(CFBDProgram& program);
  /// Paints the whole panel into the canvas.
  void DrawSimulatorView(DrawContext& dc, CFBDProgram& program);

  // Mouse
  int HitTestPanelKey(Point point) const noexcept { return m_geometry.HitKey(point); }
  /// Left button down; flags hold only the left button when onlyLeft. The
  /// cursor to show (FbdPanelCursor), kNone for the arrow.
  int OnPanelButtonDown(CFBDProgram& program, Point point, bool onlyLeft);
  void OnPanelRButtonDown(CFBDProgram& program);
  /// The pointer moved over the panel: the cursor to show (FbdPanelCursor) and
  /// the pressed look of the key under it while the left button is held.
  int OnPanelMouseMove(const CFBDProgram& program, Point point, bool leftHeld);

  // Entry
  /// OK on the open field of the block shown (see qm::CommitBlockParameterField).
  FbdEntryResult CommitBlockParameterField(CFBDProgram& program);
  /// OK on a line of the data-register list (see qm::CommitDataRegisterLine).
  FbdEntryResult CommitDataRegisterLine(CFBDProgram& program);

  // HMI field selection with SEL (main screen)
  void CaptureHmiFieldValue(CFBDProgram& program);
  void ShowHmiFieldSource(CFBDProgram& program);
  void EditHmiFieldSource(CFBDProgram& program);
  /// What the SEL key's source cycle knows of a block (none: an empty record).
  static RefFieldBlock RefFieldOf(const CItemBase* block);

  // Data: the view's panel members
  LcdBuffer m_lcdCells;
  int m_nGlyphUnderCursor = 279;
  int m_bBlinkPhase = 0;
  int m_nMenuTopLine = 0;
  int m_nListTopLine = 0;
  int m_nDrTopLine = 0;
  int m_nSystemPage = 1;
  int m_nHmiFieldValue = 0;
  int m_nCanvasWidth = 1020;
  int m_nCanvasHeight = 612;
  int m_nScreenWidth = 1024;
  int m_nPressedKey = -1;
  int m_bKeyDown = 0;
  int m_nAnalogButton = -1;
  std::array<std::array<int, 4>, 4> m_AnalogGlyphs{};
  std::array<int, 4> m_nAnalogDigit{};
  PanelGeometry m_geometry;
  /// The HMI clock rows' switch-off values and second weekday the keys edit.
  PanelCellRules::HmiFieldWork m_hmiWork;
  /// The blocks the link screens went through from Q01 to the block shown,
  /// the last one fed by it; by name, looked up again at each use so that an
  /// edit that removed one leaves nothing dangling.
  std::vector<std::string> m_blockPath;

private:
  /// Level 2 before the cells are drawn: the live block page, register values and clock.
  void PrepareMenuScreen(CFBDProgram& program);
  void RefreshClockPage(CFBDProgram& program);
  void ToggleZKey(CFBDProgram& program, int key);
  void HmiSelect(CFBDProgram& program, bool onlyLeft);
  /// The HMI block of the page shown, its text row of the cursor; null when none.
  const char* HmiRow(const CFBDProgram& program) const;
  /// Selects the block an HMI setting row names; false ends the button-down.
  bool SelectRowBlock(CFBDProgram& program);
  /// The clock rows of the HMI page: their weekday names, then, outside an
  /// edit, the edit values of the cursor's row.
  void LoadHmiClockRows(CFBDProgram& program, int page);
  /// The clock edit values (m_anPanelEditValues, m_hmiWork) from the clock
  /// setting row of the page under the cursor; nothing for another row.
  void LoadHmiClockEdit(CFBDProgram& program, int page);
  /// SEL opens the HMI field under the cursor: a marker's state and a clock's
  /// values are taken from their blocks now, then the row's source and block.
  void BeginHmiFieldEdit(CFBDProgram& program);
  void StartViewTimer(int id, int periodMs);
  void StopViewTimer(int id);

  const Clock& m_clock;
  TimerHost* m_pViewTimers = nullptr;
  TimerHost* m_pFrameTimers = nullptr;
};

}  // namespace qm

#endif
