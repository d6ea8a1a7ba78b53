/*
 * Shows the operands of one kind in a table and lets their symbols be typed in place, with m_model
 * holding the rows behind it. Open gives the model its program and view state, fills the widgets
 * and starts a timer, and each tick may refresh the two mark columns. Typed text goes to the model
 * as GBK when a cell edit ends, and OK or a Yes in Release hands it on. m_onModified is called
 * when the model reports a change from OK, Release or a change of kind.
 */
#include "CContactSymbolDlg.h"

#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <core/ui/SymbolTextRule.h>
#include <gui/ladder/CLADView.h>
#include <gui/platform/QtTimerHost.h>
#include <gui/ui/CEditListCtrl.h>
#include <gui/ui/CListCellEdit.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QChildEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

namespace {

constexpr int kMsgColumnCo = 61655;
constexpr int kMsgColumnSymbol = 61447;
constexpr int kMsgColumnUsed = 61449;
constexpr int kMsgColumnStatus = 61683;
constexpr int kSymbolColumn = 2;
constexpr int kUsedColumn = 3;
constexpr int kStatusColumn = 4;

/// Keeps a cell editor's text within the symbol limit as the user types.
void LimitEditor(QLineEdit& edit) {
  // textEdited is sent for the user's typing but not for setText, so writing the clipped text back
  // does not run this handler again. The edit is also the context object, so the connection ends
  // with it and the captured reference cannot outlive it.
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& text) {
    const std::string kept = SymbolTextRule::Clip(text.toStdString());
    // Both lengths are in UTF-8 bytes, so they differ when Clip cut something. If six of seven
    // Chinese characters are kept, 18 stands against 21 and the text is written back. Text within
    // the limit is left alone, because setText would move the cursor to the end.
    if (kept.size() != static_cast<std::size_t>(text.toUtf8().size())) edit.setText(Utf8Text(kept));
  });
}

// Creates the item on first use and afterwards touches it only when its text differs, so the
// refresh on the timer causes no change signals or repaints for cells that stayed the same. The
// table owns the new item.
void SetCell(QTableWidget& list, int row, int column, const QString& text) {
  QTableWidgetItem* item = list.item(row, column);
  if (item == nullptr) {
    list.setItem(row, column, new QTableWidgetItem(text));
  } else if (item->text() != text) {
    item->setText(text);
  }
}

}  // namespace

