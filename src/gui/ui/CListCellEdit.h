#ifndef QM_GUI_UI_CLISTCELLEDIT_H
#define QM_GUI_UI_CLISTCELLEDIT_H

#include <QLineEdit>

namespace qm::gui {

class CEditListCtrl;

/**
 * @brief The in-place edit of `CEditListCtrl`. Tab, Shift+Tab, Enter, the arrows
 * and the page keys move it to other cells (which the list may refuse); Esc
 * cancels; it widens itself as the text grows, up to the list's right edge.
 */
class CListCellEdit : public QLineEdit {
  Q_OBJECT

public:
  CListCellEdit(CEditListCtrl& list, int row, int column, const QString& initialText);

  int row() const noexcept { return m_nRow; }
  int column() const noexcept { return m_nColumn; }
  bool isCancelled() const noexcept { return m_bCancelled; }

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void NotifyEndEdit();
  void widenToText();

  CEditListCtrl& mList;
  int m_nRow;
  int m_nColumn;
  QString m_strInitial;
  bool m_bCancelled = false;
  bool mClosing = false;
};

}  // namespace qm::gui

#endif
