#ifndef QM_CORE_PANEL_LADDER_LADDERPANELKEYPAD_H
#define QM_CORE_PANEL_LADDER_LADDERPANELKEYPAD_H

#include "LadderPanelInput.h"

#include <core/panel/PanelCellRules.h>

#include <array>
#include <functional>
#include <span>

namespace qm {

class CLADProgram;
class LadderPanel;
class LadderPanelKeypad;
class PanelKeyHost;

/// The eight keys of the relay's front panel by index.
enum class PanelKey { Del = 0, Sel = 1, Esc = 2, Ok = 3, Up = 4, Down = 5, Left = 6, Right = 7 };

/// What a key's handler works on: the program fetched at the key, the display,
/// the window and the keypad's own state. up is the direction of Up and
/// Down, right that of Left and Right.
struct PanelKeyContext {
  CLADProgram& program;
  LadderPanel& panel;
  PanelKeyHost& host;
  LadderPanelKeypad& keypad;
  bool up = false;
  bool right = false;
};

/// A key's handler; true when the view is to be repainted.
using PanelKeyHandler = bool (*)(PanelKeyContext&);
/// An extra condition of a row, beyond the state columns.
using PanelKeyGuard = bool (*)(const PanelKeyContext&);

/**
 * @brief One row of a key's dispatch table: a panel state pattern and the
 *        handler that runs in it. The first row that matches wins.
 *
 * kAny matches every value of a column; generation and run mode are -1 any,
 * 0 QM2 / stopped, 1 QM3 / running; alt is -1 any, 0 off, 1 on (the alternate
 * key mode). A guard, when given, must hold too.
 */
struct PanelKeyRow {
  static constexpr int kAny = -9999;
  int level = kAny;
  int item = kAny;
  int subState = kAny;
  int generation = -1;
  int run = -1;
  int alt = -1;
  PanelKeyGuard guard = nullptr;
  PanelKeyHandler handler = nullptr;
};

/// The dispatch tables, one per key (LadderPanelKeyRows*.cpp). Up and Down
/// share one table; Left and Right theirs. A state without a row repaints.
namespace PanelKeyRows {
std::span<const PanelKeyRow> Esc() noexcept;
std::span<const PanelKeyRow> Ok() noexcept;
std::span<const PanelKeyRow> UpDown() noexcept;
std::span<const PanelKeyRow> Del() noexcept;
std::span<const PanelKeyRow> Sel() noexcept;
std::span<const PanelKeyRow> LeftRight() noexcept;
}  // namespace PanelKeyRows

/**
 * @brief The simulated relay's keypad in the ladder view: mouse clicks and the
 *        numeric keypad become presses of the eight keys, each press runs the
 *        first matching row of that key's table on the LCD buffer and the
 *        panel state, and the view repaints when the row asks for it.
 *
 * Keys act on release (mouse button up or keypad key up); a held key does not
 * repeat. While a timed notice is up a press only ends it. No key runs inside
 * another: a press that arrives while a key runs (a message box of the key,
 * the frame pressing ESC from a command the key started) is dropped.
 *
 * The keypad holds the view's working fields of the keys; the panel state
 * lives in the program, the LCD and the display's fields in LadderPanel. The
 * frame is reached through the display's PanelDeviceActions.
 */
class LadderPanelKeypad final : public LadderPanelInput {
public:
  using ProgramSource = std::function<CLADProgram*()>;

  LadderPanelKeypad(ProgramSource source, LadderPanel& panel, PanelKeyHost& host) noexcept;
  LadderPanelKeypad(const LadderPanelKeypad&) = delete;
  LadderPanelKeypad& operator=(const LadderPanelKeypad&) = delete;

  // LadderPanelInput
  void OnPanelMouseMove(Point point, int flags) override;
  void OnPanelButtonDown(Point point, int flags) override;
  void OnPanelButtonUp(Point point, int flags) override;
  void OnPanelRButtonDown(Point point) override;
  void OnPanelRButtonUp(Point point) override;
  void HighlightNumpadKey(int digit) override;
  void DispatchNumpadKey(int digit) override;
  void OnPanelControlKey(bool down) override;
  void OnPanelKeyEsc() override;

  /// Presses a key as its release does; false when no key ran (no program,
  /// a key already running, an index outside 0..7).
  bool PressKey(int key);
  /// The key index of a keypad digit (7 DEL, 9 SEL, 1 ESC, 3 OK, 8 Up, 2 Down,
  /// 4 Left, 6 Right); -1 for the others.
  static int KeyOfDigit(int digit) noexcept;
  /// The first row of a table that matches; none when no row does.
  static const PanelKeyRow* MatchRow(std::span<const PanelKeyRow> rows, const PanelKeyContext& context) noexcept;

  LadderPanel& Display() noexcept { return m_panel; }

  // Data: the view's working fields of the keys
  int m_bAltKeyMode = 0;     ///< the right button's latched second function
  int m_bZKeyLatch = 0;      ///< Ctrl latched the key inputs Z01..Z04
  int m_bClockShortcut = 0;  ///< the clock screen was opened from the main screen
  int m_bHmiPageByKey = 0;   ///< the HMI page was chosen with Up/Down
  int m_bPulseTimerPair = 0;
  /// SEL previewed a vertical link on the LCD ladder: OK, Up and Down write it.
  int m_bLinkEditArmed = 0;
  int m_nSavedLadderCell = 0;
  int m_nSavedBlockCell = 0;
  /// Up or Down changed a block screen's mode digit: OK stores the new mode.
  int m_bBlockModeChanged = 0;
  std::array<int, 4> m_blockNameCells{};
  /// The data register's number while the block-reset question covers its screen.
  int m_nSavedRegister = 0;
  int m_bAnalogPage34 = 0;
  int m_bAnalogPage56 = 0;
  int m_bAnalogPage78 = 0;
  /// Per cell of the HMI/Text page shown: where the cursor stands on an editable field.
  std::array<int, 64> m_hmiEditableCells{};
  PanelCellRules::HmiFieldWork m_hmiWork;

private:
  CLADProgram* Program() const;
  int KeyAtCentre(int key) const noexcept;

  // The simulated inputs on the relay picture (LadderPanelSimInputs.cpp)
  /// Button down on a cursor key acting as a key input Z01..Z04.
  void PressZKey(CLADProgram& program, int key) noexcept;
  /// Button up: the key inputs let go; false when the Ctrl latch ends the handler.
  bool ReleaseZKeys(CLADProgram& program, int key) noexcept;
  /// While simulating: over an input switch or an analog button (hand cursor);
  /// on button down an analog button shows pressed.
  bool OverSimInput(const CLADProgram& program, Point point, bool press);
  /// Button up while not monitoring: a switch inverts its input, an analog
  /// button steps its box.
  void ClickSimInput(CLADProgram& program, Point point);
  /// SEL pressed on the main screen: the stages of the HMI/Text fields.
  void PressHmiSel(CLADProgram& program, int flags);

  ProgramSource m_source;
  LadderPanel& m_panel;
  PanelKeyHost& m_host;
  bool m_bInKey = false;
};

}  // namespace qm

#endif
