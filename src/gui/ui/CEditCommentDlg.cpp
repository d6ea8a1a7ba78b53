/*
 * Edits the lines of a comment held in GBK by the model, while the fields show Unicode. Showing
 * the dialog copies the model into the fields, and each change of a field is offered to the model,
 * whose answer decides what the field keeps.
 */
#include "CEditCommentDlg.h"

#include "UiText.h"

#include <core/platform/TextCodec.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kCommentCaption = 64980;
constexpr int kCommentLineLabel = 64981;  // "Line %1:"
}  // namespace

CEditCommentDlg::CEditCommentDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(TableText(kCommentCaption));
  setObjectName(QStringLiteral("CEditCommentDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Model lines count from 0, names and labels from 1: i = 0 makes edtLine1.
  for (int i = 0; i < kCommentLines; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edtLine%1").arg(i + 1));
    edit->setMinimumWidth(380);
    form->addRow(TableText(kCommentLineLabel).arg(i + 1), edit);
    connect(edit, &QLineEdit::textChanged, this, [this, i] { OnChangeLine(i); });
    m_edtLine[static_cast<std::size_t>(i)] = edit;
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditCommentDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditCommentDlg::reject);
}

CEditCommentDlg::~CEditCommentDlg() = default;

void CEditCommentDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (int i = 0; i < kCommentLines; ++i) {
    const QString text = QString::fromStdString(GbkToUtf8(m_model.Line(i)));
    QLineEdit* edit = m_edtLine[static_cast<std::size_t>(i)];
    // Setting a text sends textChanged and so runs OnChangeLine; a field that already matches is
    // left alone.
    if (edit->text() != text) edit->setText(text);
  }
}

void CEditCommentDlg::OnChangeLine(int line) {
  QLineEdit* edit = m_edtLine[static_cast<std::size_t>(line)];
  // Converted first because the limit counts GBK bytes: 25 Chinese characters of two bytes and one
  // ASCII letter make 51.
  const std::string typed = Utf8ToGbk(edit->text().toStdString());
  const std::string& kept = m_model.Change(line, typed);
  if (kept != typed) {
    // Without the blocker, putting the kept text back would send textChanged and enter this method
    // again.
    const QSignalBlocker block(edit);
    edit->setText(QString::fromStdString(GbkToUtf8(kept)));
  }
}

}  // namespace qm::gui
