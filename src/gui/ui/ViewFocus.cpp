#include "ViewFocus.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qm::gui {

namespace {

/// Watches one window's hiding for the view it serves.
class KeysBackFilter final : public QObject {
public:
  KeysBackFilter(QWidget& window, QWidget& view) : QObject(&window), m_window(window), m_view(&view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_window && event->type() == QEvent::Hide && !event->spontaneous() && m_view != nullptr) {
      GiveKeysBackIfFree(*m_view, &m_window);
    }
    return false;
  }

private:
  QWidget& m_window;
  QPointer<QWidget> m_view;
};

}  // namespace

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

void GiveKeysBackIfFree(QWidget& view, const QWidget* closing) {
  // The window going, or the view's own one that the going window left
  // active, holds no keys of its own; any other window is one the user chose.
  const QWidget* active = QApplication::activeWindow();
  const bool free = active == nullptr || active == view.window() || (closing != nullptr && active == closing->window());
  if (free) GiveKeysBackToView(view);
}

void KeysBackOnHide(QWidget& window, QWidget& view) { window.installEventFilter(new KeysBackFilter(window, view)); }

}  // namespace qm::gui
