/*
 * Keeps an edit, a spin box and a slider in step with the one position held by m_model. A user
 * change notes the position, hands the input to the model, sets the controls from what the model
 * then holds and emits valueWritten if the position differs. ShowValue and OnEdited set the
 * controls under signal blockers, so a refresh does not come back as user input.
 */
#include "CAnalogValueDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace qm::gui {

CAnalogValueDlg::CAnalogValueDlg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_pEdit(new QLineEdit(this)),
      m_pSpin(new QSpinBox(this)),
      m_pSlider(new QSlider(Qt::Horizontal, this)) {
  setObjectName(QStringLiteral("analogValueDlg"));
  m_pEdit->setObjectName(QStringLiteral("edtValue"));
  m_pSpin->setObjectName(QStringLiteral("spnValue"));
  m_pSlider->setObjectName(QStringLiteral("sldValue"));
  // The edit takes up to four digits, as its mask "####".
  m_pEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_pEdit));
  m_pSpin->setRange(0, FbdAnalogValueModel::kMaximum);
  m_pSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  m_pSlider->setRange(0, FbdAnalogValueModel::kMaximum);
  m_pSlider->setPageStep(FbdAnalogValueModel::kPageStep);
  m_pSlider->setTickPosition(QSlider::NoTicks);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(m_pEdit, 0, 0, 1, 2);
  layout->addWidget(m_pSpin, 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("0"), this), 1, 0);
  layout->addWidget(m_pSlider, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("1000"), this), 1, 2);
  connect(m_pSlider, &QSlider::actionTriggered, this, &CAnalogValueDlg::OnSliderAction);
  connect(m_pSpin, &QSpinBox::valueChanged, this, [this](int value) {
    const int before = m_model.Position();
    m_model.ThumbTrack(value);
    ShowValue();
    TellIfWritten(before);
  });
  connect(m_pEdit, &QLineEdit::textEdited, this, &CAnalogValueDlg::OnEdited);
}

CAnalogValueDlg::~CAnalogValueDlg() = default;

bool CAnalogValueDlg::OpenOn(CFBDProgram& program, int index, const QPoint& at) {
  // Hiding first means a refused index cannot leave the previous block's value on screen.
  CloseWindow();
  if (!m_model.Open(program, index)) return false;
  ShowValue();
  adjustSize();
  move(at);
  show();
  return true;
}

void CAnalogValueDlg::Reload() {
  if (!m_model.IsOpen()) return;
  m_model.Reload();
  ShowValue();
}

void CAnalogValueDlg::CloseWindow() {
  m_model.Close();
  hide();
}

void CAnalogValueDlg::ShowValue() {
  const QSignalBlocker edit(m_pEdit);
  const QSignalBlocker spin(m_pSpin);
  const QSignalBlocker slider(m_pSlider);
  m_pSlider->setValue(m_model.Position());
  m_pSpin->setValue(m_model.Position());
  m_pEdit->setText(QString::fromStdString(m_model.EditText()));
  m_pEdit->selectAll();
}

void CAnalogValueDlg::TellIfWritten(int before) {
  // Setting the value the block already has, or a slider action that moves nothing, emits no
  // signal.
  if (m_model.Position() != before) emit valueWritten();
}

void CAnalogValueDlg::OnSliderAction(int action) {
  const int before = m_model.Position();
  switch (action) {
    case QAbstractSlider::SliderPageStepSub: m_model.PageUp(); break;
    case QAbstractSlider::SliderPageStepAdd: m_model.PageDown(); break;
    // Qt emits actionTriggered after sliderPosition has moved but before value follows it, so the
    // thumb is read from sliderPosition, and the position set below is the one the slider's value
    // takes.
    case QAbstractSlider::SliderMove: m_model.ThumbTrack(m_pSlider->sliderPosition()); break;
    default: break;  // line steps and jumps to the ends write nothing
  }
  // The slider shows the model's position whatever the action did.
  m_pSlider->setSliderPosition(m_model.Position());
  ShowValue();
  TellIfWritten(before);
}

void CAnalogValueDlg::OnEdited(const QString& text) {
  const int before = m_model.Position();
  // The validator limits the digits, not the value: 9999 passes it and reaches the model, which
  // answers with the text to show.
  const QString shown = QString::fromStdString(m_model.EditChanged(text.toStdString()));
  const QSignalBlocker spin(m_pSpin);
  const QSignalBlocker slider(m_pSlider);
  m_pSlider->setValue(m_model.Position());
  m_pSpin->setValue(m_model.Position());
  // The edit is touched only when the model's text differs. Calling ShowValue here would select
  // the text after each keystroke, and the next digit would replace it.
  if (shown != text) {
    const QSignalBlocker edit(m_pEdit);
    m_pEdit->setText(shown);
  }
  TellIfWritten(before);
}

}  // namespace qm::gui
