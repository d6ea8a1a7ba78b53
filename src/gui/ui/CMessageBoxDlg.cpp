/*
 * Shows a message in a box that sizes itself to the text. The constructor lays out a small
 * template in dialog units; on the first show the text is measured, and the fit turns template,
 * button and text sizes into the final window, button position and text rectangle, which painting
 * then uses. Text and caption must therefore be set before the box is shown.
 */
#include "CMessageBoxDlg.h"

#include "DialogUnits.h"
#include "UiText.h"

#include <core/ui/MessageBoxFit.h>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace qm::gui {

namespace {

constexpr int kFontPoints = 9;

// The right and bottom edges here lie one past the last pixel, unlike QRect::right(): a rectangle
// at 0 with width 100 gives 100, not 99.
MessageBoxFit::Rect ToFit(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
QRect ToQt(const MessageBoxFit::Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

QString ErrorCaption() { return LanguageText("Error", "错误"); }

}  // namespace

CMessageBoxDlg::CMessageBoxDlg(QWidget* parent)
    : QDialog(parent), m_textFont(QStringLiteral("System"), kFontPoints) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kFontPoints);
  setFont(dialogFont);
  const DialogUnits du(dialogFont);
  setWindowTitle(ErrorCaption());
  m_templateSize = QSize(du.X(101), du.Y(38));
  setFixedSize(m_templateSize);
  m_Button = new QPushButton(OkText(), this);
  m_Button->setObjectName(QStringLiteral("btnClose"));
  // Without this a focused button would take Enter as a click, and the key would not reach the
  // dialog's own handler.
  m_Button->setAutoDefault(false);
  m_Button->setGeometry(du.Rect(19, 23, 27, 14));
  connect(m_Button, &QPushButton::clicked, this, &QDialog::reject);
}

CMessageBoxDlg::~CMessageBoxDlg() = default;

void CMessageBoxDlg::Show(const QString& text, const QString& caption, QWidget* parent) {
  CMessageBoxDlg box(parent);
  box.m_strMessage = text;
  box.m_strCaption = caption;
  // Blocks until the box is closed, which is why it can live on the stack; how it was closed is
  // not passed on.
  box.exec();
}

void CMessageBoxDlg::FitToText() {
  if (!m_strCaption.isEmpty()) setWindowTitle(m_strCaption);
  // The 10 by 10 rectangle is only a starting point: without word wrap the result grows to the
  // full text, broken only at its line breaks. Font and alignment must match those in
  // paintEvent(), or the text will not fit its rectangle.
  const QRect measured = m_strMessage.isEmpty()
                             ? QRect()
                             : QFontMetrics(m_textFont).boundingRect(QRect(0, 0, 10, 10),
                                                                     Qt::AlignLeft | Qt::AlignTop, m_strMessage);
  // Qt places the frame around the client area, so the client area stands
  // for the window here.
  MessageBoxFit::Input input;
  // The input is the template size, not the current one.
  input.window = ToFit(QRect(QPoint(0, 0), m_templateSize));
  input.clientWidth = m_templateSize.width();
  input.clientHeight = m_templateSize.height();
  input.button = ToFit(m_Button->geometry());
  input.textWidth = measured.width();
  input.textHeight = measured.height();
  const MessageBoxFit::Result fit = MessageBoxFit::Fit(input);
  setFixedSize(fit.window.Width(), fit.window.Height());
  m_Button->setGeometry(ToQt(fit.button));
  m_rcText = ToQt(fit.text);
  m_bFitted = true;
}

void CMessageBoxDlg::showEvent(QShowEvent* event) {
  // Fitted once only: a message changed after the first show is painted into the old rectangle.
  if (!m_bFitted) FitToText();
  QDialog::showEvent(event);
}

void CMessageBoxDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setFont(m_textFont);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(m_rcText, Qt::AlignLeft | Qt::AlignTop, m_strMessage);
}

void CMessageBoxDlg::keyPressEvent(QKeyEvent* event) {
  // The button is no default button: Enter ends the box as OK.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace qm::gui
