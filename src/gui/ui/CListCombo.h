#ifndef QM_GUI_UI_CLISTCOMBO_H
#define QM_GUI_UI_CLISTCOMBO_H

#include "InPlaceEditor.h"

#include <QComboBox>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place drop-down list of `CEditableListCtrl`. Each choice writes
 * into the list's tables at the list's current row; when the list loses the
 * focus it reports its text to the list and goes away.
 */
class CListCombo : public InPlaceEditor<QComboBox, CEditableListCtrl> {
  Q_OBJECT

public:
  CListCombo(CEditableListCtrl& list, int row, int column, const QString& initialText);

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  void OnSelChange(int position);
};

}  // namespace qm::gui

#endif
