/*
 * Builds a separate top-level window with a tool bar above a text browser, and loads local help
 * pages into it. ShowPage is the way in for callers and for the Contents action alike, while Back
 * and Forward drive the browser's own history. The browser's signals in turn keep those two
 * actions and the window title in step with the page shown.
 */
#include "CHelpWindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace qm::gui {

CHelpWindow::CHelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strFolder(folder) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(tr("QM Studio Help"));
  m_pBar = new QToolBar(this);
  m_pBrowser = new QTextBrowser(this);
  m_pBrowser->setObjectName(QStringLiteral("helpBrowser"));
  // Lets relative names inside the pages resolve against the help folder.
  m_pBrowser->setSearchPaths({folder});
  // Links to the web leave the help window; the pages link only to each other.
  m_pBrowser->setOpenExternalLinks(true);
  QAction* contents = m_pBar->addAction(tr("&Contents"));
  contents->setObjectName(QStringLiteral("helpContents"));
  connect(contents, &QAction::triggered, this, [this] { ShowPage(QString::fromLatin1(kContentsPage)); });
  QAction* back = m_pBar->addAction(tr("&Back"), m_pBrowser, &QTextBrowser::backward);
  QAction* forward = m_pBar->addAction(tr("&Forward"), m_pBrowser, &QTextBrowser::forward);
  back->setShortcut(QKeySequence::Back);
  forward->setShortcut(QKeySequence::Forward);
  // There is no history yet; from here on the browser's availability signals switch both actions.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  // Runs on links and history steps as well as on ShowPage, so the title follows each page; one
  // without a title gets the general caption.
  connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = m_pBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("QM Studio Help") : title);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pBar);
  layout->addWidget(m_pBrowser);
  // A size that leaves room on a small or scaled screen.
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // Width and height are limited separately: an available area of 1000 by 700 leaves room for 800
  // by 560, so the window opens at 720 by 560.
  const QSize room = screen != nullptr ? screen->availableGeometry().size() * 4 / 5 : QSize(720, 640);
  resize(QSize(720, 640).boundedTo(room));
}

bool CHelpWindow::ShowPage(const QString& page) {
  const QString path = QDir(m_strFolder).filePath(page);
  // Checked before anything is touched: for a missing page the browser keeps its page and the
  // window is neither shown nor raised, and the caller can report it.
  if (!QFileInfo::exists(path)) return false;
  m_pBrowser->setSource(QUrl::fromLocalFile(path));
  show();
  // A window that is already open may lie behind others, and show() alone would not bring it
  // forward.
  raise();
  activateWindow();
  return true;
}

}  // namespace qm::gui
