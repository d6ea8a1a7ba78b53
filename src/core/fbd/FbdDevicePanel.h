#ifndef QM_CORE_FBD_FBDDEVICEPANEL_H
#define QM_CORE_FBD_FBDDEVICEPANEL_H

#include "FbdPanelSide.h"

#include <core/panel/fbd/FbdPanel.h>
#include <core/panel/fbd/FbdPanelHost.h>
#include <core/panel/fbd/FbdPanelKeypad.h>
#include <core/panel/fbd/FbdPanelKeys.h>
#include <core/panel/PanelKeyHost.h>

#include <functional>

namespace qm {

class CFBDProgram;
class Clock;
class TimerHost;

/**
 * @brief The FBD view's device panel as the view and the frame reach it: the
 *        view routes paint and mouse here in panel mode; the frame shows and
 *        hides it, refreshes it when the simulator or the monitor switches,
 *        and lets its scan and link ticks renew the main screen.
 *
 * It reads the frame's current program at every call and does nothing while
 * there is none.
 */
class FbdDevicePanel final : public FbdPanelSide, private PanelKeyHost {
public:
  using ProgramSource = std::function<CFBDProgram*()>;

  /// viewTimers run timers 8 and 10 (their ticks come to OnTimer);
  /// frameTimers are the frame's, for the HMI page stepping; host is what the
  /// keys ask of the frame.
  FbdDevicePanel(ProgramSource source, const Clock& clock, TimerHost& viewTimers, TimerHost* frameTimers,
                 FbdPanelHost& host);

  FbdPanel& Panel() noexcept { return m_panel; }
  /// The ESC and OK keys.
  FbdPanelKeys& Keys() noexcept { return m_keys; }
  /// The keypad every release on the panel goes to.
  FbdPanelKeypad& Keypad() noexcept { return m_keypad; }
  void SetScreenSize(int screenWidth, int screenHeight) noexcept { m_panel.SetScreenSize(screenWidth, screenHeight); }
  void SetRepaint(std::function<void()> repaint) { m_repaint = std::move(repaint); }
  /// Shows a mouse cursor by id (FbdPanelCursor); kNone for the arrow.
  void SetCursorSetter(std::function<void(int)> setCursor) { m_setCursor = std::move(setCursor); }

  // The frame's side
  /// Entering (true) or leaving (false) panel mode. Leaving ends an open edit
  /// as ESC does and puts the panel back on its main screen.
  void ShowPanel(bool shown);
  /// The end of a visit of the program's panel (leaving it, or another station
  /// shown in its place): an open edit ends as ESC ends it, and the next visit
  /// starts on the main screen with the keys' holds of this one gone. The
  /// link walk and the parameter item's block list stay until their item
  /// opens again, which builds them anew.
  void EndVisit();
  /// The frame's ESC before it links or switches the simulator: an edit open
  /// on a screen of the menu (screen 1 or 2) ends as the ESC key ends it.
  void EscapeOpenEdit();
  /// The simulator or the monitor switched, or the model changed: new layout
  /// and, at level 1, the main screen again (an HMI page held up with SEL
  /// goes with the run); at the block items, the block's
  /// screen; any other menu screen gives way to the menu list of the new run
  /// state, whose lines differ.
  void Refresh();
  /// The scan's first step and the link tick: the main screen or HMI page again.
  void RefreshMainScreen();
  /// The simulation tick: the HMI page among the enabled ones, then the main screen.
  void OnSimulationTick();
  /// The frame's timer 7 after SEL on the main screen: the first HMI page from 1 upwards.
  void ShowFirstHmiPage();
  void OnTimer(int id);

  // FbdPanelSide
  void DrawSimulatorView(DrawContext& dc, Size client) override;
  Size PanelExtent() const override { return m_panel.m_geometry.extent; }
  const PanelGeometry& Geometry() const override { return m_panel.m_geometry; }
  void OnPanelButtonDown(Point point, bool onlyLeft) override;
  void OnPanelButtonUp(Point point) override;
  void OnPanelRButtonDown(Point point) override;
  void OnPanelMouseMove(Point point, bool leftHeld) override;
  void OnPanelControlKey(bool down) override;

private:
  // PanelKeyHost
  void Repaint() override;
  void SetCursor(int cursorId) override;
  void ShowMessage(int textId) override { m_host.ShowMessage(textId); }
  void SetModified() override { m_host.SetModified(); }
  /// An HMI page held up with SEL (and its field cursor) belongs to the run
  /// and the visit it was held up in: without it the main screen's keys and
  /// the next scan show the main screen again.
  static void LetGoOfHmiPage(CFBDProgram& program) noexcept;

  ProgramSource m_source;
  FbdPanel m_panel;
  FbdPanelHost& m_host;
  FbdPanelKeys m_keys{m_panel, m_host};
  FbdPanelKeypad m_keypad{m_panel, m_keys, *this};
  std::function<void()> m_repaint;
  std::function<void(int)> m_setCursor;
};

}  // namespace qm

#endif
