/*
 * Maps a key press in a cell editor to a move through the list; nullopt means the key asks for no
 * move.
 */
#include "InPlaceEditor.h"

namespace qm::gui {

std::optional<qm::ListNavKey> cellNavKey(const QKeyEvent& event, bool tabMoves) {
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_Tab:
      if (!tabMoves) return std::nullopt;
      // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab; both mean BackTab.
      return event.modifiers() & Qt::ShiftModifier ? qm::ListNavKey::BackTab
                                                   : qm::ListNavKey::Tab;
    case Qt::Key_Backtab:
      return tabMoves ? std::optional(qm::ListNavKey::BackTab) : std::nullopt;
    case Qt::Key_Up:
      return qm::ListNavKey::Up;
    case Qt::Key_Down:
      return qm::ListNavKey::Down;
    case Qt::Key_Home:
      // Without Ctrl, Home and End remain cursor keys of the edit.
      return ctrl ? std::optional(qm::ListNavKey::FirstRow) : std::nullopt;
    case Qt::Key_End:
      return ctrl ? std::optional(qm::ListNavKey::LastRow) : std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace qm::gui
