/*
 * Strips the system menu and close button hints from a floating tool bar's window. The constructor
 * hooks topLevelChanged to the check; m_bSysMenuRemoved stops a repeat during one float and is
 * cleared on docking.
 */
#include "CToolBarEx.h"

namespace qm::gui {

CToolBarEx::CToolBarEx(const QString& title, QWidget* parent) : QToolBar(title, parent) {
  connect(this, &QToolBar::topLevelChanged, this, [this] { OnWindowPosChanged(); });
}

void CToolBarEx::OnWindowPosChanged() {
  if (!isFloating()) {
    m_bSysMenuRemoved = false;
    return;
  }
  if (m_bSysMenuRemoved) return;
  const Qt::WindowFlags flags = windowFlags();
  const Qt::WindowFlags without =
      flags & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (without != flags) {
    // Changing the flags hides a window; a floating palette stays shown.
    const bool visible = isVisible();
    // CustomizeWindowHint keeps Qt from adding its default title bar hints.
    setWindowFlags(without | Qt::CustomizeWindowHint);
    if (visible) show();
  }
  m_bSysMenuRemoved = true;
}

}  // namespace qm::gui
