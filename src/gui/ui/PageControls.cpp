/*
 * Puts model values into edits and lists with the control's signals blocked for the length of the
 * call. A keystroke takes a longer way: the model's check gets the old text, the new text and the
 * caret, and its answer is shown in the same quiet manner.
 */
#include "PageControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace qm::gui {

void SetEditText(QLineEdit& edit, const QString& text, int caret) {
  const QSignalBlocker block(&edit);
  edit.setText(text);
  const int length = static_cast<int>(text.size());
  // Caret 9 in "123" is held at 3, the text's length.
  edit.setCursorPosition(caret < 0 ? length : std::min(caret, length));
}

void SelectQuietly(QComboBox& list, int entry) {
  const QSignalBlocker block(&list);
  list.setCurrentIndex(entry);
}

void ShowNumberChoices(QComboBox& list, int first, int last, int entry) {
  const QSignalBlocker block(&list);
  list.clear();
  for (int n = first; n <= last; ++n) list.addItem(QString::number(n));
  list.setCurrentIndex(entry);
}

void TypeNumber(QLineEdit& edit, QString& shown, const QString& text, const NumberTyping& type) {
  const HexNumberField::Edit typed = type(shown.toStdString(), text.toStdString(), edit.cursorPosition());
  SetEditText(edit, QString::fromStdString(typed.text), typed.caret);
  // Read back from the edit, which may have cut or masked the text, so the next keystroke is
  // compared with what the field really shows.
  shown = edit.text();
}

void ShowChoices(QComboBox& list, const std::vector<std::string>& entries, int entry) {
  const QSignalBlocker block(&list);
  list.clear();
  for (const std::string& text : entries) list.addItem(QString::fromStdString(text));
  list.setCurrentIndex(entry);
}

}  // namespace qm::gui
