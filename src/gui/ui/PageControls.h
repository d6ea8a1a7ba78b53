#ifndef QM_GUI_UI_PAGECONTROLS_H
#define QM_GUI_UI_PAGECONTROLS_H

// How the editor pages show their model in their controls: without running
// the controls' change handlers, which answer the user's edits only.

#include <core/ui/HexNumberField.h>

#include <QSignalBlocker>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qm::gui {

/// Shows a text in an edit with the caret at a place (-1: at the end).
void SetEditText(QLineEdit& edit, const QString& text, int caret = -1);

/// Gives a masked field the mask of the record shown. The field reformats
/// its old text as if it were typed; that text is another record's and must
/// not reach this one, so no edit is signalled (the page shows the record's
/// value next).
template <class MaskedEdit>
void SetMaskQuietly(MaskedEdit& edit, const QString& mask) {
  if (edit.GetMask() == mask) return;
  const QSignalBlocker quiet(&edit);
  edit.SetMask(mask);
}

/// Selects an entry of a list (-1: none).
void SelectQuietly(QComboBox& list, int entry);

/// Fills a list with the numbers first..last and selects an entry.
void ShowNumberChoices(QComboBox& list, int first, int last, int entry);

/// A model's check of one keystroke in a number field: (the text shown
/// before, the text now, the caret after the key).
using NumberTyping = std::function<HexNumberField::Edit(std::string_view, std::string_view, int)>;

/// A keystroke in a number field: the model's answer is shown with its caret
/// and becomes the field's shown text.
void TypeNumber(QLineEdit& edit, QString& shown, const QString& text, const NumberTyping& type);

/// Fills a list with texts (UTF-8) and selects an entry (-1: none).
void ShowChoices(QComboBox& list, const std::vector<std::string>& entries, int entry);

}  // namespace qm::gui

#endif
