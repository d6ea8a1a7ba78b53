#include "FindDialogPlacement.h"

#include <QRect>
#include <QWidget>

namespace qm::gui {

void FindDialogPlacement::KeepClearOf(QWidget& dialog, const QRect& found, const QRect& view) {
  constexpr int kGap = 8;
  QRect frame = dialog.frameGeometry();
  if (!frame.intersects(found)) return;
  const int below = found.bottom() + kGap;
  const int above = found.top() - kGap - frame.height();
  frame.moveTop(below + frame.height() <= view.bottom() || above < view.top() ? below : above);
  dialog.move(frame.topLeft());
}

}  // namespace qm::gui
