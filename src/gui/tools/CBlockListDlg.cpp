/*
 * Lists FBD blocks as picture rows and shows the selected row's parameters as text beside them.
 * The first showing asks the view source for a view and builds the model from its program; later
 * selections just ask that model for text. A double click edits the block through the view's
 * controller, then reorders the model, refills the list and highlights the block again. List rows
 * and model entries are matched by position, so the list has to be refilled whenever the order is
 * rebuilt.
 */
#include "CBlockListDlg.h"

#include <core/model/CFBDProgram.h>
#include <core/tools/BlockListModel.h>
#include <core/ui/PaintFaces.h>
#include <gui/fbd/CFBDView.h>
#include <gui/platform/PictureFactory.h>
#include <gui/ui/UiText.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

constexpr int kPicture = 48;
/// The rows the list shows without scrolling when it opens.
constexpr int kShownRows = 8;

}  // namespace

CBlockListDlg::CBlockListDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CBlockListDlg"));
  setWindowTitle(LanguageText("Parameter list", "参数列表"));
  auto* blocks = new QGroupBox(LanguageText("Blocks", "块列表"), this);
  auto* params = new QGroupBox(LanguageText("Block parameters", "块参数"), this);
  m_list = new QListWidget(blocks);
  m_list->setObjectName(QStringLiteral("lstBlocks"));
  m_list->setIconSize(QSize(kPicture, kPicture));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The height covers eight pictures with the spacing above and below them, both frame edges and a
  // small reserve: with spacing 0 and a frame of 1, 8 * 48 + 2 + 8 = 394.
  m_list->setMinimumSize(200, kShownRows * (kPicture + 2 * m_list->spacing()) + 2 * m_list->frameWidth() + 8);
  m_lblInfo = new QLabel(params);
  m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label guesses the format by default; plain text keeps characters such as < in a parameter
  // from being read as markup.
  m_lblInfo->setTextFormat(Qt::PlainText);
  m_lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Fixed pitch, so that the PWM table's columns stand under their headers.
  QFont pane(QString::fromLatin1(uistyle::kFace));
  pane.setStyleHint(QFont::TypeWriter);
  pane.setFixedPitch(true);
  m_lblInfo->setFont(pane);
  // Room for 28 digits by 14 lines, so that the pane keeps a useful size while its text is empty
  // or short.
  m_lblInfo->setMinimumSize(QFontMetrics(pane).horizontalAdvance(QString(28, QLatin1Char('0'))),
                            QFontMetrics(pane).lineSpacing() * 14);
  m_btnClose = new QPushButton(LanguageText("Close", "关闭"), this);
  m_btnClose->setObjectName(QStringLiteral("btnClose"));
  (new QVBoxLayout(blocks))->addWidget(m_list);
  (new QVBoxLayout(params))->addWidget(m_lblInfo);
  auto* halves = new QHBoxLayout;
  halves->addWidget(blocks, 1);
  halves->addWidget(params, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(halves);
  layout->addLayout(buttons);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnListItemChanged(m_list->currentRow()); });
  connect(m_list, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnListDoubleClick(m_list->row(item)); });
}

CBlockListDlg::~CBlockListDlg() = default;

void CBlockListDlg::showEvent(QShowEvent* event) {
  if (m_initialised == 0) OnInitDialog();
  QDialog::showEvent(event);
}

void CBlockListDlg::OnInitDialog() {
  if (m_initialised != 0) return;
  // Set before the checks below, so the set-up runs once even when it finds no view: a dialog
  // first shown without one stays empty afterwards.
  m_initialised = 1;
  m_infoText.clear();
  m_lblInfo->setText(m_infoText);
  CFBDView* view = m_viewSource ? m_viewSource() : nullptr;
  const CFBDProgram* program = view != nullptr ? view->GetFbdProgram() : nullptr;
  if (program == nullptr || m_modelType == nullptr) return;
  // The view is not null here, since the program came from it. A null selection stands for the
  // whole program.
  m_pModel = std::make_unique<BlockListModel>(*program, *m_modelType,
                                              m_selectedOnly != 0 ? &view->Controller().m_dqSelBlocks : nullptr);
  m_pModel->BuildBlockOrder();
  FillBlockList();
}

void CBlockListDlg::FillBlockList() {
  m_list->clear();
  if (!m_pModel) return;
  m_pModel->FillBlockList();
  for (const BlockListModel::Row& row : m_pModel->Rows()) {
    auto* item = new QListWidgetItem(QIcon(PictureFactory::BlockListPicture(row.picture)), Utf8Text(row.text));
    m_list->addItem(item);
  }
}

// The text is kept in m_infoText as well as in the label; without a model both become empty.
void CBlockListDlg::FillParameterList(int row) {
  m_infoText = m_pModel ? Utf8Text(m_pModel->FillParameterList(row)) : QString();
  m_lblInfo->setText(m_infoText);
}

void CBlockListDlg::OnListItemChanged(int row) {
  // item() gives null for row -1, so a list without a current row, as when it is cleared for a
  // refill, leaves the pane's text alone.
  const QListWidgetItem* item = m_list->item(row);
  if (item != nullptr && item->isSelected()) FillParameterList(row);
}

void CBlockListDlg::OnListDoubleClick(int row) {
  // The list edits in the FBD window it was opened from; without it, nothing.
  CFBDView* view = m_viewSource ? m_viewSource() : nullptr;
  const QListWidgetItem* item = m_list->item(row);
  if (view == nullptr || !m_pModel || item == nullptr || !item->isSelected()) return;
  // Copied out of the entries because the order is rebuilt below, and row may then point at
  // another block.
  int index = m_pModel->Entries()[static_cast<std::size_t>(row)].blockIndex;
  // The index goes in by value and also by address, so that the edit can hand back a new number:
  // if block 5 returns as 4, the search below looks for 4.
  view->Controller().EditBlockProperties(index, &index);
  // The order anew: the edit may have renumbered the block or taken branch
  // points out of the program, moving the blocks after them in its list.
  m_pModel->BuildBlockOrder();
  FillBlockList();
  // The edited block stays the highlighted row, its new values beside it.
  const int shown = m_pModel->RowOfBlock(index);
  // A negative result means the block has no row now; the highlight then keeps its old position.
  if (shown >= 0) row = shown;
  m_list->setCurrentRow(row);
  // Called directly, so the pane gets the new values whether or not setting the row raised a
  // selection change.
  FillParameterList(row);
}

}  // namespace qm::gui
