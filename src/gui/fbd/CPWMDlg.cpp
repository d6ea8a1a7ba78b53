/*
 * Shows the PWM form with a picture and value labels that depend on the mode. Each time the fields
 * are shown, OnFieldsShown reads the mode from the model, hands the matching picture number to the
 * picture widget and renames the two value rows. The picture widget keeps only that number and
 * paints from it.
 */
#include "CPWMDlg.h"

#include <core/fbd/PwmDialogModel.h>
#include <core/fbd/PwmPicturePainter.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/COperandCombo.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>

namespace qm::gui {

CPwmModePicture::CPwmModePicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picture"));
  setFixedSize(PwmPicturePainter::kWidth + 1, PwmPicturePainter::kHeight + 1);
}

void CPwmModePicture::SetPicture(int picture) {
  // An unchanged picture needs no repaint, and this is called on every refresh of the form.
  if (picture == m_nPicture) return;
  m_nPicture = picture;
  update();
}

void CPwmModePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtDrawContext dc(painter);
  PwmPicturePainter::Paint(dc, m_nPicture);
}

CPWMDlg::CPWMDlg(PwmDialogModel& model, QWidget* parent)
    // The two rows follow the number, mode, output and row lists.
    : ReferenceRowsDlg(model, model,
                       {{model.FieldsOf(0).kind, model.FieldsOf(0).reference, model.FieldsOf(0).value},
                        {model.FieldsOf(1).kind, model.FieldsOf(1).reference, model.FieldsOf(1).value}},
                       4, "CPWMDlg", parent),
      m_pwm(model) {
  m_picture = new CPwmModePicture(this);
  AddControl(m_picture);
  // Virtual calls made while the base classes are constructed do not reach this class, so the
  // picture and labels get their first state here.
  OnFieldsShown();
}

void CPWMDlg::OnFieldsShown() {
  ReferenceRowsDlg::OnFieldsShown();
  if (m_picture == nullptr) return;  // while the base builds the form
  m_picture->SetPicture(PwmPicturePainter::PictureOf(m_pwm.Mode()));
  // The value column is named by the mode: T and t, or PN and PF.
  auto* form = static_cast<QFormLayout*>(findChild<QGroupBox*>()->layout());
  for (int op = 0; op < 2; ++op) {
    const BlockDialogField& value = m_pwm.Fields()[static_cast<std::size_t>(m_pwm.FieldsOf(op).value)];
    // The form knows the row by the container around its controls, so the label is looked up by
    // the parent of the type box.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(Row(op)->m_cbxType->parentWidget()))) {
      label->setText(QString::fromStdString(value.labelText));
    }
  }
}

}  // namespace qm::gui
