/*
 * Runs the main window's Print All command with a callback in place of the print dialog, and
 * checks the stations printed, the folder and parent the dialog gets, and that printing is refused
 * while a Read runs. The callback set by SetPrintDialogStep receives the QPrinter, a page count
 * and the parent; it either sends the job to a PDF in appDir and returns true, or only records and
 * returns false. Answers for other dialogs are queued in prompts before the command that opens
 * them. After a station switch, Bind points the fixture at the current station before its program
 * is changed.
 */
#include "LadderStationWindow.h"

#include "../ladder/LadderViewProbe.h"

#include <core/app/ShellCommandIds.h>
#include <core/ladder/LadderImage.h>
#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadderCell.h>
#include <core/platform/StringTable.h>
#include <gui/app/CNewStationDlg.h>
#include <gui/print/PrintLoop.h>
#include <support/RecordingDrawContext.h>
#include <support/RecordingUiHost.h>
#include <support/SimulatedLadderImage.h>
#include <support/SimulatedRelay.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

// Adds no state of its own; GoogleTest builds a new fixture, and so a new window, for each test.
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
    // The name is built before the push, so the jobs go to station0.pdf and station1.pdf and
    // neither overwrites the other.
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
  // If the project folder were also the current directory, the folder check below would pass even
  // for a dialog that ignored the project.
  ASSERT_FALSE(QFileInfo(folder).canonicalFilePath() == QDir::current().canonicalPath());

  std::vector<std::string> folders;
  std::vector<QWidget*> parents;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget* parent) {
    folders.push_back(QFileInfo(printer.outputFileName()).absolutePath().toStdString());
    parents.push_back(parent);
    // Returning false prints nothing, yet the second station must still be asked, hence two
    // entries in each list below.
    return false;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(folders, (std::vector<std::string>(2, folder.toStdString())));
  EXPECT_EQ(parents, (std::vector<QWidget*>{frame.get(), frame.get()}));
}


TEST_F(CMainFramePrintTest, testPrintWaitsForAReadAndThenPrintsTheProgramRead) {
  // The relay is given I01 -> T01; the station shows I01 -> Q01 when the Read starts.
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'T', 1));
  program->m_rowsInUse = 1;
  SimulatedRelay relay(PeerKind::kPty);
  // Captured while the coil is still T01, before the station's rung is changed below.
  SimulatedLadderImage image(relay, *CaptureLadderImage(*program), ImageContext{});
  LinkLadderTo(relay);
  ASSERT_EQ(program->m_bLinked, 1);
  RecordingUiHost host;
  host.SetAnswer(true);
  RunCommand(cmd::kWrite);
  ASSERT_TRUE(QTest::qWaitFor([&] { return image.StoredCount() > 0 && program->m_bWriteBusy == 0; }, 30000));
  // From here the station and the relay differ, so a T found in the grid later can only have come
  // from the Read.
  PlaceRung(*program, 0, ContactCell('I', 1, false, kConnectorNext), CoilCell(CoilPrefix::Normal, 'Q', 1));
  frame->GetDocument()->SetModifiedFlag(false);
  RunCommand(cmd::kRead);
  ASSERT_EQ(program->m_bReadBusy, 1);

  // Stays 0 until the dialog step runs, so it also tells whether a dialog was reached.
  int maxPage = 0;
  frame->SetPrintDialogStep([&](QPrinter& printer, int pages, QWidget*) {
    maxPage = pages;
    // The print dialog's own event loop: a Read still under way ends meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->m_bReadBusy == 0; }, 30000));
    QCoreApplication::processEvents();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(appDir.file("read.pdf")));
    return true;
  });
  frame->UpdateCommandUi();
  EXPECT_FALSE(frame->Action(cmd::kPrintAll)->isEnabled());
  RunCommand(cmd::kPrintAll);  // Ctrl+P while the Read runs
  EXPECT_EQ(maxPage, 0) << "no print dialog while the Read runs";
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->m_bReadBusy == 0; }, 30000));
  QCoreApplication::processEvents();
  // Counts back from the end of the first line: the second of the last four values, where the
  // coil's letter stands.
  ASSERT_EQ(program->m_grid[static_cast<std::size_t>(program->m_bytesPerLine - 3)], 'T');
  // A failed EXPECT above does not stop the test, so this avoids printing twice if the dialog had
  // already come up.
  if (maxPage == 0) RunCommand(cmd::kPrintAll);

  // Every page as printed: the timer on the ladder page is in the table too.
  EXPECT_EQ(maxPage, 1 + 1 + 4);  // the ladder page, the table page, the HMI/Text pages
  QPrinter printer;
  printer.setResolution(gui::PrintLoop::kJobResolution);
  std::vector<std::string> timerLines;
  for (int page = 1; page <= maxPage; ++page) {
    RecordingDrawContext dc;
    view->OnPrint(dc, gui::PrintLoop::PageInfoOf(printer, page));
    // Keeps the texts of the table page alone, because T01 on the ladder page would otherwise
    // satisfy the check. With no such page the list stays empty and the check fails.
    if (dc.findText(LoadString(61602)) != nullptr) timerLines = dc.texts();
  }
  EXPECT_NE(std::find(timerLines.begin(), timerLines.end(), "T01"), timerLines.end())
      << ::testing::PrintToString(timerLines);
  // The relay and its image are locals that go before the fixture's window, so the link command
  // runs while both still exist.
  RunCommand(cmd::kLink);
}

}  // namespace
}  // namespace qm::tests
