/*
 * Slides a dialog vertically off a found rectangle, leaving its horizontal position alone.
 */
#include "FindDialogPlacement.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace qm::gui {

void FindDialogPlacement::KeepClearOf(QWidget& dialog, const QRect& found, const QWidget& view) {
  constexpr int kGap = 8;
  QRect frame = dialog.frameGeometry();
  if (!frame.intersects(found)) return;
  const QRect shown(view.mapToGlobal(QPoint(0, 0)), view.size());
  const int below = found.bottom() + kGap;
  const int above = found.top() - kGap - frame.height();
  // With found rows 100..120, a frame 200 high and a view starting at 0, above is -108, so the
  // frame goes to 128 even without room there.
  frame.moveTop(below + frame.height() <= shown.bottom() || above < shown.top() ? below : above);
  dialog.move(frame.topLeft());
}

}  // namespace qm::gui
