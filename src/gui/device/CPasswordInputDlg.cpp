#include "CPasswordInputDlg.h"

#include "PasswordEdit.h"

#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kInputCaptionText = 65367;  ///< "Password Input"
constexpr int kInputGroupText = 65368;    ///< "Set Password"
constexpr int kInputOkText = 64215;       ///< "OK"
constexpr int kInputCancelText = 64319;   ///< "Cancel"
}  // namespace

CPasswordInputDlg::CPasswordInputDlg(qm::CProgramBase& program, QWidget* parent)
    : QDialog(parent), m_model(program) {
  setWindowTitle(TableText(kInputCaptionText));
  setObjectName(QStringLiteral("CPasswordInputDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(TableText(kInputGroupText), this);
  auto* inner = new QVBoxLayout(group);
  m_edtPassword = new PasswordEdit(group);
  m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
  inner->addWidget(m_edtPassword);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(TableText(kInputOkText), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
  buttons->addButton(TableText(kInputCancelText), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordInputDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordInputDlg::reject);
}

CPasswordInputDlg::~CPasswordInputDlg() = default;

void CPasswordInputDlg::accept() {
  if (!m_model.Submit(m_edtPassword->text().toStdString())) return;
  emit programModified();
  QDialog::accept();
}

}  // namespace qm::gui
