/*
 * Works out where the view scrolls after its program or mode changes. Follow remembers the
 * diagram's position on the way into panel mode and hands it back on the way out; entering the
 * panel only marks a start as due, which PanelLaidOut answers once, when the relay's geometry
 * exists.
 */
#include "PanelViewOrigin.h"

#include <algorithm>

namespace qm {

Point PanelViewOrigin::PanelStart(const Rect& relay, Size page) noexcept {
  const auto axis = [](int first, int length, int shown) {
    // A relay 100 wide at 300 in a page of 200 gives 300 + 50 - 100 = 250; one 400 wide would give
    // 400 and is held to its own edge, 300.
    return std::max(0, std::min(first + length / 2 - shown / 2, first));
  };
  return {axis(relay.left, relay.width(), page.width), axis(relay.top, relay.height(), page.height)};
}

std::optional<Point> PanelViewOrigin::Follow(const void* program, bool panel, Point current) noexcept {
  if (program == m_pProgram && panel == m_bPanel) return std::nullopt;
  // A position saved for the previous program must not carry over, even when the panel stays
  // shown.
  if (program != m_pProgram) m_diagram = {};
  else if (panel) m_diagram = current;
  m_pProgram = program;
  m_bPanel = panel;
  // The relay is laid out for this program and screen only after this: its
  // layout scrolls to it.
  m_bPanelStartDue = panel;
  if (panel) return std::nullopt;
  return m_diagram;
}

std::optional<Point> PanelViewOrigin::PanelLaidOut(const PanelGeometry& geometry, Size page) noexcept {
  if (!m_bPanelStartDue) return std::nullopt;
  m_bPanelStartDue = false;
  const Point& at = geometry.origin;
  return PanelStart(Rect::fromSize(at.x, at.y, geometry.picture.width, geometry.picture.height), page);
}

}  // namespace qm
