#ifndef QM_GUI_UI_CCHILDFRAME_H
#define QM_GUI_UI_CCHILDFRAME_H

#include <QMdiSubWindow>

namespace qm::gui {

/**
 * @brief The plain child frame of the application. The program windows use their
 * own frame classes, so none of them is a CChildFrame.
 */
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

public:
  using QMdiSubWindow::QMdiSubWindow;
};

}  // namespace qm::gui

#endif
