/*
 * Offers three range choices as radio buttons beside a register list. Each user action goes into
 * the model first, and Refresh then redraws the controls from it, so the model alone holds the
 * state.
 */
#include "CAnalogRangeHintDlg.h"

#include "HintPopupForm.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace qm::gui {

CAnalogRangeHintDlg::CAnalogRangeHintDlg(QWidget* owner) : QDialog(owner) {
  HintPopupForm form(*this, m_model, 3, QStringLiteral("DR"));
  const char* texts[] = {"10bit", "12bit(0~4095)", "A5-A8 Current(0~2000)"};
  void (AnalogRangeHintModel::*choices[])() = {&AnalogRangeHintModel::ChooseTenBit,
                                               &AnalogRangeHintModel::ChooseTwelveBit,
                                               &AnalogRangeHintModel::ChooseCurrent};
  // The index ties button, text and model method together: i = 1 pairs "12bit(0~4095)" with
  // ChooseTwelveBit.
  for (std::size_t i = 0; i < m_rbtnChoice.size(); ++i) {
    m_rbtnChoice[i] = form.radios[i];
    m_rbtnChoice[i]->setText(QString::fromUtf8(texts[i]));
    // Copied by value into the lambda, because the choices array is gone once the constructor
    // returns.
    const auto choose = choices[i];
    connect(m_rbtnChoice[i], &QRadioButton::clicked, this, [this, choose] {
      (m_model.*choose)();
      Refresh();
    });
  }
  m_cbxRegister = form.registers;
  m_lblChannel = form.channel;
  // The activated signal comes only from the user, so setting the index in code does not call back
  // here.
  connect(m_cbxRegister, &QComboBox::activated, this, [this](int index) {
    m_model.ChooseRegister(index);
    Refresh();
  });
}

CAnalogRangeHintDlg::~CAnalogRangeHintDlg() = default;

void CAnalogRangeHintDlg::Arm(int slot) {
  m_model.Arm(slot);
  Refresh();
}

void CAnalogRangeHintDlg::Refresh() {
  HintPopupForm::Show(m_model, {m_rbtnChoice.begin(), m_rbtnChoice.end()}, *m_cbxRegister, *m_lblChannel);
}

}  // namespace qm::gui
