#ifndef QM_GUI_LADDER_LADDERCURSORS_H
#define QM_GUI_LADDER_LADDERCURSORS_H

#include <QCursor>

namespace qm::gui {

/**
 * @brief The mouse cursors of the ladder view by resource id, drawn by code:
 *        a pen with the armed tool's symbol where the tool acts, a no-entry
 *        sign where it cannot, a pointing hand over the grid in selection mode.
 */
class LadderCursors final {
public:
  LadderCursors() = delete;

  /// The cursor of an id (0 or an unknown id: the arrow).
  static QCursor Cursor(int id);
};

}  // namespace qm::gui

#endif