CContactSymbolDlg::CContactSymbolDlg(QWidget* parent) : QDialog(parent), m_pTimers(new QtTimerHost(this)) {
  setWindowTitle(LanguageText("Contact/coil symbols", "接点/线圈记号"));
  setModal(false);
  auto* kindBox = new QGroupBox(this);
  m_cbxKind = new QComboBox(kindBox);
  m_cbxKind->setObjectName(QStringLiteral("cbxKind"));
  auto* kindRow = new QGridLayout(kindBox);
  kindRow->addWidget(new QLabel(LanguageText("Element type:", "元件类型:"), kindBox), 0, 0);
  kindRow->addWidget(m_cbxKind, 0, 1);
  m_lstSymbols = new CEditListCtrl(QStringLiteral("Symbol"), this);
  m_lstSymbols->setObjectName(QStringLiteral("lstSymbols"));
  m_lstSymbols->setMode(CEditListCtrl::kFixedFontMode);
  m_lstSymbols->verticalHeader()->hide();
  m_lstSymbols->setShowGrid(true);
  m_lstSymbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_lstSymbols->viewport()->installEventFilter(this);
  auto* display = new QGroupBox(LanguageText("Display", "显示内容"), this);
  m_grpDisplay = new QButtonGroup(this);
  const char* names[][2] = {{"Contact/coil", "接点/线圈"}, {"Symbol", "记号"}, {"Both", "两者"}};
  auto* displayGrid = new QGridLayout(display);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LanguageText(names[i][0], names[i][1]), display);
    radio->setObjectName(QStringLiteral("rbtnDisplay%1").arg(i));
    m_grpDisplay->addButton(radio, i);
    // The buttons run down the columns: 0 at row 0, column 0, then 1 at row 1, column 0, then 2 at
    // row 0, column 1. The id i is also the display choice, read in FillWidgets and passed back in
    // OnOkButton.
    displayGrid->addWidget(radio, i % 2, i / 2);
  }
  m_btnOk = new QPushButton(LanguageText("OK", "确定"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  // QDialog makes its push buttons auto-default, which would let Enter in the table press OK.
  m_btnOk->setAutoDefault(false);
  auto* grid = new QGridLayout(this);
  grid->addWidget(kindBox, 0, 0, 1, 2);
  grid->addWidget(m_lstSymbols, 1, 0, 1, 2);
  grid->addWidget(display, 2, 0);
  grid->addWidget(m_btnOk, 2, 1);
  resize(400, 520);

  m_pTimers->SetTickHandler([this](int) { OnTick(); });
  connect(m_cbxKind, &QComboBox::currentIndexChanged, this, &CContactSymbolDlg::OnSelchangeKind);
  connect(m_lstSymbols, &CEditListCtrl::leftButtonPressed, this, &CContactSymbolDlg::OnLeftButton);
  connect(m_lstSymbols, &CEditListCtrl::labelEditEnded, this, &CContactSymbolDlg::OnLabelEditEnded);
  connect(m_btnOk, &QPushButton::clicked, this, &CContactSymbolDlg::OnOkButton);
}

CContactSymbolDlg::~CContactSymbolDlg() = default;

void CContactSymbolDlg::Open(CLADProgram* program, CLADView* view, int kind) {
  // This test comes before the null check, so a second press closes the window even when no
  // program or view is passed.
  if (isVisible()) {
    hide();
    return;
  }
  if (program == nullptr || view == nullptr) return;
  m_pView = view;
  // Target, kind and Reload come in this order before FillWidgets, which reads the entries and
  // rows they produce.
  m_model.SetTarget(program, &view->ViewState(), program->m_pElemNote.get());
  m_model.SetKind(kind);
  m_model.Reload();
  FillWidgets();
  m_pTimers->StopTimer(kTickTimer);
  m_pTimers->StartTimer(kTickTimer, kTickMs);
  show();
  raise();
}

void CContactSymbolDlg::Release(const std::function<bool(const std::string&)>& askApply) {
  // Taking the focus first lets an edit that ends on focus loss reach OnLabelEditEnded before the
  // model is asked about typed symbols.
  if (QWidget* editor = m_lstSymbols->openEdit()) editor->clearFocus();
  // The conditions run left to right: the question appears only for a visible window with typed
  // symbols, and CommitSymbols runs only after a Yes. A false result from it reports no
  // modification.
  if (isVisible() && m_model.HasTypedSymbols() && askApply && askApply(LoadString(kMsgApplySymbols)) &&
      m_model.CommitSymbols()) {
    Modified();
  }
  m_pTimers->StopTimer(kTickTimer);
  m_model.SetTarget(nullptr, nullptr, nullptr);
  m_pView = nullptr;
  hide();
}

void CContactSymbolDlg::FillWidgets() {
  // Clearing and filling the combo box emits currentIndexChanged. The flag makes OnSelchangeKind
  // ignore those signals, which are not the user's choice.
  m_bFilling = true;
  m_cbxKind->clear();
  for (const auto* kind : m_model.Entries()) m_cbxKind->addItem(QString::fromLatin1(kind->text));
  m_cbxKind->setCurrentIndex(m_model.SelectedEntry());
  m_grpDisplay->button(m_model.DisplayChoice())->setChecked(true);
  m_lstSymbols->setColumnCount(5);
  m_lstSymbols->setHorizontalHeaderLabels({QString(), TableText(kMsgColumnCo), TableText(kMsgColumnSymbol),
                                           TableText(kMsgColumnUsed), TableText(kMsgColumnStatus)});
  // The widths are fifths of the viewport, counted as at least 300. At 400 the name gets 80, the
  // symbol 160 and the used mark 80, and the stretched status column takes the remaining 80.
  // Column 0 has no width, so the visible columns start at 1.
  const int width = std::max(m_lstSymbols->viewport()->width(), 300);
  m_lstSymbols->setColumnWidth(0, 0);
  m_lstSymbols->setColumnWidth(1, width / 5);
  m_lstSymbols->setColumnWidth(kSymbolColumn, width * 2 / 5);
  m_lstSymbols->setColumnWidth(kUsedColumn, width / 5);
  m_lstSymbols->horizontalHeader()->setStretchLastSection(true);
  m_bFilling = false;
  FillRows();
}

void CContactSymbolDlg::FillRows() {
  m_lstSymbols->setUpdatesEnabled(false);
  const auto& rows = m_model.Rows();
  m_lstSymbols->clearContents();
  m_lstSymbols->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& row = rows[static_cast<std::size_t>(i)];
    SetCell(*m_lstSymbols, i, 0, QString());
    SetCell(*m_lstSymbols, i, 1, Utf8Text(row.name));
    SetCell(*m_lstSymbols, i, kSymbolColumn, Utf8Text(GbkToUtf8(row.symbol)));
  }
  RefreshMarks();
  m_lstSymbols->setUpdatesEnabled(true);
}

