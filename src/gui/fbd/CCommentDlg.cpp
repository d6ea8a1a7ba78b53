/*
 * Lets the user type a multi-line plain text and accept or cancel it. The caller sets the position
 * and text first and reads Text afterwards; Cancel does not restore the old text in the edit, so
 * the dialog's result has to be checked.
 */
#include "CCommentDlg.h"

#include <core/platform/StringTable.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kCCommentDlgCaption = 64462;
}

CCommentDlg::CCommentDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CCommentDlg"));
  setWindowTitle(QString::fromStdString(LoadString(kCCommentDlgCaption)));
  auto* layout = new QVBoxLayout(this);
  m_pEdit = new QPlainTextEdit(this);
  m_pEdit->setObjectName(QStringLiteral("edtText"));
  // Long lines scroll sideways, so the line breaks seen are those in the text.
  m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_pEdit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CCommentDlg::SetPosition(const QPoint& screen) { move(screen); }
void CCommentDlg::SetText(const QString& text) { m_pEdit->setPlainText(text); }
QString CCommentDlg::Text() const { return m_pEdit->toPlainText(); }

}  // namespace qm::gui
