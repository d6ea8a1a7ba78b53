#include "FindFormParts.h"

#include "UiText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace qm::gui {

FindFormParts::FindFormParts(QWidget* parent, const QString& firstKind, const QString& secondKind) {
  content = new QGroupBox(LanguageText("Content", "内容"), parent);
  rbtnFirst = new QRadioButton(firstKind, content);
  rbtnSecond = new QRadioButton(secondKind, content);
  edtFirst = new QLineEdit(content);
  edtSecond = new QLineEdit(content);
  auto* contentGrid = new QGridLayout(content);
  contentGrid->addWidget(rbtnFirst, 0, 0);
  contentGrid->addWidget(edtFirst, 0, 1);
  contentGrid->addWidget(rbtnSecond, 1, 0);
  contentGrid->addWidget(edtSecond, 1, 1);
  direction = new QGroupBox(LanguageText("Direction", "方向"), parent);
  rbtnUp = new QRadioButton(LanguageText("Up", "向上"), direction);
  rbtnDown = new QRadioButton(LanguageText("Down", "向下"), direction);
  auto* directionGrid = new QGridLayout(direction);
  directionGrid->addWidget(rbtnUp, 0, 0);
  directionGrid->addWidget(rbtnDown, 0, 1);
  rbtnUp->setObjectName(QStringLiteral("rbtnUp"));
  rbtnDown->setObjectName(QStringLiteral("rbtnDown"));
  rbtnFirst->setChecked(true);
  rbtnDown->setChecked(true);
}

void FindFormParts::ChooseKind(QLineEdit* first, QLineEdit* second, bool secondChosen) {
  second->setEnabled(secondChosen);
  first->setEnabled(!secondChosen);
  (secondChosen ? second : first)->setFocus();
}

}  // namespace qm::gui
