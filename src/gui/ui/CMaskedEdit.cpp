/*
 * Keeps a QLineEdit and a core edit model in step, with the model deciding what an edit does. Each
 * operation is routed: the widget's text and selection are copied into the model, the model acts,
 * and its result is copied back. The key, mouse, input method and menu handlers exist to steer
 * user input into that path instead of QLineEdit's own editing. Plain setText() stays outside it,
 * and the next routed operation picks its text up.
 */
#include "CMaskedEdit.h"

#include <core/ui/MaskedEditModel.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

namespace qm::gui {

CMaskedEdit::CMaskedEdit(qm::MaskedEditModel& model, QWidget* parent)
    : QLineEdit(parent), mModel(&model) {
  // Dropped text would bypass the behaviour.
  setAcceptDrops(false);
}

CMaskedEdit::~CMaskedEdit() = default;

// Latin-1 takes one byte per character, where UTF-8 would need two for an "é", so caret and
// selection offsets are the same numbers in the widget and in the model.
std::string CMaskedEdit::toCore(const QString& text) {
  return text.toLatin1().toStdString();
}

QString CMaskedEdit::fromCore(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The widget is the source of truth before an operation, since the caret moves and setText() runs
// without the model knowing. The text goes in first, because the selection offsets refer to it;
// without a selection both ends are the caret.
void CMaskedEdit::pullState() {
  const std::string current = toCore(text());
  if (current != mModel->GetText()) mModel->setTextUnchecked(current);
  if (hasSelectedText()) {
    const int start = selectionStart();
    mModel->setSel(start, start + static_cast<int>(selectedText().size()));
  } else {
    mModel->setSel(cursorPosition(), cursorPosition());
  }
}

// The selection is set after the text because setText() moves the caret to the end. setText() does
// not emit textEdited either, so it is emitted here, last, when listeners can already read the
// final text and caret. That holds for every routed change, including SetText() from a program.
// Several refusals in one operation give a single beep.
void CMaskedEdit::pushState() {
  const QString newText = fromCore(mModel->GetText());
  const bool changed = newText != text();
  if (changed) setText(newText);
  const int start = mModel->selStart();
  const int end = mModel->selEnd();
  if (start == end) {
    setCursorPosition(start);
  } else {
    setSelection(start, end - start);
  }
  if (mModel->takeBeeps() > 0) QApplication::beep();
  if (changed) emit textEdited(newText);
}

void CMaskedEdit::SetText(const QString& text) {
  route([&] { mModel->SetText(toCore(text)); });
}

void CMaskedEdit::setWindowText(const QString& text) {
  route([&] { mModel->setWindowText(toCore(text)); });
}

void CMaskedEdit::Revalidate() {
  route([&] { mModel->Revalidate(); });
}

QString CMaskedEdit::MakeValidText() {
  QString valid;
  route([&] { valid = fromCore(mModel->MakeValidText()); });
  return valid;
}

void CMaskedEdit::SetBackgroundColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

QColor CMaskedEdit::GetBackgroundColor() const {
  return palette().color(QPalette::Base);
}

void CMaskedEdit::SetTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

QColor CMaskedEdit::GetTextColor() const {
  return palette().color(QPalette::Text);
}

// The whole string is one routed operation, so textEdited comes at most once however many
// characters it holds.
void CMaskedEdit::insert(const QString& text) {
  route([&] {
    for (QChar c : text) {
      if (c.unicode() < 0x100) mModel->typeChar(static_cast<char>(c.unicode()));
    }
  });
}

void CMaskedEdit::paste() {
  const QString clip = QApplication::clipboard()->text();
  route([&] { mModel->paste(toCore(clip)); });
}

void CMaskedEdit::cut() {
  std::string copied;
  route([&] { copied = mModel->cut(); });
  // An empty result leaves the clipboard as it was instead of wiping it.
  if (!copied.empty()) QApplication::clipboard()->setText(fromCore(copied));
}

void CMaskedEdit::clearSelection() {
  route([&] { mModel->clear(); });
}

// Order matters: a read-only field keeps QLineEdit's handling, then the shortcuts for cut and
// paste are matched before single keys are looked at. Up and Down go to the model with any
// modifier, Delete and Backspace only without Ctrl, Alt or Meta.
void CMaskedEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    cut();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    paste();
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (event->key()) {
    case Qt::Key_Delete:
      if (plain) {
        route([&] { mModel->keyDown(qm::EditKey::Delete); });
        return;
      }
      break;
    case Qt::Key_Up:
      route([&] { mModel->keyDown(qm::EditKey::Up); });
      return;
    case Qt::Key_Down:
      route([&] { mModel->keyDown(qm::EditKey::Down); });
      return;
    case Qt::Key_Backspace:
      if (plain) {
        route([&] { mModel->typeChar(qm::kBackspace); });
        return;
      }
      break;
    default:
      break;
  }
  const QString typed = event->text();
  if (plain && typed.size() == 1 && typed[0].isPrint()) {
    // Characters the single-byte text cannot hold are not taken.
    if (typed[0].unicode() < 0x100) insert(typed);
    // Returns even when the character was not taken, otherwise QLineEdit would insert it itself.
    return;
  }
  // Navigation, copy and the dialog's keys stay the control's; an edit of its own
  // (delete word, undo and the like) would bypass the behaviour and is undone.
  const QString before = text();
  QLineEdit::keyPressEvent(event);
  if (text() != before) {
    const int caret = cursorPosition();
    setText(before);
    // The caret is kept where the undone edit left it, limited to the restored text's length, as
    // setText() would leave it at the end.
    setCursorPosition(std::min(caret, static_cast<int>(before.size())));
  }
}

void CMaskedEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection clipboard where there is one.
  QClipboard* clipboard = QApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
    const QString selection = clipboard->text(QClipboard::Selection);
    // The caret moves to the click first, because route() reads the paste position from the
    // widget.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    route([&] { mModel->paste(toCore(selection)); });
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// Only committed text is used. QLineEdit's handler is not called, as it would insert the text past
// the model.
void CMaskedEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) insert(event->commitString());
  event->accept();
}

void CMaskedEdit::contextMenuEvent(QContextMenuEvent* event) {
  // Built here rather than by QLineEdit, so that cut, paste and delete go
  // through the behaviour.
  QMenu menu(this);
  const bool writable = !isReadOnly();
  const bool selected = hasSelectedText();
  menu.addAction(tr("Cu&t"), this, &CMaskedEdit::cut)->setEnabled(writable && selected);
  menu.addAction(tr("&Copy"), this, &QLineEdit::copy)->setEnabled(selected);
  menu.addAction(tr("&Paste"), this, &CMaskedEdit::paste)
      ->setEnabled(writable && !QApplication::clipboard()->text().isEmpty());
  menu.addAction(tr("Delete"), this, &CMaskedEdit::clearSelection)
      ->setEnabled(writable && selected);
  menu.addSeparator();
  menu.addAction(tr("Select All"), this, &QLineEdit::selectAll)->setEnabled(!text().isEmpty());
  menu.exec(event->globalPos());
}

}  // namespace qm::gui
