#ifndef QM_GUI_UI_CLISTIPEDIT_H
#define QM_GUI_UI_CLISTIPEDIT_H

#include <QLineEdit>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place IP address edit of `CEditableListCtrl`: four dotted fields
 * of 0..255. When it loses the focus it reports its text to the list and stores
 * the address into the network I/O row or IP cell of its row.
 */
class CListIpEdit : public QLineEdit {
  Q_OBJECT

public:
  CListIpEdit(CEditableListCtrl& list, int row, int column, const QString& initialText);

  int row() const noexcept { return m_nRow; }
  int column() const noexcept { return m_nColumn; }

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  CEditableListCtrl& mList;
  int m_nRow;
  int m_nColumn;
  QString m_strInitial;
  bool mClosing = false;
};

}  // namespace qm::gui

#endif
