/*
 * Finds an operand or symbol in the ladder of the active view and lists the places found. Both
 * commands go through RunCommand, whose callback passes the search target to m_model, and
 * TakeValues copies the form into that model. FillList then mirrors FoundPlaces in the table, row
 * for row. OnListClick hands the clicked row number back to the model, so the list has to be
 * refilled whenever the places change.
 */
#include "CLadFindDlg.h"

#include <core/platform/TextCodec.h>
#include <core/ui/SymbolTextRule.h>
#include <gui/ui/CHoverEditListCtrl.h>
#include <gui/ui/FindFormParts.h>
#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

namespace {

constexpr int kCLadFindDlgMsgColumnCo = 61655;
constexpr int kMsgColumnLine = 61721;

}  // namespace

CLadFindDlg::CLadFindDlg(ViewSource views, QWidget* parent)
    : LadderSearchDialog(std::move(views), parent), m_model(*this) {
  setWindowTitle(LanguageText("Find", "查找"));
  const FindFormParts form(this, LanguageText("Contact/coil:", "接点/线圈:"), LanguageText("Symbol:", "记号:"));
  m_rbtnOperand = form.rbtnFirst;
  m_rbtnSymbol = form.rbtnSecond;
  m_edtOperand = form.edtFirst;
  m_edtSymbol = form.edtSecond;
  m_rbtnUp = form.rbtnUp;
  m_rbtnDown = form.rbtnDown;
  // This limit counts characters. The symbol's limit counts bytes, which setMaxLength cannot
  // express, so that edit is clipped in a handler below.
  m_edtOperand->setMaxLength(4);
  m_btnFindNext = new QPushButton(LanguageText("Find next", "下一个"), this);
  m_btnFindAll = new QPushButton(LanguageText("All", "全部"), this);
  m_btnExit = new QPushButton(LanguageText("Exit", "退出"), this);
  m_lstPlaces = new CHoverEditListCtrl(QStringLiteral("Find"), this);
  m_lstPlaces->setColumnCount(3);
  m_lstPlaces->setHorizontalHeaderLabels({QString(), TableText(kCLadFindDlgMsgColumnCo), TableText(kMsgColumnLine)});
  m_lstPlaces->verticalHeader()->hide();
  // Column 0 is given no width and FillList leaves it blank, so the operand and line columns are
  // the ones seen.
  m_lstPlaces->setColumnWidth(0, 0);
  m_lstPlaces->setColumnWidth(1, 120);
  m_lstPlaces->setColumnWidth(2, 60);
  m_lstPlaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* grid = new QGridLayout(this);
  grid->addWidget(form.content, 0, 0, 2, 1);
  grid->addWidget(m_btnFindNext, 0, 1);
  grid->addWidget(m_btnFindAll, 1, 1);
  grid->addWidget(form.direction, 2, 0);
  grid->addWidget(m_btnExit, 2, 1);
  grid->addWidget(m_lstPlaces, 3, 0, 1, 2);
  m_rbtnOperand->setObjectName(QStringLiteral("rbtnOperand"));
  m_rbtnSymbol->setObjectName(QStringLiteral("rbtnSymbol"));
  m_edtOperand->setObjectName(QStringLiteral("edtOperand"));
  m_edtSymbol->setObjectName(QStringLiteral("edtSymbol"));
  m_btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
  m_btnFindAll->setObjectName(QStringLiteral("btnFindAll"));
  m_btnExit->setObjectName(QStringLiteral("btnExit"));
  m_lstPlaces->setObjectName(QStringLiteral("lstPlaces"));
  // With auto-default off, no button takes the Enter key for itself; keyPressEvent swallows the
  // key when it reaches the dialog.
  for (QPushButton* b : {m_btnFindNext, m_btnFindAll, m_btnExit}) b->setAutoDefault(false);
  SetCommandButtons({m_btnFindNext, m_btnFindAll});

  OnSearchKind(false);
  connect(m_rbtnOperand, &QRadioButton::clicked, this, [this] { OnSearchKind(false); });
  connect(m_rbtnSymbol, &QRadioButton::clicked, this, [this] { OnSearchKind(true); });
  connect(m_edtSymbol, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A symbol is at most 12 stored bytes, as the symbol table keeps it.
    const std::string kept = SymbolTextRule::Clip(text.toStdString());
    // The text is rewritten only when bytes were cut, since setText puts the cursor at the end.
    // setText does not emit textEdited, so the handler does not call itself.
    if (kept.size() != static_cast<std::size_t>(text.toUtf8().size())) m_edtSymbol->setText(Utf8Text(kept));
  });
  connect(m_btnFindNext, &QPushButton::clicked, this, &CLadFindDlg::OnFindNext);
  connect(m_btnFindAll, &QPushButton::clicked, this, &CLadFindDlg::OnFindAll);
  connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_lstPlaces, &CHoverEditListCtrl::leftButtonPressed, this, &CLadFindDlg::OnListClick);
}

