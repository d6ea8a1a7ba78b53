#ifndef QM_GUI_UI_STATUSPANE_H
#define QM_GUI_UI_STATUSPANE_H

#include <QLabel>

class QStatusBar;

namespace qm::gui {

/**
 * @brief A pane of a station window's status bar: as wide as a reserved text
 *        in the pane's own font when there is room, narrower when the window is.
 *
 * The reservation keeps the panes from jumping as their texts change; it is a
 * size hint and no minimum, so a narrow window (or a large scale) squeezes the
 * panes instead of laying them over each other.
 */
class StatusPane final : public QLabel {
  Q_OBJECT

public:
  StatusPane(const QString& text, const QString& reserved, QWidget* parent = nullptr);

  /// A pane showing text, reserving the room of reserved, added to the bar.
  static StatusPane* AddTo(QStatusBar& bar, const QString& text, const QString& reserved);

  QSize sizeHint() const override;

private:
  QString m_reserved;
};

}  // namespace qm::gui

#endif
