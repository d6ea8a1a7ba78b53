/*
 * Shows an error coil as a kind list and a number field, and passes the user's changes to a page
 * model through four functions. The model stays the owner of both values; the box keeps only the
 * number text it last showed.
 */
#include "CLadErrorCoilBox.h"

#include <gui/ui/PageControls.h>

#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace qm::gui {

// Make's functions capture the page model by reference, so that model must outlive the box.
CLadErrorCoilBox::CLadErrorCoilBox(Model model, std::function<void()> changed, QWidget* parent)
    : QGroupBox(LanguageText("Error coil", "错误线圈"), parent), m_model(std::move(model)), m_changed(std::move(changed)) {
  auto* row = new QHBoxLayout(this);
  m_cbxErrorKind = new QComboBox(this);
  m_cbxErrorKind->setObjectName(QStringLiteral("cbxErrorKind"));
  m_cbxErrorKind->addItems({QStringLiteral("NOP"), QStringLiteral("M"), QStringLiteral("N")});
  m_edtErrorNumber = new QLineEdit(this);
  m_edtErrorNumber->setObjectName(QStringLiteral("edtErrorNumber"));
  row->addWidget(m_cbxErrorKind);
  row->addWidget(m_edtErrorNumber);
  row->addStretch(1);
  connect(m_cbxErrorKind, &QComboBox::activated, this, [this](int kind) {
    m_model.chooseKind(kind);
    // The callback may be empty. Without one, the box does not refresh itself after a choice.
    if (m_changed) m_changed();
  });
  connect(m_edtErrorNumber, &QLineEdit::textEdited, this, [this](const QString& text) { OnNumberEdited(text); });
}

void CLadErrorCoilBox::Refresh() {
  SelectQuietly(*m_cbxErrorKind, m_model.kind());
  // Kept as the previous text that OnNumberEdited hands to the model's edit rule.
  m_strShown = QString::fromStdString(m_model.numberText());
  SetEditText(*m_edtErrorNumber, m_strShown);
}

void CLadErrorCoilBox::SetEditable(bool editable) {
  m_cbxErrorKind->setEnabled(editable);
  // Kind 0 is NOP, which has no number; M (1) and N (2) open the field.
  m_edtErrorNumber->setEnabled(editable && m_model.kind() > 0);
}

void CLadErrorCoilBox::OnNumberEdited(const QString& text) {
  TypeNumber(*m_edtErrorNumber, m_strShown, text, m_model.editNumber);
}

}  // namespace qm::gui
