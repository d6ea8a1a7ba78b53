/*
 * Edits one rule through a check box, six lists and a delay field, and reports each accepted
 * change as a field and a number. ShowRule fills the widgets and fieldChanged carries the edits
 * out; the page keeps no rule of its own. While ShowRule runs, m_showing mutes the reports, since
 * setting the widgets fires the same signals as the user does.
 */
#include "CSimRuleDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <charconv>

namespace qm::gui {

namespace {
// A stored state of 0 means ON and 1 means OFF, which is also the order of the list's items.
std::string StateName(int index) { return index == 0 ? "ON" : "OFF"; }

// The whole text must be the number: "12a" stops at the a, "+5" and an empty text do not parse,
// "-5" parses but fails the range, and too many digits give an error code. value may have been
// written even when the result is false, as with "12a".
bool ParseDelay(const QString& text, int& value) {
  const std::string s = text.toStdString();
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && result.ec == std::errc() && result.ptr == s.data() + s.size() && value >= 0 &&
         value <= SimRule::kMaxDelayMs;
}
}  // namespace

CSimRuleDlg::CSimRuleDlg(QWidget* parent)
    : QWidget(parent),
      m_chkAnd(new QCheckBox(QStringLiteral("AND"), this)),
      m_cbxOutput1(AddList(Field::Output1, SimulateControlModel::kOutputs, &SimulateControlModel::OutputName)),
      m_cbxStatus1(AddList(Field::Status1, 2, &StateName)),
      m_cbxOutput2(AddList(Field::Output2, SimulateControlModel::kOutputs, &SimulateControlModel::OutputName)),
      m_cbxStatus2(AddList(Field::Status2, 2, &StateName)),
      m_cbxInput(AddList(Field::Input, SimulateControlModel::kInputs, &SimulateControlModel::InputName)),
      m_cbxStatus(AddList(Field::Status, 2, &StateName)),
      m_edtDelay(new QLineEdit(this)),
      m_grpCondition(new QGroupBox(this)) {
  auto* condition = new QFormLayout(m_grpCondition);
  condition->addRow(QStringLiteral("Output1:"), m_cbxOutput1);
  auto* status1 = new QHBoxLayout;
  status1->addWidget(m_cbxStatus1);
  status1->addWidget(m_chkAnd);
  condition->addRow(QStringLiteral("Status1:"), status1);
  condition->addRow(QStringLiteral("Output2:"), m_cbxOutput2);
  condition->addRow(QStringLiteral("Status2:"), m_cbxStatus2);
  auto* delay = new QHBoxLayout;
  delay->addWidget(new QLabel(QStringLiteral("Delay:"), this));
  delay->addWidget(m_edtDelay);
  delay->addWidget(new QLabel(QStringLiteral("ms (0~3600s)"), this));
  auto* action = new QGroupBox(QStringLiteral("Action"), this);
  auto* actionForm = new QFormLayout(action);
  actionForm->addRow(QStringLiteral("Input:"), m_cbxInput);
  actionForm->addRow(QStringLiteral("Status:"), m_cbxStatus);
  auto* column = new QVBoxLayout(this);
  column->addWidget(m_grpCondition);
  column->addLayout(delay);
  column->addWidget(action);

  connect(m_chkAnd, &QCheckBox::toggled, this, [this](bool on) {
    EnableSecondOutput(on);
    if (!m_showing) emit fieldChanged(Field::And, on ? 1 : 0);
  });
  // Each valid stage of typing is reported: 1500 typed digit by digit gives 1, 15, 150 and 1500.
  connect(m_edtDelay, &QLineEdit::textChanged, this, [this](const QString& text) {
    int value = 0;
    // A delay that is no whole number up to one hour is not stored.
    if (!m_showing && ParseDelay(text, value)) emit fieldChanged(Field::Delay, value);
  });
}

QComboBox* CSimRuleDlg::AddList(Field field, int count, std::string (*name)(int)) {
  auto* list = new QComboBox(this);
  for (int i = 0; i < count; ++i) list->addItem(QString::fromStdString(name(i)));
  // Connected after the items are in, so the first item becoming current is not reported. The
  // handler reads m_showing, which is initialised only after the lists.
  connect(list, &QComboBox::currentIndexChanged, this, [this, field](int index) {
    if (!m_showing && index >= 0) emit fieldChanged(field, index);
  });
  return list;
}

void CSimRuleDlg::EnableSecondOutput(bool enabled) {
  m_cbxOutput2->setEnabled(enabled);
  m_cbxStatus2->setEnabled(enabled);
}

void CSimRuleDlg::ShowRule(const SimRule& rule, int k) {
  m_showing = true;
  // A stored number outside the list shows as an empty choice: status 2 with two entries gives -1.
  const auto index = [](int value, int count) { return value >= 0 && value < count ? value : -1; };
  m_chkAnd->setChecked(rule.andFlag != 0);
  m_cbxOutput1->setCurrentIndex(index(rule.output1, SimulateControlModel::kOutputs));
  m_cbxStatus1->setCurrentIndex(index(rule.status1, 2));
  m_cbxOutput2->setCurrentIndex(index(rule.output2, SimulateControlModel::kOutputs));
  m_cbxStatus2->setCurrentIndex(index(rule.status2, 2));
  m_cbxInput->setCurrentIndex(index(rule.input, SimulateControlModel::kInputs));
  m_cbxStatus->setCurrentIndex(index(rule.status, 2));
  m_edtDelay->setText(QString::number(rule.delayMs));
  m_grpCondition->setTitle(QString::fromStdString(SimulateControlModel::ConditionCaption(k)));
  // toggled fires only on a change, so a fresh page given a rule without AND would otherwise keep
  // the second output enabled.
  EnableSecondOutput(rule.andFlag != 0);
  m_showing = false;
}

// A bad delay is not reported: when 12 becomes 12x, the last number sent out is still 12, and only
// this check shows that the field holds something else.
bool CSimRuleDlg::DelayValid() const {
  int value = 0;
  return ParseDelay(m_edtDelay->text(), value);
}

void CSimRuleDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace qm::gui
