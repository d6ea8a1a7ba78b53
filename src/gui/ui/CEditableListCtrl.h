#ifndef QM_GUI_UI_CEDITABLELISTCTRL_H
#define QM_GUI_UI_CEDITABLELISTCTRL_H

#include <core/ui/EditableListData.h>

#include <QPointer>
#include <QTableWidget>

namespace qm::gui {

class CListCombo;
class CListEdit;
class CListIpEdit;

/**
 * @brief A report list whose cells are edited in place by a text edit with
 * character filters, an IP address edit or a drop-down list. It carries the
 * tables the editors write into (data registers, network I/O rows, IP cells).
 *
 * The owning dialog fills rows and tables, opens an editor when it is told of a
 * click (leftButtonPressed and HitTestSubItem), and reads the tables back. The
 * list itself neither selects nor focuses rows on a click.
 */
class CEditableListCtrl : public QTableWidget {
  Q_OBJECT

public:
  explicit CEditableListCtrl(QWidget* parent = nullptr);
  ~CEditableListCtrl() override;

  qm::EditableListData& data() noexcept { return mData; }
  const qm::EditableListData& data() const noexcept { return mData; }

  /// The text edit on the cell, or null for column 0, a missing cell or a column
  /// 4 pixels wide or less.
  CListEdit* EditSubItem(int row, int column);
  CListIpEdit* EditIpSubItem(int row, int column);
  /// The drop-down list on the cell; the owner fills its items and selection.
  CListCombo* ComboSubItem(int row, int column);
  /// The row under a point of the viewport (-1 for none); column gets its column.
  int HitTestSubItem(const QPoint& point, int* column) const;

  /// An editor ended: a text puts it into the cell; an emptied cell is reported.
  void OnEndLabelEdit(int row, int column, const QString& text, bool hasText);

  int currentRow() const noexcept { return m_nCurRow; }
  void setCurrentRow(int row) noexcept { m_nCurRow = row; }
  bool isForwardingClick() const noexcept { return m_bForwardingClick; }

  CListEdit* openEdit() const;
  CListIpEdit* openIpEdit() const;
  CListCombo* openCombo() const;
  void editorClosed(QWidget* editor);

signals:
  /// A left click, in viewport coordinates, for the owner to act on.
  void leftButtonPressed(const QPoint& point);
  /// An editor ended (with or without a text).
  void labelEditEnded(int row, int column, const QString& text, bool hasText);
  /// A cell is empty after an edit.
  void cellEmptied(int row, int column);
  /// A key the in-place edit passes on to the owner (Ctrl+C, Ctrl+V).
  void keyForwarded(int key);
  void verticallyScrolled(int value);
  void wheelTurned(int delta, const QPoint& point);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  template <class Editor>
  Editor* openEditor(int row, int column, QPointer<Editor>& slot);

  qm::EditableListData mData;
  QPointer<CListEdit> mEdit;
  QPointer<CListIpEdit> mIpEdit;
  QPointer<CListCombo> mCombo;
  int m_nCurRow = 0;
  bool m_bForwardingClick = false;
};

}  // namespace qm::gui

#endif
