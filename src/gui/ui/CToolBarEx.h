#ifndef QM_GUI_UI_CTOOLBAREX_H
#define QM_GUI_UI_CTOOLBAREX_H

#include <QToolBar>

namespace qm::gui {

/**
 * @brief The program frames' tool bar: an ordinary tool bar while docked; torn
 * off into a floating palette, its window has no system menu and no close
 * button, so the palette cannot be closed by accident. Each new floating
 * window is checked again.
 */
class CToolBarEx : public QToolBar {
  Q_OBJECT

public:
  explicit CToolBarEx(const QString& title = {}, QWidget* parent = nullptr);

  /// Set while the bar floats and its window has already lost the close button.
  bool sysMenuRemoved() const noexcept { return m_bSysMenuRemoved; }

  /// Brings the window state in line with floating or docking (runs whenever the
  /// bar floats or docks).
  void OnWindowPosChanged();

private:
  bool m_bSysMenuRemoved = false;
};

}  // namespace qm::gui

#endif
