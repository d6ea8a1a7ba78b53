// A station named in Chinese, through the new project dialog, Save As, Close
// and Open of the main window.

#include "LadderStationWindow.h"

#include <core/app/ProjectFile.h>
#include <core/app/ShellCommandIds.h>
#include <gui/app/CNewStationDlg.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace qm::tests {
namespace {

class CMainFrameStationNameTest : public ::testing::Test, public LadderStationWindow {};

TEST_F(CMainFrameStationNameTest, testAChineseNameIsSavedInTheFilesCodePageAndReadBack) {
  const QString name = QStringLiteral("泵站");
  prompts.saves.push_back(QMessageBox::No);
  prompts.dialogs.push_back([name](QDialog& dialog) {
    auto& station = static_cast<gui::CNewStationDlg&>(dialog);
    station.findChild<QLineEdit*>(QStringLiteral("edtStationName"))->setText(name);
    return station.findChild<QComboBox*>(QStringLiteral("cbxModel"))->count() > 0;
  });
  RunCommand(cmd::kNewProject);
  ASSERT_EQ(frame->GetDocument()->StationName(0), name.toStdString());

  const QString path = QString::fromStdString(appDir.file("chinese.kxp"));
  prompts.paths.push_back(path);
  RunCommand(cmd::kSaveAs);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.read(ProjectFile::kHeaderBytes + 9).mid(ProjectFile::kHeaderBytes + 4);
  QByteArray expected("\xB1\xC3\xD5\xBE\0", 5);  // GB2312, then the field's zeros
  for (char& c : expected) c = static_cast<char>(static_cast<unsigned char>(c) ^ ProjectFile::kScrambleKey);
  EXPECT_EQ(stored.toHex().toStdString(), expected.toHex().toStdString());

  prompts.saves.push_back(QMessageBox::No);
  RunCommand(cmd::kCloseProject);
  ASSERT_EQ(frame->GetDocument(), nullptr);
  prompts.paths.push_back(path);
  RunCommand(cmd::kOpenProject);
  ASSERT_NE(frame->GetDocument(), nullptr);
  EXPECT_EQ(frame->GetDocument()->StationName(0), name.toStdString());
}

}  // namespace
}  // namespace qm::tests
