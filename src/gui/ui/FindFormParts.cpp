/*
 * Builds the kind and direction groups of a find window and switches between the two edits. Each
 * pair of radios has its own group box as parent, which makes the pairs exclusive independently of
 * each other. The groups are not put into a layout of the parent, and the kind radios are not
 * connected to ChooseKind; both are left to the caller.
 */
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
  direction = DirectionGroup(parent, rbtnUp, rbtnDown);
  // Checking the radio does not touch the edits: both stay enabled until ChooseKind runs.
  rbtnFirst->setChecked(true);
}

QGroupBox* FindFormParts::DirectionGroup(QWidget* parent, QRadioButton*& up, QRadioButton*& down) {
  auto* group = new QGroupBox(LanguageText("Direction", "方向"), parent);
  up = new QRadioButton(LanguageText("Up", "向上"), group);
  down = new QRadioButton(LanguageText("Down", "向下"), group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(up, 0, 0);
  grid->addWidget(down, 0, 1);
  up->setObjectName(QStringLiteral("rbtnUp"));
  down->setObjectName(QStringLiteral("rbtnDown"));
  down->setChecked(true);
  return group;
}

void FindFormParts::ChooseKind(QLineEdit* first, QLineEdit* second, bool secondChosen) {
  // Enabling comes before setFocus below, since a disabled edit cannot take the focus.
  second->setEnabled(secondChosen);
  first->setEnabled(!secondChosen);
  (secondChosen ? second : first)->setFocus();
}

}  // namespace qm::gui
