#include "ScriptedPrompts.h"

#include <core/app/CQM3DocShellDocument.h>
#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderCommands.h>
#include <core/ladder/LadderGeometry.h>
#include <core/model/CLADProgram.h>
#include <core/platform/AppGlobals.h>
#include <gui/app/CMainFrame.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/ladder/CLADView.h>
#include <gui/ladder/CLadderFrame.h>
#include <gui/ui/CEditCommentDlg.h>
#include <gui/ui/CPrintTitleDlg.h>

#include <support/TempDir.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace qm::tests {
namespace {

std::string DataDir() {
  const char* env = std::getenv("QM_DATA_DIR");
  return env ? std::string(env) : QCoreApplication::applicationDirPath().toStdString();
}

std::string Text(const CommentLine& line) { return std::string(line.data(), strnlen(line.data(), line.size())); }

/// The comment dialog's answer: the four lines typed, then OK.
std::function<bool(QDialog&)> CommentLines(std::array<QString, kCommentLines> lines) {
  return [lines](QDialog& dialog) {
    auto* comment = dynamic_cast<gui::CEditCommentDlg*>(&dialog);
    EXPECT_NE(comment, nullptr) << dialog.metaObject()->className();
    if (comment == nullptr) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) comment->m_edtLine[i]->setText(lines[i]);
    return true;
  };
}

/// The main window over a real project document, with one new ladder station
/// shown in its ladder frame.
class CMainFrameLadderTest : public ::testing::Test {
protected:
  CMainFrameLadderTest() : m_savedAppDir(g_strAppDir) {
    QStandardPaths::setTestModeEnabled(true);
    g_pFontFile = nullptr;
    // Settings the windows write (the port dialog's) go to a folder of the
    // test, which holds the model catalogue beside them.
    g_strAppDir = appDir.path();
    for (const char* name : {"VNT2.spe", "VNT2.typ", "VNT3.spe", "VNT3.typ"}) {
      std::filesystem::copy_file(std::filesystem::path(DataDir()) / name, std::filesystem::path(appDir.path()) / name);
    }
    frame = std::make_unique<gui::CMainFrame>(
        [this] {
          return std::make_unique<CQM3DocShellDocument>(
              g_strAppDir, [this](const std::string& text) { prompts.messages << QString::fromStdString(text); });
        },
        &prompts);
    frame->RecentFiles().Assign({});
    frame->resize(1200, 900);
    frame->show();
    prompts.dialogs.push_back([](QDialog& dialog) {
      auto& station = static_cast<gui::CNewStationDlg&>(dialog);
      return station.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
    });
    Run(cmd::kNewProject);
    Bind();
  }
  ~CMainFrameLadderTest() override { g_strAppDir = m_savedAppDir; }

  /// The ladder frame, view and program the main window shows now.
  void Bind() {
    ladder = dynamic_cast<gui::CLadderFrame*>(frame->ActiveFrame());
    ASSERT_NE(ladder, nullptr) << prompts.messages.join(QLatin1Char('|')).toStdString();
    view = ladder->View();
    program = dynamic_cast<CLADProgram*>(frame->GetActiveProgram());
    ASSERT_NE(program, nullptr);
  }
  void Run(int id) {
    frame->UpdateCommandUi();
    frame->Action(id)->trigger();
  }
  QAction* ToolButton(int id) const {
    return ladder->findChild<QAction*>(QStringLiteral("cmd%1").arg(id));
  }
  QPoint CellPoint(int column, int row) const {
    const int x0 = LadderGeometry::ForProgram(*program, view->ViewState().m_rcView).originX();
    return view->ToViewport(QPoint(x0 + 62 * column - 10, 62 * row + 30));
  }
  /// Saves the project under a name, closes it and opens it again.
  void SaveCloseReopen(const char* name) {
    const QString path = QString::fromStdString(appDir.file(name));
    prompts.paths.push_back(path);
    Run(cmd::kSaveAs);
    prompts.saves.push_back(QMessageBox::No);  // saved already
    Run(cmd::kCloseProject);
    ASSERT_EQ(frame->GetDocument(), nullptr);
    prompts.paths.push_back(path);
    Run(cmd::kOpenProject);
    Bind();
  }

