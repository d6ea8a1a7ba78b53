#ifndef QM_GUI_UI_CLISTIPEDIT_H
#define QM_GUI_UI_CLISTIPEDIT_H

#include "InPlaceEditor.h"

#include <QLineEdit>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place IP address edit of `CEditableListCtrl`: four dotted fields
 * of 0..255. When it loses the focus it reports its text to the list and stores
 * the address into the network I/O row or IP cell of its row.
 */
class CListIpEdit : public InPlaceEditor<QLineEdit, CEditableListCtrl> {
  Q_OBJECT

public:
  CListIpEdit(CEditableListCtrl& list, int row, int column, const QString& initialText);

protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace qm::gui

#endif
