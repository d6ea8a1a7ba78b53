/*
 * A status bar label whose size hint is at least as wide as a reserved text.
 */
#include "StatusPane.h"

#include <QStatusBar>

#include <algorithm>

namespace qm::gui {

StatusPane::StatusPane(const QString& text, const QString& reserved, QWidget* parent)
    : QLabel(text, parent), m_reserved(reserved) {}

StatusPane* StatusPane::AddTo(QStatusBar& bar, const QString& text, const QString& reserved) {
  auto* pane = new StatusPane(text, reserved, &bar);
  bar.addWidget(pane);
  return pane;
}

QSize StatusPane::sizeHint() const {
  QSize hint = QLabel::sizeHint();
  // margin() counts on both sides: an 80 pixel text with a margin of 2 and no contents margins
  // needs 84.
  const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
  hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance(m_reserved) + margins));
  return hint;
}

}  // namespace qm::gui
