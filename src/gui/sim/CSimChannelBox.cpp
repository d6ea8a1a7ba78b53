#include "CSimChannelBox.h"

#include <core/sim/SimToolScale.h>
#include <gui/ui/LiveNumberGuard.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace qm::gui {

CSimChannelBox::CSimChannelBox(const QString& title, const QString& unit, int maxPosition, const Range& range,
                               QWidget* parent, QLineEdit* field)
    : QGroupBox(title, parent),
      m_edtValue(field != nullptr ? field : new QLineEdit(this)),
      m_spnValue(new QSpinBox(this)),
      m_sldValue(new QSlider(Qt::Horizontal, this)) {
  m_edtValue->setParent(this);
  m_edtValue->setObjectName("edtValue");
  m_spnValue->setObjectName("spnValue");
  m_sldValue->setObjectName("sldValue");
  m_spnValue->setRange(0, maxPosition);
  m_spnValue->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  m_spnValue->setFixedWidth(18);
  m_sldValue->setRange(0, maxPosition);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_edtValue, 0, 0);
  grid->addWidget(m_spnValue, 0, 1);
  grid->addWidget(new QLabel(unit, this), 0, 2);
  grid->addWidget(m_sldValue, 1, 0, 1, 3);

  // A field left without a number drives nothing: the owner names the range.
  auto* guard = new LiveNumberGuard(*m_edtValue, range.low, range.high);
  connect(guard, &LiveNumberGuard::typed, this, [this](const QString& text) {
    m_typing = true;
    emit textTyped(text);
    m_typing = false;
  });
  connect(guard, &LiveNumberGuard::refused, this, &CSimChannelBox::refused);
  connect(m_spnValue, &QSpinBox::valueChanged, this, &CSimChannelBox::positionChosen);
  connect(m_sldValue, &QSlider::sliderMoved, this, &CSimChannelBox::positionChosen);
  // Page Down steps towards the end of the slider and Page Up towards its
  // start, as a click beside the thumb does.
  m_sldValue->setInvertedControls(true);
  connect(m_sldValue, &QSlider::actionTriggered, this, [this](int action) {
    if (action == QAbstractSlider::SliderPageStepAdd) {
      emit pageStepped(+1);
    } else if (action == QAbstractSlider::SliderPageStepSub) {
      emit pageStepped(-1);
    } else if (action != QAbstractSlider::SliderMove || !m_sldValue->isSliderDown()) {
      // Arrow keys, Home, End and the wheel leave the value: the slider goes back to it.
      const QSignalBlocker slider(m_sldValue);
      m_sldValue->setValue(m_position);
    }
  });
}

CSimChannelBox::Range CSimChannelBox::VoltsRange() {
  return {QStringLiteral("0.00"), QString::number(SimToolScale::kMaxPosition / 100.0, 'f', 2)};
}

void CSimChannelBox::Show(const QString& text, int position, bool replaceTyped) {
  const QSignalBlocker field(m_edtValue), spin(m_spnValue), slider(m_sldValue);
  // The user's half-typed text stays; the model's reading of it is shown elsewhere.
  if ((!m_typing || replaceTyped) && m_edtValue->text() != text) m_edtValue->setText(text);
  m_position = position;
  m_spnValue->setValue(position);
  m_sldValue->setValue(position);
}

void CSimChannelBox::SetInputsEnabled(bool enabled) {
  m_edtValue->setEnabled(enabled);
  m_spnValue->setEnabled(enabled);
  m_sldValue->setEnabled(enabled);
}

}  // namespace qm::gui