CLadFindDlg::~CLadFindDlg() = default;

// Only the edits are switched here. The model learns the kind later, when TakeValues reads the
// radio buttons.
void CLadFindDlg::OnSearchKind(bool symbol) { FindFormParts::ChooseKind(m_edtOperand, m_edtSymbol, symbol); }

void CLadFindDlg::TakeValues() {
  m_model.m_nSearchKind = m_rbtnSymbol->isChecked() ? LadderFindModel::kSymbol : LadderFindModel::kOperand;
  m_model.m_nDirection = m_rbtnUp->isChecked() ? LadderFindModel::kUp : LadderFindModel::kDown;
  m_model.m_strOperand = m_edtOperand->text().toStdString();
  // The symbol is converted to GBK, the form in which symbols are stored, while the operand goes
  // over unconverted.
  m_model.m_strSymbol = Utf8ToGbk(m_edtSymbol->text().toStdString());
}

void CLadFindDlg::OnFindNext() {
  RunCommand([this](const LadderSearchTarget& target) { m_model.OnFindNext(target); });
  // The list is refilled after the command has run, so it shows the places as the model now has
  // them, also when there are none.
  FillList();
  KeepClearOfCursor();
}

void CLadFindDlg::OnFindAll() {
  RunCommand([this](const LadderSearchTarget& target) { m_model.OnFindAll(target); });
  FillList();
}

// setRowCount drops surplus rows, and no places leave an empty list. setItem deletes the item it
// replaces and the table owns the new one, so refilling leaks nothing. Row i always shows place i.
void CLadFindDlg::FillList() {
  const auto& places = m_model.FoundPlaces();
  m_lstPlaces->setRowCount(static_cast<int>(places.size()));
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    const auto& place = places[static_cast<std::size_t>(i)];
    const QString texts[] = {QString(), Utf8Text(place.text), Utf8Text(place.rowText)};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      item->setTextAlignment(Qt::AlignCenter);
      m_lstPlaces->setItem(i, column, item);
    }
  }
}

void CLadFindDlg::ForgetPlaces() {
  // The model is cleared first because FillList copies whatever it still holds.
  m_model.ForgetPlaces();
  FillList();
}

void CLadFindDlg::OnListClick(const QPoint& point) {
  const int row = m_lstPlaces->HitTestSubItem(point, nullptr);
  const auto target = ActiveTarget();
  // The row is negative for a click beside the entries, and the target is empty when there is no
  // view to act on. Either way the selection stays as it was.
  if (row < 0 || !target) return;
  m_lstPlaces->selectRow(row);
  m_model.GoToPlace(*target, row);
  // Going to a place moves the cursor, which could end up behind this window.
  KeepClearOfCursor();
}

void CLadFindDlg::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the keypad. Accepting the event here keeps
  // it from the base class and from parent widgets; other keys, such as Esc, are passed on.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  LadderSearchDialog::keyPressEvent(event);
}

}  // namespace qm::gui
