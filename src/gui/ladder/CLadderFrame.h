#ifndef QM_GUI_LADDER_CLADDERFRAME_H
#define QM_GUI_LADDER_CLADDERFRAME_H

#include <core/app/ProgramFrame.h>
#include <core/ladder/LadderFrameController.h>
#include <core/ladder/LadderFrameHost.h>
#include <core/ladder/LadderProgramSource.h>

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMainWindow;
class QToolBar;

namespace qm::gui {

class CLADView;
class CompareResultList;
class CProgressDlg;
class QtTimerHost;
class QtLadderElementEditor;

/**
 * @brief The MDI child window of a ladder program: the ladder view with its
 *        three tool bars along the bottom and a five-pane status bar, and the
 *        frame's life with a relay (timers, link, transfers, compare,
 *        monitor, device commands), which its core controller runs.
 *
 * The main frame hands it the forwarded commands by id (ProgramFrame) and
 * its link-lost report (OnLinkStateNotice). Dialogs the shell owns (the port
 * dialog, the password entry) are reached through hooks it sets.
 */
class CLadderFrame final : public QMdiSubWindow, public ProgramFrame, private LadderFrameHost {
  Q_OBJECT

public:
  // Command ids of the update (IAP) mode, not among the shell's.
  static constexpr int kApiEnter = 32980;
  static constexpr int kApiCancel = 32981;
  static constexpr int kWebPassword = 32903;

  using PortDialog = std::function<std::optional<PortChoice>()>;
  using PasswordDialog = std::function<std::optional<PasswordEntry>(bool writeMode)>;

  explicit CLadderFrame(LadderProgramSource source, QWidget* parent = nullptr);
  ~CLadderFrame() override;

  // Getters
  CLADView* View() const noexcept { return m_pView; }
  LadderFrameController& Controller() noexcept { return *m_pController; }
  /// The text a status pane shows now (0..4); empty for another index.
  QString StatusPaneText(int pane) const;
  CompareResultList* CompareList() const noexcept { return m_pCompareList; }
  QToolBar* ToolBar(int index) const noexcept;

  // Hooks of the shell
  void SetPortDialog(PortDialog dialog) { m_portDialog = std::move(dialog); }
  void SetPasswordDialog(PasswordDialog dialog) { m_passwordDialog = std::move(dialog); }
  /// Called by the main frame's Save routing: the document is modified.
  void SetDocumentHooks(std::function<bool()> isModified, std::function<void()> save,
                        std::function<void()> setModified);

  // ProgramFrame
  bool ExecuteCommand(int id) override;
  void ReadModuleSystem() override;
  void SetStatusPane(int pane, const std::string& text) override;

  /// The main frame's link-lost report (a lost link or a stopped relay).
  void OnLinkStateNotice();
  void RefreshStatusBar();

private:
  // LadderFrameHost
  bool AskYesNo(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::optional<PortChoice> RunPortDialog() override;
  std::optional<PasswordEntry> EnterPassword(bool writeMode) override;
  void ShowCompareResult(const std::vector<CompareDifference>& differences) override;
  void Repaint() override;
  bool IsDocumentModified() override;
  void SaveDocument() override;
  void SetDocumentModified() override;
  void SetBusyCursor(bool busy) override;
  TransferProgress& Progress() override;
  void HideProgress() override;

  void BuildFurniture();

  QMainWindow* m_pInner;
  CLADView* m_pView;
  std::unique_ptr<QtLadderElementEditor> m_pElementEditor;  ///< opened by a double-click
  std::array<QToolBar*, 3> m_toolBars{};
  std::array<QLabel*, 5> m_panes{};
  std::array<QString, 5> m_paneLabels;
  CompareResultList* m_pCompareList = nullptr;
  std::unique_ptr<CProgressDlg> m_pProgressDlg;
  std::unique_ptr<TransferProgress> m_pProgress;
  QtTimerHost* m_pTimers;
  std::unique_ptr<LadderFrameController> m_pController;
  PortDialog m_portDialog;
  PasswordDialog m_passwordDialog;
  std::function<bool()> m_isModified;
  std::function<void()> m_save;
  std::function<void()> m_setModified;
};

}  // namespace qm::gui

#endif
