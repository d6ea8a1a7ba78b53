/*
 * Lists the blocks of a function block program with their symbols and edits a symbol through one
 * line edit laid over its cell. Load fills model and grid row for row, a double click places the
 * edit, and CommitCellEdit takes its text into the model and the cell. The program itself changes
 * only in Apply, reached from OK, from a Yes on closing or from a Yes in Release.
 */
#include "CSymbolGridDlg.h"

#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ui/CYesNoCancelDlg.h>
#include <gui/ui/UiText.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

constexpr int kSymbolColumn = 1;

QTableWidgetItem* Cell(const std::string& gbk, bool editable) {
  auto* item = new QTableWidgetItem(Utf8Text(GbkToUtf8(gbk)));
  // The grid edits through its own line edit, never through the item's editor.
  item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
  return item;
}

}  // namespace

CSymbolGridDlg::CSymbolGridDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CSymbolGridDlg"));
  setWindowTitle(LanguageText("Symbol", "记号"));
  m_grid = new QTableWidget(0, 2, this);
  m_grid->setObjectName(QStringLiteral("grdSymbols"));
  m_grid->setHorizontalHeaderLabels({TableText(kLabelHeader), TableText(kSymbolHeader)});
  m_grid->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->verticalHeader()->hide();
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // As a child of the viewport the edit shares the coordinates of visualItemRect, so a cell's
  // rectangle can be used as its geometry directly.
  m_edtCell = new QLineEdit(m_grid->viewport());
  m_edtCell->setObjectName(QStringLiteral("edtCell"));
  m_edtCell->hide();
  m_btnOk = new QPushButton(LanguageText("OK", "确定"), this);
  m_btnCancel = new QPushButton(LanguageText("Cancel", "取消"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  m_btnOk->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnOk);
  buttons->addWidget(m_btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  resize(340, 360);
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, &CSymbolGridDlg::OnDblClickGrid);
  connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { CommitCellEdit(); });
  // A scroll either way would leave the edit over another cell: the cell keeps what was typed.
  for (QScrollBar* bar : {m_grid->verticalScrollBar(), m_grid->horizontalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] { CommitCellEdit(); });
  }
  connect(m_edtCell, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_model.OnEditChanged(Utf8ToGbk(text.toStdString())); });
  connect(m_btnOk, &QPushButton::clicked, this, &CSymbolGridDlg::OnOK);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSymbolGridDlg::~CSymbolGridDlg() = default;

// A null view gives the model a null program. Grid row r has to stay model row r, since the
// editing methods use one number for both.
void CSymbolGridDlg::Load(CFBDView* view) {
  m_pView = view;
  m_model.Load(view != nullptr ? view->GetFbdProgram() : nullptr);
  const auto& rows = m_model.Rows();
  m_grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    m_grid->setItem(r, 0, Cell(rows[static_cast<std::size_t>(r)].name, false));
    m_grid->item(r, 0)->setTextAlignment(Qt::AlignCenter);
    m_grid->setItem(r, kSymbolColumn, Cell(rows[static_cast<std::size_t>(r)].symbol, true));
  }
}

void CSymbolGridDlg::OnDblClickGrid(int row, int column) {
  // The text of a cell still being edited is saved before the single edit moves to another one.
  CommitCellEdit();
  if (column != kSymbolColumn || row < 0 || row >= m_grid->rowCount()) return;
  // Changing the current cell emits currentCellChanged, which calls CommitCellEdit. This has to
  // happen before BeginEdit, or the new edit would be ended as soon as it began.
  m_grid->setCurrentCell(row, column);
  if (!m_model.BeginEdit(row)) return;
  m_edtCell->setGeometry(m_grid->visualItemRect(m_grid->item(row, column)));
  // textChanged is also sent for setText, unlike textEdited. Without the blocker the starting text
  // would reach OnEditChanged as if the user had typed it.
  const QSignalBlocker quiet(m_edtCell);
  m_edtCell->setText(Utf8Text(GbkToUtf8(m_model.StartingText())));
  m_edtCell->show();
  m_edtCell->setFocus();
  m_edtCell->selectAll();
}

// Runs on every scroll and change of cell, often with no edit open; CommitEdit then returns false
// and the grid is left alone.
void CSymbolGridDlg::CommitCellEdit() {
  m_edtCell->hide();
  // The row is read first because CommitEdit ends the edit, after which EditRow need not name it
  // any more.
  const int row = m_model.EditRow();
  if (!m_model.CommitEdit(Utf8ToGbk(m_edtCell->text().toStdString()))) return;
  m_grid->item(row, kSymbolColumn)->setText(m_edtCell->text());
}

void CSymbolGridDlg::OnOK() {
  // Commits first so that text still in the open edit is part of what Apply writes.
  CommitCellEdit();
  Apply();
  accept();
}

void CSymbolGridDlg::Release(const std::function<bool(const std::string&)>& askApply) {
  CommitCellEdit();
  // The question is asked only for a visible window with changes. Apply needs m_pView to reach the
  // program, so the pointer is cleared after it.
  if (isVisible() && m_model.IsModified() && askApply && askApply(LoadString(kMsgApplySymbols))) Apply();
  m_pView = nullptr;
  hide();
}

void CSymbolGridDlg::Apply() {
  CFBDProgram* program = m_pView != nullptr ? m_pView->GetFbdProgram() : nullptr;
  // The document counts as changed only when a block's symbol did.
  if (program != nullptr && m_model.Apply(*program)) {
    if (m_onModified) m_onModified();
  }
  if (m_pView != nullptr) m_pView->viewport()->update();
}

void CSymbolGridDlg::closeEvent(QCloseEvent* event) {
  if (m_model.IsModified()) {
    CYesNoCancelDlg ask;
    ask.m_strText = TableText(kMsgApplySymbols);
    ask.exec();
    // Cancel ignores the event, so the window stays open with its edits. Yes stores them through
    // OnOK, and No goes on to close without calling Apply.
    if (ask.m_nResult == CYesNoCancelDlg::kCancel) {
      event->ignore();
      return;
    }
    if (ask.m_nResult == CYesNoCancelDlg::kYes) OnOK();
  }
  QDialog::closeEvent(event);
}

void CSymbolGridDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The symbol column stretches with the window, so an open edit is fitted to its cell again.
  // EditRow is used only while an edit is under way.
  if (m_edtCell->isVisible() && m_model.IsEditing())
    m_edtCell->setGeometry(m_grid->visualItemRect(m_grid->item(m_model.EditRow(), kSymbolColumn)));
}

}  // namespace qm::gui
