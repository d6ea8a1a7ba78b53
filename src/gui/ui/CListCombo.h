#ifndef QM_GUI_UI_CLISTCOMBO_H
#define QM_GUI_UI_CLISTCOMBO_H

#include <QComboBox>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place drop-down list of `CEditableListCtrl`. Each choice writes
 * into the list's tables at the list's current row; when the list loses the
 * focus it reports its text to the list and goes away.
 */
class CListCombo : public QComboBox {
  Q_OBJECT

public:
  CListCombo(CEditableListCtrl& list, int row, int column, const QString& initialText);

  int row() const noexcept { return m_nRow; }
  int column() const noexcept { return m_nColumn; }

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  void OnSelChange(int position);

  CEditableListCtrl& mList;
  int m_nRow;
  int m_nColumn;
  QString m_strInitial;
  bool mClosing = false;
};

}  // namespace qm::gui

#endif
