#ifndef QM_GUI_UI_CLISTEDIT_H
#define QM_GUI_UI_CLISTEDIT_H

#include <QLineEdit>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The in-place text edit of `CEditableListCtrl`. Typed characters pass the
 * list's filter for the edit's row; when the edit loses the focus it writes its
 * text into the list's tables, reports its end to the list and goes away.
 * Up, Down, Ctrl+Home and Ctrl+End move it to another row of the same column.
 */
class CListEdit : public QLineEdit {
  Q_OBJECT

public:
  CListEdit(CEditableListCtrl& list, int row, int column, const QString& initialText);

  int row() const noexcept { return m_nRow; }
  int column() const noexcept { return m_nColumn; }
  bool isCancelled() const noexcept { return m_bCancelled; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

private:
  void NotifyEndEdit();
  void typeCharacter(QKeyEvent* event);

  CEditableListCtrl& mList;
  int m_nRow;
  int m_nColumn;
  QString m_strInitial;
  bool m_bCancelled = false;
  bool mClosing = false;
};

}  // namespace qm::gui

#endif
