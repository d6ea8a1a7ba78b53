#ifndef QM_CORE_PANEL_PANELVIEWORIGIN_H
#define QM_CORE_PANEL_PANELVIEWORIGIN_H

#include <core/platform/DrawContext.h>

#include <optional>

namespace qm {

/**
 * @brief Where a view that shows a program's diagram, or its relay panel in
 *        panel mode, stands scrolled when the program or the mode changes.
 *
 * Each program shown starts at the top-left corner; the panel starts with
 * its relay in view, and leaving it brings back the diagram's origin of before. The
 * program is only compared, never followed.
 */
class PanelViewOrigin {
public:
  /// The origin the view scrolls to now that it shows this program in this
  /// mode, scrolled to current; none while neither changed. The panel opens
  /// at panelStart.
  std::optional<Point> Follow(const void* program, bool panel, Point current, Point panelStart = {}) noexcept;

  /// Where a panel opens: its relay picture centred in the page, or its
  /// top-left corner at the page's where the picture is the larger.
  static Point PanelStart(const Rect& relay, Size page) noexcept;

private:
  const void* m_pProgram = nullptr;
  bool m_bPanel = false;
  Point m_diagram;  ///< the diagram's origin while the panel is shown
};

}  // namespace qm

#endif
