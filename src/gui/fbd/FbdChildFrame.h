#ifndef QM_GUI_FBD_FBDCHILDFRAME_H
#define QM_GUI_FBD_FBDCHILDFRAME_H

#include <core/app/ProgramFrame.h>
#include <core/fbd/FbdEditController.h>
#include <core/fbd/FbdFrameHost.h>

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QToolBar;

namespace qm {
class CFBDProgram;
}

namespace qm::gui {

class CFBDView;

/**
 * @brief The child window of an FBD program until the full FBD frame with its
 *        simulator and relay link arrives: the FBD view, the editing tools bar
 *        and the three block palettes along the top, and six status panes.
 *
 * It answers the main frame as a ProgramFrame (the view's commands, Delete and
 * Find of the Edit menu) and the view as its FbdFrameHost. It has no simulator,
 * monitor or transfer yet, so those operations stay disabled.
 */
class FbdChildFrame final : public QMdiSubWindow, public ProgramFrame, public FbdFrameHost {
  Q_OBJECT

public:
  explicit FbdChildFrame(FbdEditController::ProgramSource source, QWidget* parent = nullptr);
  ~FbdChildFrame() override;

  // Getters
  CFBDView* View() const noexcept { return m_pView; }
  QToolBar* ToolBar(int bar) const noexcept;
  QString StatusPaneText(int pane) const;

  // Hooks of the shell
  void SetCommandStateListener(std::function<void()> listener) { m_onCommandState = std::move(listener); }
  void SetDocumentHook(std::function<void()> setModified) { m_setModified = std::move(setModified); }

  /// The view became the active one: tool bars by the panel mode, the panes.
  void OnActivateView();
  /// Enables and ticks the tool bar buttons by the view's rules.
  void UpdateToolButtons();

  // ProgramFrame
  std::optional<CommandUi> UpdateOwnCommand(int id) const override;
  bool ExecuteCommand(int id) override;
  void SetStatusPane(int pane, const std::string& text) override;
  int FbdUndoPosition() const override;
  int FbdUndoSize() const override;

  // FbdFrameHost
  void ShowBar(int bar, bool shown) override;
  bool IsBarVisible(int bar) const override;
  void RecalcLayout() override;

private:
  void BuildFurniture();
  void AddToolButton(QToolBar& bar, int command);
  /// The view's command under a main-frame id (Delete and Find of the Edit menu).
  static int ViewCommandOf(int id) noexcept;

  QMainWindow* m_pInner;
  CFBDView* m_pView;
  std::array<QToolBar*, FbdFrameHost::kBarCount> m_toolBars{};
  std::array<QLabel*, FbdFrameHost::kPaneCount> m_panes{};
  std::array<QString, FbdFrameHost::kPaneCount> m_paneLabels;
  std::vector<std::pair<int, QAction*>> m_toolButtons;
  std::function<void()> m_onCommandState;
  std::function<void()> m_setModified;
  const CFBDProgram* m_pOpened = nullptr;  ///< the program whose undo history was started
};

}  // namespace qm::gui

#endif
