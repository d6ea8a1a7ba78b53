/*
 * Collects a find text, a new text and a direction for replacing operands in the ladder. Each
 * button passes a callback to RunCommand, which hands m_model the search target, and TakeValues
 * moves the form's contents into that model. The model does the replacing; this class keeps no
 * search state of its own.
 */
#include "CReplaceDlg.h"

#include <gui/ui/FindFormParts.h>
#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

CReplaceDlg::CReplaceDlg(ViewSource views, QWidget* parent)
    : LadderSearchDialog(std::move(views), parent), m_model(*this) {
  setWindowTitle(LanguageText("Replace", "替换"));
  auto* content = new QGroupBox(LanguageText("Content", "内容"), this);
  m_edtFind = new QLineEdit(content);
  m_edtNew = new QLineEdit(content);
  // Both texts have the same limit of four characters, so a replacement can be as long as the text
  // that may be searched for.
  for (QLineEdit* edit : {m_edtFind, m_edtNew}) edit->setMaxLength(4);
  auto* contentGrid = new QGridLayout(content);
  contentGrid->addWidget(new QLabel(LanguageText("Find contact/coil:", "查找接点/线圈:"), content), 0, 0);
  contentGrid->addWidget(m_edtFind, 0, 1);
  contentGrid->addWidget(new QLabel(LanguageText("New contact/coil:", "新接点/线圈:"), content), 1, 0);
  contentGrid->addWidget(m_edtNew, 1, 1);
  // DirectionGroup creates the Up and Down buttons and returns them through the two pointer
  // arguments, so both are set only after this call.
  QGroupBox* direction = FindFormParts::DirectionGroup(this, m_rbtnUp, m_rbtnDown);
  // Having the group box as parent makes this button exclusive with Up and Down, as Qt does for
  // radio buttons that share a parent.
  m_rbtnAll = new QRadioButton(LanguageText("All", "全部"), direction);
  // The cast is unchecked and relies on DirectionGroup laying its box out with a QGridLayout. A
  // change of layout there has to be followed here.
  static_cast<QGridLayout*>(direction->layout())->addWidget(m_rbtnAll, 0, 2);
  m_btnOk = new QPushButton(LanguageText("Next/&OK", "下一个/确定(&O)"), this);
  m_btnReplaceAll = new QPushButton(LanguageText("Replace &all", "替换所有(&A)"), this);
  m_btnExit = new QPushButton(LanguageText("&Quit", "退出(&Q)"), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(content, 0, 0, 2, 1);
  grid->addWidget(m_btnOk, 0, 1);
  grid->addWidget(m_btnReplaceAll, 1, 1);
  grid->addWidget(direction, 2, 0);
  grid->addWidget(m_btnExit, 2, 1);
  m_edtFind->setObjectName(QStringLiteral("edtFind"));
  m_edtNew->setObjectName(QStringLiteral("edtNew"));
  m_rbtnAll->setObjectName(QStringLiteral("rbtnAll"));
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  m_btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
  m_btnExit->setObjectName(QStringLiteral("btnExit"));
  m_btnOk->setDefault(true);
  // An auto-default button takes over the default role when it gets the focus. With this off,
  // Enter stays with m_btnOk and does not start Replace all from a focused button.
  m_btnReplaceAll->setAutoDefault(false);
  m_btnExit->setAutoDefault(false);
  SetCommandButtons({m_btnOk, m_btnReplaceAll});
  connect(m_btnOk, &QPushButton::clicked, this, &CReplaceDlg::OnReplaceNext);
  connect(m_btnReplaceAll, &QPushButton::clicked, this, &CReplaceDlg::OnReplaceAll);
  connect(m_btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

CReplaceDlg::~CReplaceDlg() = default;

void CReplaceDlg::TakeValues() {
  m_model.m_strFind = m_edtFind->text().toStdString();
  m_model.m_strNew = m_edtNew->text().toStdString();
  // Up is tested first, then All, and anything else means Down. The Down button itself is never
  // read, so the model gets a valid direction even if no button is checked.
  m_model.m_nDirection = m_rbtnUp->isChecked()    ? LadderReplaceModel::kUp
                         : m_rbtnAll->isChecked() ? LadderReplaceModel::kAll
                                                  : LadderReplaceModel::kDown;
}

void CReplaceDlg::OnReplaceNext() {
  // The lambda captures only this and uses the target it is passed, so no view or program is
  // remembered between two presses.
  RunCommand([this](const LadderSearchTarget& target) { m_model.OnReplaceNext(target); });
}

void CReplaceDlg::OnReplaceAll() {
  RunCommand([this](const LadderSearchTarget& target) { m_model.OnReplaceAll(target); });
}

}  // namespace qm::gui