  TempDir appDir;
  ScriptedPrompts prompts;
  std::unique_ptr<gui::CMainFrame> frame;
  gui::CLadderFrame* ladder = nullptr;
  gui::CLADView* view = nullptr;
  CLADProgram* program = nullptr;

private:
  std::string m_savedAppDir;
};

TEST_F(CMainFrameLadderTest, testCommentRowsArePlacedEditedSavedAndReopened) {
  const int rowsBefore = program->m_rowsInUse;
  // The comment tool of the tool bar, then a click on display row 2.
  QAction* tool = ToolButton(32800);
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->isEnabled());
  tool->trigger();
  prompts.dialogs.push_back(CommentLines({"Pump start", "line two", "", ""}));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  ASSERT_EQ(program->m_rowKind[2], 1);
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump start");
  EXPECT_EQ(Text(program->m_commentText[2][1]), "line two");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 1);
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // The right button puts the tool away; W adds a comment row at the cursor
  // (moved below the new row).
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, CellPoint(1, 2));
  view->setFocus();
  prompts.dialogs.push_back(CommentLines({"Fan", "", "", ""}));
  QTest::keyClick(view, Qt::Key_W);
  ASSERT_EQ(program->m_rowKind[3], 1);
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 2);

  // A double click edits the first row; Cancel in a later dialog changes nothing.
  prompts.dialogs.push_back(CommentLines({"Pump stop", "", "", "last"}));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 2));
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump stop");
  EXPECT_EQ(Text(program->m_commentText[2][1]), "");
  EXPECT_EQ(Text(program->m_commentText[2][3]), "last");
  prompts.dialogs.push_back([](QDialog&) { return false; });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellPoint(1, 3));
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");

  SaveCloseReopen("comments.kxp");
  EXPECT_EQ(program->m_rowsInUse, rowsBefore + 2);
  ASSERT_EQ(program->m_rowKind[2], 1);
  ASSERT_EQ(program->m_rowKind[3], 1);
  EXPECT_EQ(program->m_rowKind[4], 0);
  EXPECT_EQ(Text(program->m_commentText[2][0]), "Pump stop");
  EXPECT_EQ(Text(program->m_commentText[2][3]), "last");
  EXPECT_EQ(Text(program->m_commentText[3][0]), "Fan");
}

TEST_F(CMainFrameLadderTest, testPrintTitleIsSetFromTheFileMenuAndKept) {
  QAction* title = frame->Action(LadderCmd::PrintTitle);
  ASSERT_NE(title, nullptr);
  frame->UpdateCommandUi();
  ASSERT_TRUE(title->isEnabled());
  prompts.dialogs.push_back([](QDialog& dialog) {
    auto& dlg = dynamic_cast<gui::CPrintTitleDlg&>(dialog);
    dlg.findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("Water plant"));
    dlg.findChild<QLineEdit*>(QStringLiteral("edtProgrammer"))->setText(QStringLiteral("Ada"));
    return true;
  });
  title->trigger();
  EXPECT_STREQ(program->m_titleBlock.acTitle.data(), "Water plant");
  EXPECT_STREQ(program->m_titleBlock.acProgrammer.data(), "Ada");
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // While the program runs in the simulator the title cannot be changed.
  Run(cmd::kRun);
  ASSERT_EQ(program->m_bSimulating, 1);
  frame->UpdateCommandUi();
  EXPECT_FALSE(title->isEnabled());
  Run(cmd::kStop);

  SaveCloseReopen("title.kxp");
  EXPECT_STREQ(program->m_titleBlock.acTitle.data(), "Water plant");
  EXPECT_STREQ(program->m_titleBlock.acProgrammer.data(), "Ada");
}

}  // namespace
}  // namespace qm::tests
