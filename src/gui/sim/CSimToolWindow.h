#ifndef QM_GUI_SIM_CSIMTOOLWINDOW_H
#define QM_GUI_SIM_CSIMTOOLWINDOW_H

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QMessageBox;

namespace qm {
class LadSimTools;
}

namespace qm::gui {

/**
 * @brief The common shape of the simulation tool windows: a non-modal tool
 *        window over the tools of one frame that remembers its place and
 *        redraws from its model.
 */
class CSimToolWindow : public QWidget {
  Q_OBJECT
public:
  /// settingsKey names the remembered place in the settings.
  CSimToolWindow(LadSimTools& tools, QString settingsKey, const QString& title, QWidget* parent = nullptr);

  /// Where a tool window may stand and where it stands first.
  struct Placement {
    /// Whether a remembered frame rectangle (screen coordinates) may be used.
    std::function<bool(const QRect&)> accepts;
    /// Places the window when it has no usable remembered place.
    std::function<void(QWidget&)> placeFirst;
  };

  /// Shows the window at its remembered place, loaded from the program; the
  /// first time, or when the remembered place is not accepted, where the
  /// placement puts it.
  void ShowTool(const Placement& placement = {});
  /// Remembers the place and hides the window.
  void HideTool();
  /// Hides a visible window, shows a hidden one; returns whether it is shown now.
  bool ToggleTool();
  /// Shows what the model and the program hold now.
  virtual void Refresh() = 0;

protected:
  LadSimTools& Tools() noexcept { return m_tools; }
  /// Enter and Escape put the window away, as a dialog's keys do (the
  /// others stay open on them: only their command hides them).
  void SetHiddenByEnterAndEscape() noexcept { m_bKeysHide = true; }
  /// The window has no close box, and the window manager's close request
  /// (Alt+F4) leaves it open: only its command and the frame put it away.
  void RemoveCloseBox();
  /// The window is about to be shown: take the program's values.
  virtual void OnShowTool() {}
  /// Reports a failure without blocking the simulation.
  void ShowMessage(const QString& text);
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void RememberPlace();

  LadSimTools& m_tools;
  QString m_settingsKey;
  bool m_bPlaced = false;  ///< shown once: Qt keeps its place from then on
  bool m_bKeysHide = false;
  bool m_bNoCloseBox = false;
  QPointer<QMessageBox> m_pMessage;  ///< the message shown now, if any
};

}  // namespace qm::gui

#endif
