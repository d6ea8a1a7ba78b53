#include "FakeShellDocument.h"
#include "ScriptedPrompts.h"

#include <core/app/ShellCommandIds.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CCJTreeCtrl.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>

#include <support/TempDir.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qm::tests {

namespace {

/// A New Station answer: kind, generation, and an import file when given.
std::function<bool(QDialog&)> Station(int kind, int generation, const QString& importPath = {}) {
  return [=](QDialog& dialog) {
    auto& dlg = static_cast<gui::CNewStationDlg&>(dialog);
    if (generation == 1) dlg.findChild<QRadioButton*>(QStringLiteral("rbtnGeneration1"))->click();
    dlg.findChild<QComboBox*>(QStringLiteral("cbxKind"))->setCurrentIndex(kind);
    if (!importPath.isEmpty()) {
      dlg.SetImportFile(importPath);
      dlg.findChild<QRadioButton*>(QStringLiteral("rbtnSource1"))->setChecked(true);
    }
    return dlg.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  };
}

QStringList TreeTexts(gui::CCJTreeCtrl* tree) {
  QStringList texts;
  for (QTreeWidgetItem* at = tree->topLevelItem(0); at; at = tree->GetNextItem(at))
    texts << QStringLiteral("%1:%2").arg(at->text(0)).arg(gui::CCJTreeCtrl::ItemData(at));
  return texts;
}

}  // namespace

class CMainFrameTest : public ::testing::Test {
protected:
  CMainFrameTest() {
    QStandardPaths::setTestModeEnabled(true);
    const char* dataDir = std::getenv("QM_DATA_DIR");
    g_strAppDir = dataDir ? std::string(dataDir) : QCoreApplication::applicationDirPath().toStdString();
    frame = std::make_unique<gui::CMainFrame>([] { return std::make_unique<FakeShellDocument>(); }, &prompts);
    frame->RecentFiles().Assign({});
    frame->resize(1000, 700);
  }
  FakeShellDocument& Doc() { return *static_cast<FakeShellDocument*>(frame->GetDocument()); }
  QString Path(const char* name) const { return QString::fromStdString((std::filesystem::path(dir.path()) / name).string()); }
  void Run(int id) { frame->Action(id)->trigger(); }

  TempDir dir;
  ScriptedPrompts prompts;
  std::unique_ptr<gui::CMainFrame> frame;
};

TEST_F(CMainFrameTest, NewAddEachKindAndGenerationSaveAsCloseReopen) {
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  ASSERT_NE(frame->GetDocument(), nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(frame->CurrentStation(), 0);
  for (auto [kind, gen] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
    prompts.dialogs.push_back(Station(kind, gen));
    Run(cmd::kNewStation);
  }
  ASSERT_EQ(Doc().StationCount(), 4);
  EXPECT_EQ(Doc().stations[3].spec.nKind, 1);
  EXPECT_EQ(Doc().stations[3].spec.nGeneration, 1);
  EXPECT_EQ(frame->CurrentStation(), 3);
  const QStringList before = TreeTexts(frame->Tree());
  EXPECT_EQ(before, (QStringList{"New Project:0", "Station:1", "station1:2", "station2:3", "station3:4"}));

  prompts.paths.push_back(Path("plant.kxp"));
  Run(cmd::kSaveAs);
  EXPECT_EQ(frame->ProjectPath(), Path("plant.kxp"));
  Doc().modified = false;
  Run(cmd::kCloseProject);
  EXPECT_EQ(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->Tree()->topLevelItemCount(), 0);
  EXPECT_FALSE(frame->Action(cmd::kSave)->isEnabled());

  prompts.paths.push_back(Path("plant.kxp"));
  Run(cmd::kOpenProject);
  EXPECT_EQ(TreeTexts(frame->Tree()), before);
  EXPECT_EQ(Doc().stations[2].spec.nGeneration, 1);
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("plant.kxp").toStdString());
}

TEST_F(CMainFrameTest, StartWithProjectPathShowsStationsInTheTree) {
  std::ofstream(std::filesystem::path(dir.path()) / "two.kxp") << "pump\t0\t0\t0\tA\nfan\t1\t2\t0\tB\n";
  ASSERT_TRUE(frame->OpenProjectFromPath(Path("two.kxp")));
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"New Project:0", "pump:1", "fan:2"}));
  EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
  EXPECT_TRUE(frame->ProgramBar()->isVisibleTo(frame.get()));

  const char* shot = std::getenv("QM_SCREENSHOT_PATH");
  if (shot) {
    frame->show();
    ASSERT_TRUE(frame->grab().save(QString::fromLocal8Bit(shot)));
  }
}

