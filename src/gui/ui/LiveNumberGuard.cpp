/*
 * Watches a line edit whose number takes effect while it is typed. Edits that hold a number go out
 * as typed; leaving the field or pressing Enter without one sends refused with the range message.
 * HasNumber decides both cases. The guard is a child of the edit and is deleted with it.
 */
#include "LiveNumberGuard.h"

#include <core/ui/HexNumberField.h>
#include <core/ui/IntegerField.h>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qm::gui {

LiveNumberGuard::LiveNumberGuard(QLineEdit& edit, const QString& low, const QString& high)
    : QObject(&edit),
      m_edit(edit),
      m_message(QString::fromStdString(HexNumberField::RangeMessage(low.toStdString(), high.toStdString()))) {
  // textEdited fires for the user's changes only, so a setText from the program is not echoed back
  // as typed.
  connect(&edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (HasNumber(text)) emit typed(text);
  });
  edit.installEventFilter(this);
}

bool LiveNumberGuard::HasNumber(const QString& text) { return IntegerField::HoldsDigit(text.toStdString()); }

bool LiveNumberGuard::eventFilter(QObject* watched, QEvent* event) {
  // Only the user's own leave asks (Tab, a click elsewhere in the window, a
  // shortcut); the window going away, as the simulation ends, asks nothing.
  bool left = false;
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    left = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason;
  }
  // Key_Return is the main key, Key_Enter the one on the keypad.
  const bool enter = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  // A disabled edit stays silent, since the user could not correct it.
  if (watched == &m_edit && (left || enter) && m_edit.isEnabled() && !HasNumber(m_edit.text())) emit refused(m_message);
  // The event is passed on even after a refusal, so the focus change or key press still takes its
  // course.
  return QObject::eventFilter(watched, event);
}

}  // namespace qm::gui
