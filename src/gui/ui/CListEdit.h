#ifndef QM_GUI_UI_CLISTEDIT_H
#define QM_GUI_UI_CLISTEDIT_H

#include "InPlaceEditor.h"

#include <QLineEdit>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place text edit of `CEditableListCtrl`. Typed characters pass the
 * list's filter for the edit's row; when the edit loses the focus it writes its
 * text into the list's tables, reports its end to the list and goes away.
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
  void typeCharacter(QKeyEvent* event);
};

}  // namespace qm::gui

#endif
