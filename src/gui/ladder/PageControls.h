#ifndef QM_GUI_LADDER_PAGECONTROLS_H
#define QM_GUI_LADDER_PAGECONTROLS_H

// How the editor pages show their model in their controls: without running
// the controls' change handlers, which answer the user's edits only.

class QComboBox;
class QLineEdit;
class QString;

namespace qm::gui {

/// Shows a text in an edit with the caret at a place (-1: at the end).
void SetEditText(QLineEdit& edit, const QString& text, int caret = -1);

/// Selects an entry of a list (-1: none).
void SelectQuietly(QComboBox& list, int entry);

/// Fills a list with the numbers first..last and selects an entry.
void ShowNumberChoices(QComboBox& list, int first, int last, int entry);

}  // namespace qm::gui

#endif
