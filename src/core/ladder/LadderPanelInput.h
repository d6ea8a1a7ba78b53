#ifndef QM_CORE_LADDER_LADDERPANELINPUT_H
#define QM_CORE_LADDER_LADDERPANELINPUT_H

#include <core/platform/DrawContext.h>

namespace qm {

/**
 * @brief The simulated relay front panel as the ladder view hands it the mouse
 *        and the numeric keypad in panel mode. Points are the view's
 *        document points (client point plus scroll position).
 *
 * This base does nothing: the default until the panel emulation implements it.
 */
class LadderPanelInput {
public:
  virtual ~LadderPanelInput() = default;

  virtual void OnPanelMouseMove(Point /*point*/) {}
  virtual void OnPanelButtonDown(Point /*point*/) {}
  virtual void OnPanelButtonUp(Point /*point*/) {}
  /// Key-down of keypad 1..9 other than 5: shows the panel key pressed.
  virtual void HighlightNumpadKey(int /*digit*/) {}
  /// Key-up of the same keys: performs the panel key.
  virtual void DispatchNumpadKey(int /*digit*/) {}
  /// The panel's ESC key.
  virtual void OnPanelKeyEsc() {}
  /// The panel is inside a value edit.
  virtual bool IsEditing() const { return false; }
};

}  // namespace qm

#endif
