/*
 * Shows a table whose cells are edited by a child widget held in mEdit. EditSubItem hands that
 * pointer and the first editable column to the base's openEditor, while openEdit and hasOpenEditor
 * read the same guarded pointer, so they report nothing open once the widget is destroyed. The
 * delegate asks the list for its mode and font while painting, which is why setMode needs no more
 * than a viewport repaint.
 */
#include "CEditListCtrl.h"

#include "CListCellEdit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qm::gui {

namespace {

/// Columns 0 and 1 are not edited in place.
constexpr int kFirstEditColumn = 2;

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
    // Leaves 2 pixels at the left and 1 at the bottom unfilled. With the inset below, text starts
    // 2 + 5 = 7 pixels from the cell's left edge.
    QRect cell = option.rect.adjusted(2, 0, 0, -1);
    // The view passes one painter from cell to cell, so pen and font must not leak into the next
    // one.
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
    : InPlaceEditList(parent), m_strName(name) {
  mFixedFont.setFamily(QStringLiteral("Monospace"));
  mFixedFont.setStyleHint(QFont::TypeWriter);
  mFixedFont.setFixedPitch(true);
  mFixedFont.setPixelSize(15);
  mFixedFont.setWeight(QFont::Light);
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
  // The lower bound of 1 avoids a division by zero. A partly visible row is not counted: 205
  // pixels with 20-pixel rows give 10.
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  return std::max(1, viewport()->height() / rowHeight);
}

CListCellEdit* CEditListCtrl::EditSubItem(int row, int column) {
  return openEditor(row, column, kFirstEditColumn, mEdit);
}

void CEditListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return;
  QTableWidget::keyPressEvent(event);
}

bool CEditListCtrl::hasOpenEditor() const {
  return !mEdit.isNull();
}

}  // namespace qm::gui
