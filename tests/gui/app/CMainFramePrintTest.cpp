#include "LadderStationWindow.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <gui/app/CNewStationDlg.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::tests {
namespace {

class CMainFramePrintTest : public ::testing::Test, public LadderStationWindow {};

TEST_F(CMainFramePrintTest, testPrintAllPrintsEveryLadderStationAndKeepsTheCurrentOne) {
  // A second ladder station, then the first one made current again.
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_EQ(frame->GetDocument()->StationCount(), 2);
  ASSERT_TRUE(frame->SelectStation(0));
  Bind();
  program->m_rowsInUse = 1;
  std::copy_n(ContactCell('I', 1, false).begin(), 4, program->m_grid.begin());

  std::vector<std::string> files;
  std::vector<int> stations;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    stations.push_back(frame->PrintingStation());
    files.push_back(appDir.file("station" + std::to_string(files.size()) + ".pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(files.back()));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(stations, (std::vector<int>{0, 1}));
  ASSERT_EQ(files.size(), 2u);
  for (const std::string& file : files) {
    QFile pdf(QString::fromStdString(file));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << file;
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  }
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_FALSE(frame->IsPrintingAll());
  EXPECT_TRUE(frame->Action(cmd::kPrintAll)->isEnabled());
}

TEST_F(CMainFramePrintTest, testPrintDialogsStartInTheProjectFolderOverTheMainWindow) {
  // A saved project of two stations: the shown one and one printed through a view never shown.
  prompts.dialogs.push_back([](QDialog& dialog) {
    return static_cast<gui::CNewStationDlg&>(dialog).findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewStation);
  ASSERT_TRUE(frame->SelectStation(0));
  const QString folder = QString::fromStdString(appDir.file("project"));
  ASSERT_TRUE(QDir().mkpath(folder));
  prompts.paths.push_back(folder + QStringLiteral("/plant.qmp"));
  RunCommand(cmd::kSaveAs);
  ASSERT_FALSE(QFileInfo(folder).canonicalFilePath() == QDir::current().canonicalPath());

  std::vector<std::string> folders;
  std::vector<QWidget*> parents;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget* parent) {
    folders.push_back(QFileInfo(printer.outputFileName()).absolutePath().toStdString());
    parents.push_back(parent);
    return false;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(folders, (std::vector<std::string>(2, folder.toStdString())));
  EXPECT_EQ(parents, (std::vector<QWidget*>{frame.get(), frame.get()}));
}

}  // namespace
}  // namespace qm::tests