TEST_F(CMainFrameTest, FailedOpenLeavesNoCurrentStationAndRefusesStationCommands) {
  std::ofstream(std::filesystem::path(dir.path()) / "bad.kxp") << "";
  EXPECT_FALSE(frame->OpenProjectFromPath(Path("bad.kxp")));
  EXPECT_EQ(prompts.messages.back(), QStringLiteral("Can not open file!"));
  EXPECT_EQ(frame->CurrentStation(), -1);
  for (int id : {cmd::kSave, cmd::kNewStation, cmd::kDeleteStation, cmd::kImportProgram, cmd::kExportProgram})
    EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
  frame->OnNewStation();  // refused, no crash
  frame->OnExportProgram();
  EXPECT_EQ(Doc().StationCount(), 0);
}

TEST_F(CMainFrameTest, FailedImportInNewLeavesAnEmptyProject) {
  prompts.dialogs.push_back(Station(0, 0, Path("missing.vrl")));
  Run(cmd::kNewProject);
  EXPECT_EQ(prompts.messages.back(), QStringLiteral("open file error!"));
  EXPECT_EQ(frame->CurrentStation(), -1);
  EXPECT_FALSE(frame->Action(cmd::kNewStation)->isEnabled());
}

TEST_F(CMainFrameTest, DeleteStationRenumbersAndKeepsTheFirst) {
  std::ofstream(std::filesystem::path(dir.path()) / "five.kxp") << "s0\t0\t0\t0\tA\ns1\t0\t0\t0\tA\ns2\t1\t0\t0\tA\ns3\t0\t0\t0\tA\ns4\t0\t0\t0\tA\n";
  ASSERT_TRUE(frame->OpenProjectFromPath(Path("five.kxp")));
  frame->SelectStation(3);
  frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(3));  // station 2
  Run(cmd::kDeleteStation);
  EXPECT_EQ(TreeTexts(frame->Tree()), (QStringList{"New Project:0", "s0:1", "s1:2", "s3:3", "s4:4"}));
  EXPECT_EQ(frame->CurrentStation(), 1);
  frame->Tree()->setCurrentItem(frame->Tree()->FindItemByData(1));  // the first station
  Run(cmd::kDeleteStation);
  EXPECT_EQ(Doc().StationCount(), 4);
}

TEST_F(CMainFrameTest, ImportAndExportProgramFiles) {
  std::ofstream(std::filesystem::path(dir.path()) / "in.vrl") << "imported-body\n";
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  prompts.paths.push_back(Path("in.vrl"));
  Run(cmd::kImportProgram);
  EXPECT_EQ(Doc().stations[0].body, "imported-body");
  prompts.paths.push_back(Path("out"));  // typed without extension
  Run(cmd::kExportProgram);
  std::string body;
  ASSERT_TRUE(FakeShellDocument::ReadFile((std::filesystem::path(dir.path()) / "out.vrl").string(), body));
  EXPECT_EQ(body, "imported-body");
  // A New Station imported from an FBD file takes the FBD kind from its extension.
  std::ofstream(std::filesystem::path(dir.path()) / "f.vrf") << "fbd-body\n";
  prompts.dialogs.push_back(Station(0, 0, Path("f.vrf")));
  Run(cmd::kNewStation);
  EXPECT_EQ(Doc().stations[1].spec.nKind, 1);
  EXPECT_EQ(Doc().stations[1].body, "fbd-body");
}

TEST_F(CMainFrameTest, RecentFileListOpensAndDropsEntriesThatFail) {
  for (const char* name : {"a.kxp", "b.kxp", "c.kxp", "d.kxp", "e.kxp"}) {
    std::ofstream(std::filesystem::path(dir.path()) / name) << "st\t0\t0\t0\tA\n";
    ASSERT_TRUE(frame->OpenProjectFromPath(Path(name)));
  }
  ASSERT_EQ(frame->RecentFiles().Size(), 4u);
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("e.kxp").toStdString());
  QDir(QString::fromStdString(dir.path())).remove(QStringLiteral("c.kxp"));
  frame->OnOpenRecentFile(2);  // c.kxp is gone
  EXPECT_EQ(frame->RecentFiles().Size(), 3u);
  EXPECT_EQ(prompts.messages.back(), QStringLiteral("Can not open file!"));
  frame->OnOpenRecentFile(1);  // d.kxp moves to the top
  EXPECT_EQ(frame->RecentFiles().Entries().front(), Path("d.kxp").toStdString());
}

TEST_F(CMainFrameTest, SavePromptCancelKeepsTheProject) {
  prompts.dialogs.push_back(Station(0, 0));
  Run(cmd::kNewProject);
  ASSERT_TRUE(Doc().IsModified());
  prompts.saves.push_back(QMessageBox::Cancel);
  Run(cmd::kCloseProject);
  EXPECT_NE(frame->GetDocument(), nullptr);
  // Yes asks for a path on the first save, then closes.
  prompts.saves.push_back(QMessageBox::Yes);
  prompts.paths.push_back(Path("saved.kxp"));
  Run(cmd::kCloseProject);
  EXPECT_EQ(frame->GetDocument(), nullptr);
  EXPECT_TRUE(QFileInfo::exists(Path("saved.kxp")));
}

}  // namespace qm::tests
