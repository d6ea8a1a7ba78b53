#ifndef QM_CORE_PANEL_FBD_FBDLCDWINDOW_H
#define QM_CORE_PANEL_FBD_FBDLCDWINDOW_H

#include <core/panel/LcdMainScreen.h>
#include <core/panel/LcdWindowFrame.h>

namespace qm {

class LcdBuffer;

/// The panel state one paint of the FBD view's LCD reads.
struct FbdLcdState {
  int level = 1;
  int menuItem = 0;
  int subState = -1;
  bool passwordFromMain = false;
  bool passwordEntry = false;
  bool timedMessage = false;
  bool hmiPageShown = false;
  bool hmiFieldCursor = false;
  bool hmiFieldEdit = false;
  int hmiCount = 0;
  int statusPage = 0;
  bool panelRunning = false;
  bool simulateOrMonitor = false;
  bool blinkVisible = false;
  int menuTopLine = 0;
  int listTopLine = 0;
  int drTopLine = 0;
  int cursorCell = 0;
  int glyphUnderCursor = 279;
  /// The main screen to compose again at level 1; none: the buffer as it is.
  const MainScreenSource* mainScreen = nullptr;
};

/// What a paint leaves besides the frame: the cursor cell of a main screen
/// composed again (-1 when none was).
struct FbdLcdStep {
  LcdWindowFrame frame;
  int topLine = 0;
  int mainCursor = -1;
};

/// The first buffer line of the LCD window for a panel state.
int FbdLcdTopLine(const FbdLcdState& state) noexcept;

/**
 * One paint of the FBD view's LCD: the window line, the live main screen,
 * the clock colon and the HMI field cursor, the 64 glyphs shown, then the
 * blink rule's change of the cursor cell, which shows at the next paint.
 *
 * The cursor (block or underline) is only ever put inside the 64 cells shown,
 * so a cursor left outside the window never marks the buffer.
 */
FbdLcdStep StepFbdLcd(const FbdLcdState& state, LcdBuffer& lcd);

}  // namespace qm

#endif
