#include "CProgressDlg.h"

#include <core/platform/StringTable.h>

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

namespace qm::gui {

namespace {

// The template in dialog units: the text 144 x 8, the bar 148 x 7 below it.
constexpr int kMarginDu = 4;
constexpr int kTextWidthDu = 144;
constexpr int kTextHeightDu = 8;
constexpr int kBarWidthDu = 148;
constexpr int kBarHeightDu = 7;

}  // namespace

CProgressDlg::CProgressDlg()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_progress(new QProgressBar(this)),
      m_lblText(new QLabel(this)) {
  setObjectName(QStringLiteral("progressDlg"));
  m_progress->setObjectName(QStringLiteral("prgProgress"));
  m_lblText->setObjectName(QStringLiteral("lblText"));
  m_progress->setTextVisible(false);
  const QFontMetrics metrics(font());
  const auto x = [&](int du) { return du * metrics.averageCharWidth() / 4; };
  const auto y = [&](int du) { return du * metrics.height() / 8; };
  m_lblText->setGeometry(x(kMarginDu), y(kMarginDu), x(kTextWidthDu), y(kTextHeightDu));
  m_progress->setGeometry(x(kMarginDu) - x(2), y(kMarginDu + kTextHeightDu + 2), x(kBarWidthDu),
                          y(kBarHeightDu));
  setFixedSize(x(kBarWidthDu + 2 * kMarginDu), y(kTextHeightDu + kBarHeightDu + 3 * kMarginDu));
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::BeginStep(const std::string& text, int count) {
  m_strText = QString::fromStdString(text);
  m_lblText->setText(m_strText);
  m_progress->setRange(0, count);
  m_progress->setValue(0);
  show();
}

// A position past either end shows the bar empty or full, as the relay's record numbers can
// run past a group's range; the bar itself would ignore it.
void CProgressDlg::SetPosition(int position) {
  m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
}

void CProgressDlg::Hide() { hide(); }

bool CProgressDlg::IsShown() const { return isVisible(); }

void CProgressDlg::ShowMark(const ProgressMark& mark) {
  if (mark.textId >= 0) BeginStep(LoadString(mark.textId), mark.range < 0 ? 0 : mark.range);
  if (mark.position >= 0) SetPosition(mark.position);
}

}  // namespace qm::gui
