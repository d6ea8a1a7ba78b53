/*
 * Starts CQM3App inside the test process and checks what InitInstance returns, which messages it
 * raised, what the main window shows and how the process globals stand. An app is given a data
 * folder and a list of project paths; the tests that need real data take the folder from
 * QM_DATA_DIR, else the one holding the test binary. ScriptedPrompts stands in for the user and
 * keeps the messages. Globals and stored settings outlive a single app, so the tests also check or
 * restore them once it is destroyed.
 */
#include "ScriptedPrompts.h"

#include <core/app/CQM3DocShellDocument.h>
#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <core/model/CProgramBase.h>
#include <core/platform/StringTable.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CQM3App.h>

#include <support/TempDir.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::tests {

TEST(CQM3AppTest, StartUpWithoutTheFontFileShowsMessage62448AndFails) {
  // Redirects Qt's writable standard locations to test folders, so it has to come before the app
  // is built.
  QStandardPaths::setTestModeEnabled(true);
  TempDir dir;  // no data files at all
  ScriptedPrompts prompts;
  gui::CQM3App app([] { return std::unique_ptr<ShellDocument>(); }, &prompts);
  EXPECT_EQ(app.InitInstance(QString::fromStdString(dir.path()), {}), gui::CQM3App::kMissingFilesStatus);
  // Fatal on purpose: front() on an empty list below would be undefined behaviour.
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(prompts.messages.front(), QString::fromStdString(LoadString(62448)));
  EXPECT_EQ(g_pFontFile, nullptr);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST(CQM3AppTest, StartUpWithTheFontFileShowsTheMainWindowAndKeepsTheFontOpen) {
  QStandardPaths::setTestModeEnabled(true);
  const char* env = std::getenv("QM_DATA_DIR");
  const std::string dataDir = env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
  // Declared outside the block because the app is given a pointer to it and must be destroyed
  // first.
  ScriptedPrompts prompts;
  {
    gui::CQM3App app([] { return std::unique_ptr<ShellDocument>(); }, &prompts);
    ASSERT_EQ(app.InitInstance(QString::fromStdString(dataDir), {}), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    // The whole free area of the screen, whether or not a window manager maximises.
    EXPECT_EQ(app.MainFrame()->geometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    ASSERT_NE(g_pFontFile, nullptr);
    EXPECT_TRUE(g_pFontFile->IsOpen());
    // g_strAppDir need only be a leading part of the normalised folder, which allows for a
    // trailing separator: with "/data/" given, "/data" is compared with the first five characters
    // and matches.
    EXPECT_EQ(g_strAppDir, std::filesystem::path(dataDir).lexically_normal().string().substr(0, g_strAppDir.size()));
  }
  EXPECT_EQ(g_pFontFile, nullptr);  // released at exit
}

TEST(CQM3AppTest, TheApplicationOpensCommandLineProjectsWithTheProjectDocument) {
  QStandardPaths::setTestModeEnabled(true);
  const char* env = std::getenv("QM_DATA_DIR");
  const std::string dataDir = env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
  TempDir dir;
  std::vector<std::string> unexpected;
  CQM3DocShellDocument project(dataDir, [&](const std::string& text) { unexpected.push_back(text); });
  for (const char* name : {"Pump", "Fan"}) {
    NewStationSpec spec;
    // The count before the insertion is the index after the last station, so Pump goes to 0 and
    // Fan to 1.
    spec.nIndex = project.StationCount();
    spec.strName = name;
    ASSERT_TRUE(project.AddStation(spec));
  }
  ASSERT_TRUE(project.SaveProject(dir.file("two.kxp")));
  // The callback collects any text the project reports while stations are added and saved; one
  // entry here means the file is no sound basis for the cases below.
  ASSERT_TRUE(unexpected.empty());

  struct Case {
    std::string path;
    int stations;
  };
  // A path that cannot be opened does not fail the start: InitInstance returns 0 for both cases,
  // and only the document, tree and messages differ.
  for (const Case& c : {Case{dir.file("two.kxp"), 2}, Case{dir.file("gone.kxp"), 0}}) {
    SCOPED_TRACE(c.path);
    ScriptedPrompts prompts;
    gui::CQM3App app(&prompts);
    ASSERT_EQ(app.InitInstance(QString::fromStdString(dataDir), {QString::fromStdString(c.path)}), 0);
    const ShellDocument* doc = app.MainFrame()->GetDocument();
    EXPECT_EQ(doc ? doc->StationCount() : 0, c.stations);
    // The tree has one top-level item per open project, not per station: the two stations of
    // two.kxp still give 1.
    EXPECT_EQ(app.MainFrame()->Tree()->topLevelItemCount(), c.stations > 0 ? 1 : 0);
    if (c.stations == 0) {
      // One message names the file and what was wrong; no project is open.
      EXPECT_EQ(doc, nullptr);
      ASSERT_EQ(prompts.messages.size(), 1);
      EXPECT_TRUE(prompts.messages.front().contains(QStringLiteral("gone.kxp")));
    } else {
      EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
    }
  }
}

TEST(CQM3AppTest, StartUpTakesTheMailServiceFromTheSettingsAndStationsLookItsServerUp) {
  QStandardPaths::setTestModeEnabled(true);
  const char* env = std::getenv("QM_DATA_DIR");
  const std::string dataDir = env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
  {
    // The block ends the QSettings object, whose destructor writes pending changes out before the
    // app starts.
    QSettings settings;
    settings.setValue(QStringLiteral("MailService/ServerHost"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("MailService/ServerAddress"), QStringLiteral("127.9.9.9"));
    settings.setValue(QStringLiteral("MailService/Sender"), QStringLiteral("relay@example.invalid"));
    settings.setValue(QStringLiteral("MailService/AuthCode"), QStringLiteral("0123456789ABCDEF"));
  }
  ScriptedPrompts prompts;
  prompts.dialogs.push_back([](QDialog&) { return true; });
  {
    gui::CQM3App app(&prompts);
    ASSERT_EQ(app.InitInstance(QString::fromStdString(dataDir), {}), 0);
    app.MainFrame()->OnNewProject();
    ShellDocument* doc = app.MainFrame()->GetDocument();
    ASSERT_NE(doc, nullptr);
    const CProgramBase* program = doc->StationProgram(0);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->m_smtpBuiltIn.m_strServerIp, "127.0.0.1");
    EXPECT_EQ(program->m_smtpBuiltIn.m_strSender, "relay@example.invalid");
    EXPECT_EQ(program->m_smtpBuiltIn.m_strAuthCode, "0123456789ABCDEF");
  }
  // Removing the group's name drops all keys below it; with the global reset as well, later tests
  // in this process start without a mail service.
  QSettings().remove(QStringLiteral("MailService"));
  g_mailService = {};
}

}  // namespace qm::tests
