/*
 * Searches a function block program for a block by mark or symbol and brings the match into sight.
 * The radio buttons set kind and direction on the FbdFindModel at once, while the two texts are
 * passed only when OnFindNext runs. A match is selected and scrolled to, and the dialog then moves
 * off it; without one the completion box shows. SetView replaces the model, so the search starts
 * afresh for the new view with the button settings carried over.
 */
#include "CFbdFindDlg.h"

#include <core/model/CFBDProgram.h>
#include <core/platform/TextCodec.h>
#include <gui/fbd/CFBDView.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/FindDialogPlacement.h>
#include <gui/ui/FindFormParts.h>
#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

// The model exists from the start, with a null program, so the handlers can use m_pModel without a
// test. The OnSearchKind call below already does.
CFbdFindDlg::CFbdFindDlg(QWidget* parent) : QDialog(parent), m_pModel(std::make_unique<FbdFindModel>(nullptr)) {
  setObjectName(QStringLiteral("CFbdFindDlg"));
  setWindowTitle(LanguageText("Find", "查找"));
  const FindFormParts form(this, LanguageText("Mark:", "标记:"), LanguageText("Symbol:", "记号:"));
  form.content->setTitle(LanguageText("Find what", "查找内容"));
  m_rbtnMark = form.rbtnFirst;
  m_rbtnSymbol = form.rbtnSecond;
  m_edtMark = form.edtFirst;
  m_edtSymbol = form.edtSecond;
  m_rbtnUp = form.rbtnUp;
  m_rbtnDown = form.rbtnDown;
  m_btnFindNext = new QPushButton(LanguageText("Next", "下一个"), this);
  m_btnExit = new QPushButton(LanguageText("Exit", "退出"), this);
  m_btnFindNext->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(form.content, 0, 0, 2, 1);
  grid->addWidget(m_btnFindNext, 0, 1);
  grid->addWidget(form.direction, 2, 0);
  grid->addWidget(m_btnExit, 2, 1);
  m_rbtnMark->setObjectName(QStringLiteral("rbtnMark"));
  m_rbtnSymbol->setObjectName(QStringLiteral("rbtnSymbol"));
  m_edtMark->setObjectName(QStringLiteral("edtMark"));
  m_edtSymbol->setObjectName(QStringLiteral("edtSymbol"));
  m_btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
  m_btnExit->setObjectName(QStringLiteral("btnExit"));
  // Radio buttons emit clicked only when pressed, so the starting kind is set by hand, after the
  // two edits it works on are assigned.
  OnSearchKind(false);
  connect(m_rbtnMark, &QRadioButton::clicked, this, [this] { OnSearchKind(false); });
  connect(m_rbtnSymbol, &QRadioButton::clicked, this, [this] { OnSearchKind(true); });
  connect(m_rbtnUp, &QRadioButton::clicked, this, &CFbdFindDlg::OnDirectionUp);
  connect(m_rbtnDown, &QRadioButton::clicked, this, &CFbdFindDlg::OnDirectionDown);
  connect(m_btnFindNext, &QPushButton::clicked, this, &CFbdFindDlg::OnFindNext);
  connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares CMessageBoxDlg, and unique_ptr needs the
// full type to delete it.
CFbdFindDlg::~CFbdFindDlg() = default;

void CFbdFindDlg::SetView(CFBDView* view) {
  m_pView = view;
  m_pModel = std::make_unique<FbdFindModel>(view != nullptr ? view->GetFbdProgram() : nullptr);
  m_pModel->m_nSearchKind = m_rbtnSymbol->isChecked() ? FbdFindModel::kSymbol : FbdFindModel::kMark;
  // Only Up has to be passed on; otherwise the new model keeps its own starting direction.
  if (m_rbtnUp->isChecked()) m_pModel->OnDirectionUp();
}

void CFbdFindDlg::OnSearchKind(bool symbol) {
  // The position stays: a changed kind goes on from the last match.
  m_pModel->m_nSearchKind = symbol ? FbdFindModel::kSymbol : FbdFindModel::kMark;
  FindFormParts::ChooseKind(m_edtMark, m_edtSymbol, symbol);
}

void CFbdFindDlg::OnDirectionUp() { m_pModel->OnDirectionUp(); }

void CFbdFindDlg::OnDirectionDown() { m_pModel->OnDirectionDown(); }

void CFbdFindDlg::OnFindNext() {
  // Blocks keep their texts as the relay does (GB2312).
  const std::optional<int> found =
      m_pModel->FindNext(Utf8ToGbk(m_edtMark->text().toStdString()), Utf8ToGbk(m_edtSymbol->text().toStdString()));
  const CFBDProgram* program = m_pView != nullptr ? m_pView->GetFbdProgram() : nullptr;
  // A search without a match and a view without a program end in the same box. Past this point
  // both the index and the program can be used.
  if (!found || program == nullptr) {
    ShowFindComplete();
    return;
  }
  FbdFindModel::SelectAlone(m_pView->Controller(), *found);
  const QSize client = m_pView->viewport()->size();
  // The scroll offset is worked out from the block's position, the zoom and the visible size, so
  // it has to be taken anew for each match.
  const Point scroll = FbdFindModel::CentredScroll(program->m_Blocks.At(*found)->m_ptPos, program->m_fViewZoom,
                                                   {client.width(), client.height()});
  m_pView->ScrollTo(QPoint(scroll.x, scroll.y));
  // The dialog keeps clear of the block with its labels and parameter text.
  const Rect drawn = program->m_Blocks.At(*found)->DrawnRect();
  // The corners are converted after ScrollTo, because a block's place in the viewport moves with
  // the scroll.
  const QPoint topLeft = m_pView->ToViewport({drawn.left, drawn.top});
  const QPoint bottomRight = m_pView->ToViewport({drawn.right, drawn.bottom});
  const QWidget& shown = *m_pView->viewport();
  // The dialog is a window of its own, so the block's rectangle goes over in screen coordinates.
  FindDialogPlacement::KeepClearOf(*this, QRect(shown.mapToGlobal(topLeft), shown.mapToGlobal(bottomRight)), shown);
  emit m_pView->editStateChanged();
}

void CFbdFindDlg::ShowFindComplete() {
  // The box is a child of the dialog and is also held by unique_ptr. The member is destroyed
  // before QObject deletes its children and takes itself off that list, so it is deleted once.
  // show does not block, and raise brings up a box that is already open.
  if (!m_pMessageBox) {
    m_pMessageBox = std::make_unique<CMessageBoxDlg>(this);
    m_pMessageBox->setObjectName(QStringLiteral("findComplete"));
    m_pMessageBox->m_strMessage = TableText(FbdFindModel::kMsgFindComplete);
    m_pMessageBox->m_strCaption = TableText(FbdFindModel::kMsgCaption);
  }
  m_pMessageBox->show();
  m_pMessageBox->raise();
}

}  // namespace qm::gui
