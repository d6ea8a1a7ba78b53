#ifndef QM_GUI_UI_INPLACEEDITLIST_H
#define QM_GUI_UI_INPLACEEDITLIST_H

#include "ListEditorGeometry.h"

#include <QPointer>
#include <QTableWidget>

namespace qm::gui {

/**
 * @brief The shared part of the report lists whose cells are edited in place
 * (`CEditListCtrl`, `CEditableListCtrl`): the list neither selects nor focuses
 * rows on a click but tells its owner, puts an editor's text into the cell when
 * the editor ends, and takes the focus (which ends an open editor) before its
 * rows move.
 */
class InPlaceEditList : public QTableWidget {
  Q_OBJECT

public:
  /// The row under a point of the viewport (-1 for none); column gets its column.
  int HitTestSubItem(const QPoint& point, int* column) const;
  /// An editor ended: a text puts it into the cell (an emptied cell is
  /// reported); a cancelled edit changes nothing.
  void OnEndLabelEdit(int row, int column, const QString& text, bool hasText);
  /// An editor closed itself; a list that keeps its open editors forgets it here.
  virtual void editorClosed(QWidget* editor);
  bool isForwardingClick() const noexcept { return m_bForwardingClick; }

signals:
  /// A left click, in viewport coordinates, for the owner to act on.
  void leftButtonPressed(const QPoint& point);
  /// An editor ended with a text, which the cell now shows. An edit cancelled
  /// with Esc reports nothing: what was typed is dropped.
  void labelEditEnded(int row, int column, const QString& text);
  /// A cell is empty after an edit.
  void cellEmptied(int row, int column);
  /// A key the in-place edit passes on to the owner (Ctrl+C, Ctrl+V).
  void keyForwarded(int key);
  void verticallyScrolled(int value);
  void wheelTurned(int delta, const QPoint& point);

protected:
  explicit InPlaceEditList(QWidget* parent);

  /// Opens an editor of type Editor on the cell with the cell's text, keeps it in
  /// slot and gives it the focus; null where placeCellEditor refuses the cell.
  template <class Editor>
  Editor* openEditor(int row, int column, int firstColumn, QPointer<Editor>& slot) {
    const auto rect = placeCellEditor(*this, row, column, firstColumn);
    if (!rect) return nullptr;
    const QTableWidgetItem* cell = item(row, column);
    auto* editor = new Editor(static_cast<typename Editor::ListType&>(*this), row, column,
                              cell ? cell->text() : QString());
    editor->setGeometry(*rect);
    editor->show();
    slot = editor;
    editor->setFocus();
    return editor;
  }
  /// Whether an editor is open (the list takes the focus before it scrolls).
  virtual bool hasOpenEditor() const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  bool m_bForwardingClick = false;
};

}  // namespace qm::gui

#endif
