#include "PanelViewOrigin.h"

namespace qm {

std::optional<Point> PanelViewOrigin::Follow(const void* program, bool panel, Point current) noexcept {
  if (program == m_pProgram && panel == m_bPanel) return std::nullopt;
  const bool sameProgram = program == m_pProgram;
  m_pProgram = program;
  m_bPanel = panel;
  if (!sameProgram) {
    m_diagram = {};
    return Point{};
  }
  if (panel) {
    m_diagram = current;
    return Point{};
  }
  return m_diagram;
}

}  // namespace qm
