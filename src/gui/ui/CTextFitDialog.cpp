/*
 * Provides a dialog that sizes itself around a painted text and moves its buttons to match. A user
 * of the class sets m_strText, adds buttons and names the two that steer the layout with
 * SetFitButtons(). The first show event then runs FitToText(), which measures the text, lets
 * MessageDialogFit compute the layout and applies it. paintEvent() draws the text into the
 * rectangle found there.
 */
#include "CTextFitDialog.h"

#include "UiText.h"

#include <core/platform/StringTable.h>
#include <core/ui/MessageDialogFit.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace qm::gui {

namespace {

constexpr int kCTextFitDialogFontPoints = 9;
constexpr int kButtonWidthDu = 26;
constexpr int kButtonHeightDu = 14;

// The fit works with exclusive right and bottom edges, while QRect::right() is one less than left
// plus width. A rectangle at 10, 5 of size 30 by 14 becomes 10, 5, 40, 19.
MessageDialogFit::Rect ToFit(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQt(const MessageDialogFit::Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

}  // namespace

CTextFitDialog::CTextFitDialog(int widthDu, int heightDu, const QString& fontFace)
    : m_textFont(fontFace, kCTextFitDialogFontPoints) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kCTextFitDialogFontPoints);
  setFont(dialogFont);
  setWindowTitle(Caption("Message", "消息"));
  // Du() measures the dialog's font, so this has to come after setFont().
  setFixedSize(Du(widthDu, false), Du(heightDu, true));
}

CTextFitDialog::~CTextFitDialog() = default;

QString CTextFitDialog::Caption(const char* english, const char* chinese) { return LanguageText(english, chinese); }

int CTextFitDialog::Du(int units, bool vertical) const {
  // Dialog units: a quarter of the average character width, an eighth of the
  // character height.
  const QFontMetrics metrics(font());
  // Multiplied before dividing to keep the precision: 26 units at an average width of 6 give 156 /
  // 4 = 39 pixels, whereas 6 / 4 first would give only 26.
  return vertical ? units * metrics.height() / 8 : units * metrics.averageCharWidth() / 4;
}

QPushButton* CTextFitDialog::AddButton(const QString& objectName, const QString& caption, int xDu,
                                       int yDu) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(objectName);
  button->setGeometry(Du(xDu, false), Du(yDu, true), Du(kButtonWidthDu, false),
                      Du(kButtonHeightDu, true));
  // The order of the calls fixes the indexes that SetFitButtons() refers to. The dialog owns the
  // button as its parent; the list only points to it.
  m_buttons.push_back(button);
  return button;
}

void CTextFitDialog::SetFitButtons(int reference, int last) noexcept {
  m_referenceButton = reference;
  m_lastButton = last;
}

// Starts from the present size and button positions, so a second call works on the geometry
// already fitted, not on the original one.
void CTextFitDialog::FitToText() {
  // The small rectangle only anchors the measurement: without a word-wrap flag the result grows
  // beyond it, and lines break only where the text does.
  const QRect measured =
      QFontMetrics(m_textFont).boundingRect(QRect(0, 0, 10, 10), Qt::AlignLeft | Qt::AlignTop,
                                            m_strText);
  MessageDialogFit::Input input;
  // The client area stands for the window: Qt places the frame around it.
  input.window = ToFit(QRect(QPoint(0, 0), size()));
  input.clientHeight = height();
  for (const QPushButton* button : m_buttons) input.buttons.push_back(ToFit(button->geometry()));
  input.referenceButton = static_cast<std::size_t>(m_referenceButton);
  input.lastButton = static_cast<std::size_t>(m_lastButton);
  input.textWidth = measured.width();
  input.textHeight = measured.height();
  const MessageDialogFit::Result fit = MessageDialogFit::Fit(input);
  setFixedSize(fit.window.Width(), fit.window.Height());
  // The results are taken in the order in which the buttons were passed in.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setGeometry(ToQt(fit.buttons[i]));
  m_rcText = ToQt(fit.text);
  m_bFitted = true;
}

void CTextFitDialog::showEvent(QShowEvent* event) {
  // Done before the base class handles the event and only once; text or buttons changed later need
  // an explicit FitToText().
  if (!m_bFitted) FitToText();
  QDialog::showEvent(event);
}

void CTextFitDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // Has to be the font used for measuring, or the text would not match m_rcText.
  painter.setFont(m_textFont);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(m_rcText, Qt::AlignLeft | Qt::AlignTop, m_strText);
}

}  // namespace qm::gui
