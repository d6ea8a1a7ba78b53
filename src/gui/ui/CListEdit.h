#ifndef QM_GUI_UI_CLISTEDIT_H
#define QM_GUI_UI_CLISTEDIT_H

#include "InPlaceEditor.h"

#include <QLineEdit>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place text edit of `CEditableListCtrl`. Typed and pasted text
 * pass the list's filter for the edit's row; Enter, and losing the focus, write
 * the text into the list's tables and its cell, so the cell never shows what the
 * tables do not hold. Losing the focus then ends the edit.
 * Up, Down, Ctrl+Home and Ctrl+End move it to another row of the same column.
 */
class CListEdit : public InPlaceEditor<QLineEdit, CEditableListCtrl> {
  Q_OBJECT

public:
  CListEdit(CEditableListCtrl& list, int row, int column, const QString& initialText);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  enum class Store { Stored, Refused, KeepOpen };

  void typeCharacter(QKeyEvent* event);
  /// Writes the text into the tables and shows it (and what the tables made of
  /// it) in the row's cells.
  Store StoreText();
  /// Whether the clipboard's text may replace the selection.
  bool acceptsPaste() const;
};

}  // namespace qm::gui

#endif
