#ifndef QM_GUI_APP_CMAINFRAME_H
#define QM_GUI_APP_CMAINFRAME_H

#include <core/app/RecentFileList.h>
#include <core/app/ShellDocument.h>
#include <core/app/ShellState.h>

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QTreeWidgetItem;

namespace qm::gui {

class CCJTreeCtrl;
class CCoolTabCtrl;
class ShellPrompts;

/**
 * @brief The main window: MDI area, tool bars, status bar, the project bar
 *        with the project tree, and the project and station commands.
 *
 * The main frame owns the project (through ShellDocument) and is the only one
 * that adds, removes, selects, saves and loads stations. Each station is shown
 * in one child window of its kind. A project without a station (a failed New
 * or Open) has no current station, and every station command refuses then.
 */
class CMainFrame : public QMainWindow {
  Q_OBJECT

public:
  using DocumentFactory = std::function<std::unique_ptr<ShellDocument>()>;

  CMainFrame(DocumentFactory factory, ShellPrompts* prompts = nullptr, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Getters
  ShellDocument* GetDocument() const { return m_pDoc.get(); }
  int CurrentStation() const noexcept { return m_nCurStation; }
  const QString& ProjectPath() const noexcept { return m_strProjectPath; }
  QString GetProjectFileName() const;
  CCJTreeCtrl* Tree() const { return m_wndTree; }
  QMdiArea* MdiArea() const { return m_pMdi; }
  QToolBar* ProgramBar() const { return m_wndProgramBar; }
  RecentFileList& RecentFiles() { return m_recent; }
  QAction* Action(int commandId) const;
  ShellState State() const;

  // Commands
  void OnNewProject();
  void OnOpenProject();
  bool OpenProjectFromPath(const QString& path);
  void SaveProjectFile();
  void OnSave();
  void OnSaveAs();
  void OnCloseProject();
  void OnNewStation();
  void OnDeleteStation();
  void OnImportProgram();
  void OnExportProgram();
  void OnSelectModel();
  void OnHelp();
  void OnOpenRecentFile(int index);
  bool SelectStation(int station);

  // Tree and frames
  void RebuildProjectTree();
  void SelectCurrentStationItem();
  void CloseProject();
  void UpdateCommandUi();
  void SetStatusPane(int pane, const QString& text);
  QString StatusPane(int pane) const;

signals:
  void recentFilesChanged();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateActions();
  void CreateBars();
  QAction* AddAction(int id, const QString& text, void (CMainFrame::*handler)(), bool icon);
  bool AskSaveIfModified();  ///< false when the user cancelled
  bool CreateStationFromDialog(bool newProject);
  void ShowStationWindow();
  void OnTreeSelect();
  void OnTreeContextMenu(QTreeWidgetItem* item);
  void AddToRecentFileList(const QString& path);
  void LoadRecentFiles();
  void SaveRecentFiles() const;
  void RebuildRecentMenu();
  QString Text(int id) const;

  DocumentFactory m_factory;
  ShellPrompts* m_pPrompts;
  std::unique_ptr<ShellDocument> m_pDoc;
  int m_nCurStation = -1;
  QString m_strStationName = QStringLiteral("Station");
  QString m_strProjectPath;
  RecentFileList m_recent;

  QMdiArea* m_pMdi = nullptr;
  QMdiSubWindow* m_pStationWindow = nullptr;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndProgramBar = nullptr;
  QDockWidget* m_wndProjectBar = nullptr;
  CCoolTabCtrl* m_wndTabs = nullptr;
  CCJTreeCtrl* m_wndTree = nullptr;
  QLabel* m_panes[4] = {};
  QMenu* m_pRecentMenu = nullptr;
  QMenu* m_pTreeMenu = nullptr;
  std::map<int, QAction*> m_actions;
};

}  // namespace qm::gui

#endif
