#include "ViewFocus.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qm::gui {

void FocusViewWhenSettled(QWidget& view) {
  view.setFocus();
  // A disabled view refuses the focus: it takes it when the step is over.
  QTimer::singleShot(0, &view, [target = QPointer<QWidget>(&view)] {
    if (target != nullptr && target->isEnabled() && target->isVisible()) target->setFocus();
  });
}

void GiveKeysBackToView(QWidget& view) {
  if (!view.isVisible()) return;
  view.window()->activateWindow();
  FocusViewWhenSettled(view);
}

}  // namespace qm::gui
