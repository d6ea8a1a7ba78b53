#ifndef QM_CORE_PANEL_FBD_FBDPANELKEYPAD_H
#define QM_CORE_PANEL_FBD_FBDPANELKEYPAD_H

#include "FbdKeyRows.h"

#include <core/platform/DrawContext.h>

#include <span>

namespace qm {

class FbdPanelKeys;
struct HmiPage;
class PanelKeyHost;

/// The tables of the FBD panel's SEL, cursor and value keys (FbdKey*Rows.cpp).
/// Up and Down share the value rows of the block item; the main screen, menu
/// and settings rows join them there.
namespace FbdKeyRows {
std::span<const FbdKeyRow> Sel() noexcept;
std::span<const FbdKeyRow> Left() noexcept;
std::span<const FbdKeyRow> Right() noexcept;
/// The Up and Down keys by level and item (the block item's branch below).
std::span<const FbdKeyRow> Up() noexcept;
std::span<const FbdKeyRow> Down() noexcept;
/// Item 2 while a field is chosen: the cursor to the next row of the block.
std::span<const FbdKeyRow> UpChoose() noexcept;
std::span<const FbdKeyRow> DownChoose() noexcept;
/// Item 2 while a field is edited: the value under the cursor.
std::span<const FbdKeyRow> ValueEdit() noexcept;
/// The data-register and arithmetic block screens' values (FbdKeyArithmeticRows.cpp).
std::span<const FbdKeyRow> ArithmeticValues() noexcept;
/// The main menu list and the block programming screens (FbdKeyProgrammingRows.cpp).
std::span<const FbdKeyRow> Programming() noexcept;
/// Item 4, the data-register list: the cursor and the edited line's value (FbdKeyRegisterRows.cpp).
std::span<const FbdKeyRow> RegisterList() noexcept;
/// The settings items 3..15 but the register list, by run mode (FbdKeySettingsRows.cpp).
std::span<const FbdKeyRow> Settings() noexcept;
/// The network items 16..19 (FbdKeyNetworkRows.cpp): their Up and Down, SEL
/// and Left/Right tables, and the steps by which the key tables run them.
std::span<const FbdKeyRow> Network() noexcept;
std::span<const FbdKeyRow> NetworkSel() noexcept;
std::span<const FbdKeyRow> NetworkCursor() noexcept;
bool InNetworkItem(const FbdKeyPress& press) noexcept;
bool RunNetwork(FbdKeyPress& press);
bool RunNetworkSel(FbdKeyPress& press);
bool RunNetworkCursor(FbdKeyPress& press);
}  // namespace FbdKeyRows

/**
 * @brief The FBD view's simulated relay keypad: a left-button release on the
 *        panel picture becomes a key press, a switch toggle, an analog step
 *        and the release of the key inputs Z01..Z04; each key runs the first
 *        matching row of its table on the LCD cells, the panel state in the
 *        program and the edit fields.
 *
 * ESC and OK are FbdPanelKeys'; SEL, Left, Right, Up and Down are here. A key
 * returns whether the view is to be repainted; the release repaints through
 * the host at its end. Pure state machine: the window is reached through
 * PanelKeyHost, the frame's timers 6 and 7 through FbdPanel's frame timers.
 */
class FbdPanelKeypad final {
public:
  FbdPanelKeypad(FbdPanel& panel, FbdPanelKeys& keys, PanelKeyHost& host) noexcept
      : m_panel(panel), m_keys(keys), m_host(host) {}
  FbdPanelKeypad(const FbdPanelKeypad&) = delete;
  FbdPanelKeypad& operator=(const FbdPanelKeypad&) = delete;

  /// The left button's release at a picture point: the key under it, the Z
  /// key release, the switches and analog boxes while not monitoring, then a
  /// repaint unless Ctrl holds the Z keys. The key hit, -1 for none.
  int OnPanelButtonUp(CFBDProgram& program, Point point);
  /// A key by index as its release does; true when the view is to be repainted.
  bool PressKey(CFBDProgram& program, int key);
  /// The Ctrl key down or up: latches the Z keys on status page 0.
  void OnPanelControlKey(CFBDProgram& program, bool down);

  // The key operations
  bool OnPanelKeyDel(CFBDProgram& program);
  bool OnPanelKeySel(CFBDProgram& program);
  bool OnPanelKeyUp(CFBDProgram& program);
  bool OnPanelKeyDown(CFBDProgram& program);
  bool OnPanelKeyLeft(CFBDProgram& program);
  bool OnPanelKeyRight(CFBDProgram& program);

  // HMI pages on the main screen
  /// The simulation tick's choice of the HMI page among the enabled HMI blocks.
  void SelectActiveHmiPage(CFBDProgram& program);
  /// The next displayable page from start, upwards (direction 1) or downwards.
  void ShowNextHmiPage(CFBDProgram& program, int start, int direction);
  /// Left (0) or Right (1) within the selected HMI field; false: no field in the row.
  bool MoveHmiFieldCursor(CFBDProgram& program, int direction);
  /// Up (1) or Down (0) on the value of the HMI field under the cursor, in its cells.
  void StepHmiField(CFBDProgram& program, int up);

  // Readers of LCD cells
  /// The link screen's operand under the cursor into the link edit's kind and
  /// number, or the output kind shown.
  void ReadLinkOperand(CFBDProgram& program, int glyph, int cell);
  /// The value under a cell of a block's parameter screen or page.
  int FieldValueAtCell(const CFBDProgram& program, const CItemBase& block, int cell) const;

  FbdPanel& Panel() noexcept { return m_panel; }
  FbdPanelKeys& Keys() noexcept { return m_keys; }

  // Data: the view's key state the program does not hold
  int m_bZKeyLatch = 0;        ///< Ctrl holds the Z keys (ctrlLatch)
  int m_bHmiPageByKey = 0;     ///< the user paged the HMI pages with Up/Down (hmiPageLocked)
  int m_nLinkOutputKind = 0;   ///< item 1: the output kind shown, 0 Q .. 7 S

private:
  void ReleaseZKey(CFBDProgram& program, int key);
  void ToggleSwitches(CFBDProgram& program, Point point);
  /// The analog boxes' buttons: the step mode, or the value by the shared analog step.
  void StepAnalogBoxes(CFBDProgram& program, Point point);
  bool CursorKey(CFBDProgram& program, bool right);
  bool ValueKey(CFBDProgram& program, bool up);
  bool PageBlocks(FbdKeyPress& press);
  /// The clock row's weekday, time, date or year digit under the cursor.
  void StepHmiClockField(CFBDProgram& program, const HmiPage& text, bool up);

  FbdPanel& m_panel;
  FbdPanelKeys& m_keys;
  PanelKeyHost& m_host;
  bool m_bInKey = false;
};

}  // namespace qm

#endif
