#ifndef QM_CORE_PANEL_PANELVIEWORIGIN_H
#define QM_CORE_PANEL_PANELVIEWORIGIN_H

#include <core/panel/PanelGeometry.h>
#include <core/platform/DrawContext.h>

#include <optional>

namespace qm {

/**
 * @brief Where a view that shows a program's diagram, or its relay panel in
 *        panel mode, stands scrolled when the program or the mode changes.
 *
 * Each program shown starts at the top-left corner; the panel starts with
 * its relay in view once that is laid out, and leaving it brings back the
 * diagram's origin of before. The program is only compared, never followed.
 */
class PanelViewOrigin {
public:
  /// The diagram's origin the view scrolls to now that it shows this program
  /// in this mode, scrolled to current; none while neither changed, and none
  /// for a panel, whose start waits for its relay's layout (PanelLaidOut).
  std::optional<Point> Follow(const void* program, bool panel, Point current) noexcept;

  /// Where the view scrolls once the panel is laid out, shown in a page of
  /// this size: its relay's start the first time after the panel was shown,
  /// none after that (the user's scrolling stays).
  std::optional<Point> PanelLaidOut(const PanelGeometry& geometry, Size page) noexcept;

  /// Where a panel opens: its relay picture centred in the page, or its
  /// top-left corner at the page's where the picture is the larger.
  static Point PanelStart(const Rect& relay, Size page) noexcept;

private:
  const void* m_pProgram = nullptr;
  bool m_bPanel = false;
  Point m_diagram;  ///< the diagram's origin while the panel is shown
  bool m_bPanelStartDue = false;  ///< the panel was shown: its layout scrolls the relay into view
};

}  // namespace qm

#endif
