#ifndef QM_GUI_UI_CLISTCELLEDIT_H
#define QM_GUI_UI_CLISTCELLEDIT_H

#include "InPlaceEditor.h"

#include <QLineEdit>

namespace qm::gui {

class CEditListCtrl;

/**
 * @brief The in-place edit of `CEditListCtrl`. Tab, Shift+Tab, Enter, the arrows
 * and the page keys move it to other cells (which the list may refuse); Esc
 * cancels; it widens itself as the text grows, up to the list's right edge.
 */
class CListCellEdit : public InPlaceEditor<QLineEdit, CEditListCtrl> {
  Q_OBJECT

public:
  CListCellEdit(CEditListCtrl& list, int row, int column, const QString& initialText);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void moveTo(qm::ListNavKey key);
  void widenToText();
};

}  // namespace qm::gui

#endif