void CContactSymbolDlg::RefreshMarks() {
  const auto& rows = m_model.Rows();
  // Bounded by the model and the table alike, so a row that the table does not have yet is not
  // written.
  for (int i = 0; i < static_cast<int>(rows.size()) && i < m_lstSymbols->rowCount(); ++i) {
    SetCell(*m_lstSymbols, i, kUsedColumn, Utf8Text(rows[static_cast<std::size_t>(i)].used));
    SetCell(*m_lstSymbols, i, kStatusColumn, Utf8Text(rows[static_cast<std::size_t>(i)].status));
  }
}

void CContactSymbolDlg::OnSelchangeKind(int entry) {
  // A combo box reports index -1 when it has no current entry, which is no kind to switch to.
  if (m_bFilling || entry < 0) return;
  if (m_model.OnSelchangeKind(entry)) Modified();
  FillRows();
}

void CContactSymbolDlg::OnLeftButton(const QPoint& point) {
  int column = 0;
  const int row = m_lstSymbols->HitTestSubItem(point, &column);
  if (row >= 0 && column == kSymbolColumn) m_lstSymbols->EditSubItem(row, column);
}

bool CContactSymbolDlg::eventFilter(QObject* watched, QEvent* event) {
  // Every cell editor, also one the keys open, gets the symbol limit.
  if (watched == m_lstSymbols->viewport() && event->type() == QEvent::ChildPolished) {
    // ChildPolished arrives once the child is fully constructed. At ChildAdded it may still be
    // only a base object, and the cast to CListCellEdit would give null.
    if (auto* edit = qobject_cast<CListCellEdit*>(static_cast<QChildEvent*>(event)->child())) LimitEditor(*edit);
  }
  return QDialog::eventFilter(watched, event);
}

void CContactSymbolDlg::OnLabelEditEnded(int row, int column, const QString& text) {
  if (column != kSymbolColumn) {
    // Only the symbol column is the user's; the marks come back as they were.
    RefreshMarks();
    return;
  }
  // Clipped again because LimitEditor reacts to typing only. The model and the cell are then both
  // given the same shortened text.
  const std::string kept = SymbolTextRule::Clip(text.toStdString());
  m_model.SetSymbol(row, Utf8ToGbk(kept));
  SetCell(*m_lstSymbols, row, column, Utf8Text(kept));
}

void CContactSymbolDlg::OnOkButton() {
  if (QWidget* editor = m_lstSymbols->openEdit()) editor->clearFocus();
  // checkedId is -1 when no display button is checked, and kNames stands in for it.
  if (m_model.OnOk(m_grpDisplay->checkedId() < 0 ? ContactSymbolModel::kNames : m_grpDisplay->checkedId())) {
    Modified();
  }
  if (m_pView != nullptr) m_pView->viewport()->update();
  accept();
}

void CContactSymbolDlg::OnTick() {
  // Without a test set, the ladder counts as active.
  const bool active = m_isLadderActive ? m_isLadderActive() : true;
  if (m_model.Tick(active)) RefreshMarks();
  if (QWidget* editor = m_lstSymbols->openEdit()) editor->update();
}

void CContactSymbolDlg::hideEvent(QHideEvent* event) {
  // OK, Esc, the close box, Release and a second press in Open all hide the window and so stop the
  // timer here. Open starts it again.
  m_pTimers->StopTimer(kTickTimer);
  QDialog::hideEvent(event);
}

void CContactSymbolDlg::Modified() {
  if (m_onModified) m_onModified();
}

}  // namespace qm::gui
