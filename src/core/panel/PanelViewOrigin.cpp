#include "PanelViewOrigin.h"

#include <algorithm>

namespace qm {

Point PanelViewOrigin::PanelStart(const Rect& relay, Size page) noexcept {
  const auto axis = [](int first, int length, int shown) {
    return std::max(0, std::min(first + length / 2 - shown / 2, first));
  };
  return {axis(relay.left, relay.width(), page.width), axis(relay.top, relay.height(), page.height)};
}

std::optional<Point> PanelViewOrigin::Follow(const void* program, bool panel, Point current, Point panelStart) noexcept {
  if (program == m_pProgram && panel == m_bPanel) return std::nullopt;
  const bool sameProgram = program == m_pProgram;
  m_pProgram = program;
  m_bPanel = panel;
  if (!sameProgram) {
    m_diagram = {};
    return panel ? panelStart : Point{};
  }
  if (panel) {
    m_diagram = current;
    return panelStart;
  }
  return m_diagram;
}

}  // namespace qm
