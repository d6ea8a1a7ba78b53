#ifndef QM_CORE_PANEL_LADDER_LADDERPANELINPUT_H
#define QM_CORE_PANEL_LADDER_LADDERPANELINPUT_H

#include <core/platform/DrawContext.h>

namespace qm {

/// Button and modifier flags of a panel mouse event, as window messages carry them.
namespace PanelInputFlag {
inline constexpr int kLeftButton = 0x01;
inline constexpr int kRightButton = 0x02;
inline constexpr int kShift = 0x04;
inline constexpr int kControl = 0x08;
}  // namespace PanelInputFlag

/**
 * @brief The simulated relay front panel as the ladder view hands it the mouse
 *        and the keyboard in panel mode. Points are the view's document points
 *        (client point plus scroll position); flags are PanelInputFlag bits.
 *
 * This base does nothing: the default of a view without a panel.
 */
class LadderPanelInput {
public:
  virtual ~LadderPanelInput() = default;

  virtual void OnPanelMouseMove(Point /*point*/, int /*flags*/) {}
  virtual void OnPanelButtonDown(Point /*point*/, int /*flags*/) {}
  virtual void OnPanelButtonUp(Point /*point*/, int /*flags*/) {}
  /// The right button toggles the alternate key mode where the screen has one.
  virtual void OnPanelRButtonDown(Point /*point*/) {}
  virtual void OnPanelRButtonUp(Point /*point*/) {}
  /// Key-down of keypad 1..9 other than 5: shows the panel key pressed.
  virtual void HighlightNumpadKey(int /*digit*/) {}
  /// Key-up of the same keys: performs the panel key.
  virtual void DispatchNumpadKey(int /*digit*/) {}
  /// Ctrl going down or up: the latch of the key inputs Z01..Z04.
  virtual void OnPanelControlKey(bool /*down*/) {}
  /// The panel's ESC key, as the frame presses it before it links, switches
  /// the simulator or leaves the panel.
  virtual void OnPanelKeyEsc() {}
};

}  // namespace qm

#endif
