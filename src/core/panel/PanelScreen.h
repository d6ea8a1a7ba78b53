#ifndef QM_CORE_PANEL_PANELSCREEN_H
#define QM_CORE_PANEL_PANELSCREEN_H

namespace qm {

/// The screens of the simulated relay's LCD.
enum class PanelScreen {
  MainScreen,
  HmiPage,
  PasswordPrompt,
  MainMenu,
  TimedNotice,
  LcdLadder,
  FunBlock,
  Parameter,
  RunStopConfirm,
  DataRegisters,
  ClearProgram,
  PlcToSd,
  SdToPlc,
  RunRefusal,
  WriteProgram,
  ReadProgram,
  ClockScreen,
  PasswordScreen,
  SystemSetting,
  LanguageList,
  AnalogSetting,
  InitialSetting,
  OutputRecord,
  FormatCard,
  NetConfig,
  NetIoSet,
  ModbusSet,
  SmtpData,
  Unknown,
};

/// What the painter does with the cursor cell in the current blink phase.
enum class CursorDraw {
  None,        ///< nothing
  CellGlyph,   ///< the cell shows the glyph that belongs there
  Block,       ///< the cell shows the block cursor
  Underline,   ///< the underline picture under the cell
  BlankCell,   ///< the cell shows a blank
};

/// The panel state the screen map reads, gathered from the program and the view.
struct PanelStateView {
  int level = 1;
  int menuItem = 0;
  int subState = -1;
  bool passwordEntry = false;
  bool panelEditing = false;
  bool timedMessage = false;
  int hmiCount = 0;
  int hmiPage = 0;
  bool hmiFieldSelected = false;
  bool hmiFieldEdit = false;
  bool panelRun = false;
  bool currentGeneration = true;
  bool simulateOrMonitor = false;
  bool blinkOn = false;
  int menuTopLine = 0;
  int pageTopLine = 0;
  int drTopLine = 0;
};

/// The screen of a panel state, the first buffer line of the LCD window (within
/// the buffer) and what the cursor cell shows.
struct PanelScreenInfo {
  PanelScreen screen = PanelScreen::MainScreen;
  int topLine = 0;
  CursorDraw cursor = CursorDraw::None;
};

/// The one map from panel state to screen that every key, renderer and the
/// painter follow.
PanelScreenInfo MapPanelScreen(const PanelStateView& state) noexcept;

}  // namespace qm

#endif
