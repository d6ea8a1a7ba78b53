#include "ScriptedPrompts.h"

#include <core/platform/AppGlobals.h>
#include <core/platform/LcdFontFile.h>
#include <core/platform/StringTable.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CQM3App.h>

#include <support/TempDir.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qm::tests {

TEST(CQM3AppTest, StartUpWithoutTheFontFileShowsMessage62448AndFails) {
  QStandardPaths::setTestModeEnabled(true);
  TempDir dir;  // no data files at all
  ScriptedPrompts prompts;
  gui::CQM3App app([] { return std::unique_ptr<ShellDocument>(); }, &prompts);
  EXPECT_EQ(app.InitInstance(QString::fromStdString(dir.path()), {}), gui::CQM3App::kMissingFilesStatus);
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(prompts.messages.front(), QString::fromStdString(LoadString(62448)));
  EXPECT_EQ(g_pFontFile, nullptr);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST(CQM3AppTest, StartUpWithTheFontFileShowsTheMainWindowAndKeepsTheFontOpen) {
  QStandardPaths::setTestModeEnabled(true);
  const char* env = std::getenv("QM_DATA_DIR");
  const std::string dataDir = env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
  ScriptedPrompts prompts;
  {
    gui::CQM3App app([] { return std::unique_ptr<ShellDocument>(); }, &prompts);
    ASSERT_EQ(app.InitInstance(QString::fromStdString(dataDir), {}), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    ASSERT_NE(g_pFontFile, nullptr);
    EXPECT_TRUE(g_pFontFile->IsOpen());
    EXPECT_EQ(g_strAppDir, std::filesystem::path(dataDir).lexically_normal().string().substr(0, g_strAppDir.size()));
  }
  EXPECT_EQ(g_pFontFile, nullptr);  // released at exit
}

}  // namespace qm::tests
