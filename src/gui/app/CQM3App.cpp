#include "CQM3App.h"

#include "CMainFrame.h"

#include <gui/device/QtDeviceUiHost.h>
#include "ShellPrompts.h"

#include <core/app/CQM3DocShellDocument.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/StringTable.h>
#include <core/platform/WebLoginSettings.h>

#include <QDir>
#include <QSettings>
#include <QGuiApplication>
#include <QScreen>

namespace qm::gui {

namespace {
constexpr int kCQM3AppMissingFilesText = 62448;
}

CQM3App::CQM3App(ShellPrompts* prompts) : CQM3App(DocumentFactory(), prompts) {
  m_factory = [this] {
    return std::make_unique<CQM3DocShellDocument>(g_strAppDir, [this](const std::string& text) {
      m_pPrompts->Message(m_pMainFrame.get(), QString::fromStdString(text));
    });
  };
}

CQM3App::CQM3App(DocumentFactory factory, ShellPrompts* prompts)
    : m_factory(std::move(factory)), m_pPrompts(prompts ? prompts : &ShellPrompts::Default()) {}

CQM3App::~CQM3App() {
  ExitInstance();
}

int CQM3App::InitInstance(const QString& appDir, const QStringList& arguments) {
  const QString dir = QDir::cleanPath(appDir);
  g_strAppDir = dir.toStdString();
  StringTable::instance().LoadEditionFile(g_strAppDir + "/" + StringTable::kEditionFileName);
  g_strEdition = LoadString(StringTable::kEditionWordId);
  ReadServiceSettings();

  // The font file is needed by every program constructor: without it nothing can start.
  m_pFont = std::make_unique<LcdFontFile>();
  if (!m_pFont->Open(g_strAppDir + "/" + LcdFontFile::kFileName)) {
    m_pFont.reset();
    g_pFontFile = nullptr;
    m_pPrompts->Message(nullptr, QString::fromStdString(LoadString(kCQM3AppMissingFilesText)));
    return kMissingFilesStatus;
  }
  g_pFontFile = m_pFont.get();

  m_pMainFrame = std::make_unique<CMainFrame>(m_factory, m_pPrompts);
  // The device link's questions, messages and lost-link reports reach the windows.
  m_pDeviceHost = std::make_unique<QtDeviceUiHost>();
  m_pDeviceHost->Install();
  QObject::connect(m_pDeviceHost.get(), &QtDeviceUiHost::linkLost, m_pMainFrame.get(), &CMainFrame::OnLinkLost);
  if (!arguments.isEmpty() && !arguments.front().isEmpty()) m_pMainFrame->OpenProjectFromPath(arguments.front());
  // Maximised also where no window manager honours the request: the window
  // first takes the screen's whole free area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) m_pMainFrame->setGeometry(screen->availableGeometry());
  m_pMainFrame->showMaximized();
  return 0;
}

void CQM3App::ReadServiceSettings() {
  // The relays' built-in mail account and factory web login, as the user's
  // configuration names them; what it leaves out keeps its default.
  QSettings settings;
  const auto read = [&settings](const char* key, std::string& value) {
    value = settings.value(QString::fromLatin1(key), QString::fromStdString(value)).toString().toStdString();
  };
  settings.beginGroup(QStringLiteral("MailService"));
  read("ServerHost", g_mailService.strServerHost);
  read("ServerAddress", g_mailService.strServerAddress);
  read("Sender", g_mailService.strSender);
  read("AuthCode", g_mailService.strAuthCode);
  settings.endGroup();
  settings.beginGroup(QStringLiteral("WebLogin"));
  read("User", g_webLogin.strUser);
  read("Password", g_webLogin.strPassword);
  settings.endGroup();
}

void CQM3App::ExitInstance() {
  m_pMainFrame.reset();
  m_pDeviceHost.reset();
  if (g_pFontFile == m_pFont.get()) g_pFontFile = nullptr;
  m_pFont.reset();
}

}  // namespace qm::gui
