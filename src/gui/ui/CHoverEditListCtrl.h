#ifndef QM_GUI_UI_CHOVEREDITLISTCTRL_H
#define QM_GUI_UI_CHOVEREDITLISTCTRL_H

#include <QTableWidget>

namespace qm::gui {

/**
 * @brief A single-selection result list (compare results, find-all results) that
 * draws its selected row on white with a blue outline and passes its clicks,
 * double clicks and keys on to its dialog. A click selects the row under the
 * pointer; the arrow keys do not move the selection.
 */
class CHoverEditListCtrl : public QTableWidget {
  Q_OBJECT

public:
  static constexpr QRgb kOutline = qRgb(10, 33, 192);

  explicit CHoverEditListCtrl(const QString& name = {}, QWidget* parent = nullptr);

  int HitTestSubItem(const QPoint& point, int* column) const;
  const QString& name() const noexcept { return m_strName; }
  bool isForwardingClick() const noexcept { return m_bForwardingClick; }
  /// The selected row, or -1.
  int selectedRow() const;

signals:
  void leftButtonPressed(const QPoint& point);
  void rowDoubleClicked(const QPoint& point);
  void rightButtonPressed(const QPoint& point);
  void keyForwarded(int key, Qt::KeyboardModifiers modifiers);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_strName;
  bool m_bForwardingClick = false;
};

}  // namespace qm::gui

#endif
