#ifndef QM_CORE_FBD_FBDPANELSIDE_H
#define QM_CORE_FBD_FBDPANELSIDE_H

#include <core/panel/PanelGeometry.h>
#include <core/platform/DrawContext.h>

namespace qm {

/**
 * @brief The simulated relay front panel as the FBD view routes to it in
 *        panel mode: its painting and the mouse. Points are the panel's own
 *        pixels (the view's client point plus its scroll position).
 *
 * FbdDevicePanel, the panel the FBD frame gives its view, overrides every
 * member; the defaults here paint nothing, lay out nothing and ignore the
 * mouse and Ctrl.
 */
class FbdPanelSide {
public:
  virtual ~FbdPanelSide() = default;

  virtual void DrawSimulatorView(DrawContext& /*dc*/, Size /*client*/) {}
  /// What the view scrolls over while the panel is shown.
  virtual Size PanelExtent() const { return {}; }
  /// Where the relay and its parts are laid out.
  virtual const PanelGeometry& Geometry() const {
    static const PanelGeometry none;
    return none;
  }
  /// onlyLeft: the left button alone, without Shift or Ctrl.
  virtual void OnPanelButtonDown(Point /*point*/, bool /*onlyLeft*/) {}
  virtual void OnPanelButtonUp(Point /*point*/) {}
  /// leftHeld: exactly the left button is held.
  virtual void OnPanelMouseMove(Point /*point*/, bool /*leftHeld*/) {}
  virtual void OnPanelRButtonDown(Point /*point*/) {}
  /// The keyboard's Ctrl key down (true) or up while the panel is shown.
  virtual void OnPanelControlKey(bool /*down*/) {}
};

}  // namespace qm

#endif
