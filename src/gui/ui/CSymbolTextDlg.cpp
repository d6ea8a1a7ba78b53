/*
 * Edits a short symbol whose length is limited in stored bytes rather than characters. Edit()
 * wraps the whole exchange: it sets m_strText, runs the dialog and copies the result back. While
 * the user types, OnTextEdited() clips the text, and OnOk() checks it once more before m_strText
 * changes.
 */
#include "CSymbolTextDlg.h"

#include "CMessageBoxDlg.h"
#include "DialogUnits.h"
#include "UiText.h"

#include <core/platform/StringTable.h>
#include <core/ui/SymbolTextRule.h>

#include <QLineEdit>
#include <QPushButton>

namespace qm::gui {

namespace {

constexpr int kFontPoints = 9;

}  // namespace

CSymbolTextDlg::CSymbolTextDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kFontPoints);
  setFont(dialogFont);
  // The units are derived from the font, so the font is set first and the same one is passed here.
  const DialogUnits du(dialogFont);
  setFixedSize(du.X(159), du.Y(77));
  // Created in the tab order: OK, Cancel, the edit.
  m_btnOk = new QPushButton(LanguageText("OK", "确定"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  m_btnOk->setGeometry(du.Rect(116, 62, 37, 12));
  m_btnOk->setDefault(true);
  m_btnCancel = new QPushButton(LanguageText("Cancel", "取消"), this);
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  m_btnCancel->setGeometry(du.Rect(74, 62, 37, 12));
  m_edtText = new QLineEdit(this);
  m_edtText->setObjectName(QStringLiteral("edtText"));
  m_edtText->setGeometry(du.Rect(7, 7, 146, 50));
  connect(m_edtText, &QLineEdit::textEdited, this, &CSymbolTextDlg::OnTextEdited);
  connect(m_btnOk, &QPushButton::clicked, this, &CSymbolTextDlg::OnOk);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSymbolTextDlg::~CSymbolTextDlg() = default;

// The caller's symbol is written only after Accepted; on false it is untouched.
bool CSymbolTextDlg::Edit(QString& symbol, QWidget* parent) {
  CSymbolTextDlg dialog(parent);
  dialog.m_strText = symbol;
  if (dialog.exec() != QDialog::Accepted) return false;
  symbol = dialog.m_strText;
  return true;
}

void CSymbolTextDlg::showEvent(QShowEvent* event) {
  // m_strText is read at this point, so it has to be set before the dialog is shown.
  m_edtText->setText(m_strText);
  QDialog::showEvent(event);
  m_btnOk->setFocus();
}

void CSymbolTextDlg::OnTextEdited(const QString& text) {
  // Typing stops at the last whole character that fits.
  const std::string kept = SymbolTextRule::Clip(text.toStdString());
  // Both sizes are UTF-8 bytes, so equal sizes mean nothing was clipped and the caret can stay.
  // Seven Chinese characters take 21 bytes here; cut to the six that fit, they take 18, and the
  // field is rewritten.
  if (kept.size() == static_cast<std::size_t>(text.toUtf8().size())) return;
  const int caret = m_edtText->cursorPosition();
  m_edtText->setText(QString::fromStdString(kept));
  // setText() puts the caret at the end, so the old position is restored, limited to the shorter
  // text.
  m_edtText->setCursorPosition(std::min(caret, static_cast<int>(m_edtText->text().size())));
}

// setText() in showEvent() does not emit textEdited, so an initial symbol reaches this point
// unclipped unless the user has typed. A refusal keeps the dialog open and m_strText as it was.
void CSymbolTextDlg::OnOk() {
  const QString text = m_edtText->text();
  if (!SymbolTextRule::Fits(text.toStdString())) {
    // Only a longer symbol handed in can get here.
    CMessageBoxDlg::Show(LanguageText("Enter no more than 12 bytes.", "请输入不超过 12 个字节。"), {}, this);
    m_edtText->setFocus();
    return;
  }
  m_strText = text;
  accept();
}

}  // namespace qm::gui
