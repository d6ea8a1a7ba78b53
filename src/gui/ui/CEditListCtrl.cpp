#include "CEditListCtrl.h"

#include "CListCellEdit.h"
#include "ListEditorGeometry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace qm::gui {

namespace {

/// Draws the cells of column 2 in the fixed font on white, 5 pixels in.
class FixedColumnDelegate final : public QStyledItemDelegate {
public:
  explicit FixedColumnDelegate(CEditListCtrl& list) : QStyledItemDelegate(&list), mList(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (mList.mode() != CEditListCtrl::kFixedFontMode || index.column() != 2) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QRect cell = option.rect.adjusted(2, 0, 0, -1);
    painter->save();
    painter->fillRect(cell, Qt::white);
    painter->setPen(Qt::black);
    painter->setFont(mList.fixedFont());
    painter->drawText(cell.adjusted(5, 1, 0, -1),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
  }

private:
  CEditListCtrl& mList;
};

}  // namespace

CEditListCtrl::CEditListCtrl(const QString& name, QWidget* parent)
    : QTableWidget(parent), m_strName(name) {
  mFixedFont.setFamily(QStringLiteral("Monospace"));
  mFixedFont.setStyleHint(QFont::TypeWriter);
  mFixedFont.setFixedPitch(true);
  mFixedFont.setPixelSize(15);
  mFixedFont.setWeight(QFont::Light);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->setVisible(false);
  setItemDelegate(new FixedColumnDelegate(*this));
}

CEditListCtrl::~CEditListCtrl() {
  // The edit reports to the list when it loses the focus: it goes first.
  delete mEdit;
}

void CEditListCtrl::setMode(int mode) {
  m_nMode = mode;
  viewport()->update();
}

CListCellEdit* CEditListCtrl::openEdit() const {
  return mEdit;
}

int CEditListCtrl::rowsPerPage() const {
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  return std::max(1, viewport()->height() / rowHeight);
}

CListCellEdit* CEditListCtrl::EditSubItem(int row, int column) {
  const auto rect = placeCellEditor(*this, row, column, 2);
  if (!rect) return nullptr;
  const QTableWidgetItem* cell = item(row, column);
  auto* edit = new CListCellEdit(*this, row, column, cell ? cell->text() : QString());
  if (m_nMode == kFixedFontMode) edit->setFont(mFixedFont);
  edit->setGeometry(*rect);
  edit->show();
  mEdit = edit;
  edit->setFocus();
  return edit;
}

int CEditListCtrl::HitTestSubItem(const QPoint& point, int* column) const {
  const QModelIndex index = indexAt(point);
  if (column) *column = index.isValid() ? index.column() : -1;
  return index.isValid() ? index.row() : -1;
}

void CEditListCtrl::OnEndLabelEdit(int row, int column, const QString& text, bool hasText) {
  if (hasText && row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(text);
    if (text.isEmpty()) emit cellEmptied(row, column);
  }
  emit labelEditEnded(row, column, text, hasText);
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
}

void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void CEditListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return;
  QTableWidget::keyPressEvent(event);
}

void CEditListCtrl::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) setFocus();
  QTableWidget::wheelEvent(event);
}

void CEditListCtrl::scrollContentsBy(int dx, int dy) {
  if (!hasFocus() && mEdit) setFocus();
  QTableWidget::scrollContentsBy(dx, dy);
  if (dy != 0) emit verticallyScrolled(verticalScrollBar()->value());
}

}  // namespace qm::gui
