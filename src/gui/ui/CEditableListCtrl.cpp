#include "CEditableListCtrl.h"

#include "CListCombo.h"
#include "CListEdit.h"
#include "CListIpEdit.h"
#include "ListEditorGeometry.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace qm::gui {

CEditableListCtrl::CEditableListCtrl(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->setVisible(false);
}

CEditableListCtrl::~CEditableListCtrl() {
  // Editors write into the tables when they lose the focus: they go first.
  delete mEdit;
  delete mIpEdit;
  delete mCombo;
}

template <class Editor>
Editor* CEditableListCtrl::openEditor(int row, int column, QPointer<Editor>& slot) {
  const auto rect = placeCellEditor(*this, row, column, 1);
  if (!rect) return nullptr;
  const QTableWidgetItem* cell = item(row, column);
  auto* editor = new Editor(*this, row, column, cell ? cell->text() : QString());
  editor->setGeometry(*rect);
  editor->show();
  slot = editor;
  editor->setFocus();
  return editor;
}

CListEdit* CEditableListCtrl::EditSubItem(int row, int column) {
  return openEditor(row, column, mEdit);
}

CListIpEdit* CEditableListCtrl::EditIpSubItem(int row, int column) {
  return openEditor(row, column, mIpEdit);
}

CListCombo* CEditableListCtrl::ComboSubItem(int row, int column) {
  return openEditor(row, column, mCombo);
}

int CEditableListCtrl::HitTestSubItem(const QPoint& point, int* column) const {
  const QModelIndex index = indexAt(point);
  if (column) *column = index.isValid() ? index.column() : -1;
  return index.isValid() ? index.row() : -1;
}

void CEditableListCtrl::OnEndLabelEdit(int row, int column, const QString& text,
                                       bool hasText) {
  if (hasText && row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(text);
    if (text.isEmpty()) emit cellEmptied(row, column);
  }
  emit labelEditEnded(row, column, text, hasText);
}

CListEdit* CEditableListCtrl::openEdit() const {
  return mEdit;
}

CListIpEdit* CEditableListCtrl::openIpEdit() const {
  return mIpEdit;
}

CListCombo* CEditableListCtrl::openCombo() const {
  return mCombo;
}

void CEditableListCtrl::editorClosed(QWidget* editor) {
  if (editor == mEdit) mEdit = nullptr;
  if (editor == mIpEdit) mIpEdit = nullptr;
  if (editor == mCombo) mCombo = nullptr;
}

void CEditableListCtrl::mousePressEvent(QMouseEvent* event) {
  // The owner decides what a click means; the list neither selects nor focuses.
  if (event->button() == Qt::LeftButton) {
    m_bForwardingClick = true;
    emit leftButtonPressed(event->position().toPoint());
    m_bForwardingClick = false;
  }
}

void CEditableListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void CEditableListCtrl::wheelEvent(QWheelEvent* event) {
  // Taking the focus closes an open editor before the rows move.
  if (!hasFocus()) setFocus();
  emit wheelTurned(event->angleDelta().y(), event->position().toPoint());
  QTableWidget::wheelEvent(event);
}

void CEditableListCtrl::scrollContentsBy(int dx, int dy) {
  if (!hasFocus() && (mEdit || mIpEdit || mCombo)) setFocus();
  QTableWidget::scrollContentsBy(dx, dy);
  if (dy != 0) emit verticallyScrolled(verticalScrollBar()->value());
}

}  // namespace qm::gui
