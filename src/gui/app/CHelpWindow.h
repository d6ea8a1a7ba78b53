#ifndef QM_GUI_APP_CHELPWINDOW_H
#define QM_GUI_APP_CHELPWINDOW_H

#include <QWidget>

class QTextBrowser;
class QToolBar;

namespace qm::gui {

/**
 * @brief The application's own help window: the help pages shipped beside the
 *        executable (the .html files of help/), shown in a text browser with Contents, Back
 *        and Forward, so that help needs no program of the desktop.
 *
 * One window serves every F1: it shows the page asked for and comes to the front.
 */
class CHelpWindow final : public QWidget {
  Q_OBJECT

public:
  /// folder: where the pages are (the program's help folder).
  explicit CHelpWindow(const QString& folder, QWidget* parent = nullptr);

  /// Shows a page of the folder ("lad.html"); false when there is no such page.
  bool ShowPage(const QString& page);
  QTextBrowser* Browser() const noexcept { return m_pBrowser; }
  /// The page with the list of every other page.
  static constexpr const char* kContentsPage = "index.html";

private:
  QString m_strFolder;
  QToolBar* m_pBar = nullptr;
  QTextBrowser* m_pBrowser = nullptr;
};

}  // namespace qm::gui

#endif
