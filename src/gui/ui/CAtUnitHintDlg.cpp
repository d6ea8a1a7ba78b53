/*
 * Shows two radio choices and a register list whose state lives in the model. User actions change
 * the model and Refresh then copies it to the controls; Arm must come first to give the buttons
 * their texts.
 */
#include "CAtUnitHintDlg.h"

#include "HintPopupForm.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace qm::gui {

CAtUnitHintDlg::CAtUnitHintDlg(QWidget* owner) : QDialog(owner) {
  HintPopupForm form(*this, m_model, 2, QStringLiteral("--DR"));
  m_rbtnFirst = form.radios[0];
  m_rbtnSecond = form.radios[1];
  m_cbxRegister = form.registers;
  m_lblChannel = form.channel;
  // The clicked signal is not sent by setChecked, so showing a state in code does not choose
  // again.
  connect(m_rbtnFirst, &QRadioButton::clicked, this, [this] {
    m_model.ChooseFirst();
    Refresh();
  });
  connect(m_rbtnSecond, &QRadioButton::clicked, this, [this] {
    m_model.ChooseSecond();
    Refresh();
  });
  connect(m_cbxRegister, &QComboBox::activated, this, [this](int index) {
    m_model.ChooseRegister(index);
    Refresh();
  });
}

CAtUnitHintDlg::~CAtUnitHintDlg() = default;

void CAtUnitHintDlg::Arm(int kind, int slot) {
  m_model.Arm(kind, slot);
  // Read after the model is armed, since the two texts are taken from its current state.
  m_rbtnFirst->setText(QString::fromStdString(m_model.m_strFirstText));
  m_rbtnSecond->setText(QString::fromStdString(m_model.m_strSecondText));
  Refresh();
}

void CAtUnitHintDlg::Refresh() { HintPopupForm::Show(m_model, {m_rbtnFirst, m_rbtnSecond}, *m_cbxRegister, *m_lblChannel); }

}  // namespace qm::gui
