/*
 * Prints FBD and ladder stations to PDF through the main window's Print All and checks the files,
 * the page counts and what is left on screen. A step set on the frame stands in for the print
 * dialog: it sends the printer to a file and returns true to print or false to cancel. PDF files
 * are only counted for pages. Page content is checked by calling the view's OnPrint again with a
 * recording context, after the print plan has been built and with a page layout and resolution
 * matching the job, so that coordinates agree.
 */
#include "FbdStationWindow.h"

#include "../print/PagePictureCheck.h"

#include <core/app/ShellCommandIds.h>
#include <core/model/CHMI.h>
#include <core/model/CLADProgram.h>
#include <support/RecordingDrawContext.h>
#include <core/platform/StringTable.h>
#include <gui/platform/PictureFactory.h>
#include <gui/platform/QtDrawContext.h>
#include <gui/print/PrintLoop.h>
#include <support/PrintFbdProgram.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tests {
namespace {

// Counts the page objects of a PDF by its raw bytes, read as Latin-1 so that every byte becomes
// one character. The class `[^s]` leaves out the page tree's "/Type /Pages" nodes. A file that
// cannot be opened gives -1, which equals no real page count.
int PdfPages(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class CMainFrameFbdPrintTest : public ::testing::Test, public FbdStationWindow {
protected:
  /// A project of the stations in order (true: FBD), the first one shown.
  void OpenStations(const std::vector<bool>& fbdStations) {
    const std::string path = appDir.file("mixed.kxp");
    {
      // The document that writes the file lives only in this block, so it is gone before the main
      // window opens the same path.
      CQM3Doc doc(appDir.path());
      for (std::size_t i = 0; i < fbdStations.size(); ++i) {
        ProgramEntry entry;
        entry.nKind = fbdStations[i] ? kProgramFbd : kProgramLadder;
        if (fbdStations[i]) {
          entry.pProgram = MakePrintFbdProgram(appDir.path());
        } else {
          entry.pProgram = std::make_unique<CLADProgram>(appDir.path());
        }
        // Names count from 1 while station indexes count from 0: "Station1" is the station
        // PrintingStation() reports as 0.
        entry.strName = "Station" + std::to_string(i + 1);
        doc.InsertProgram(static_cast<int>(i), std::move(entry));
      }
      const ProjectResult saved = doc.SaveProject(path);
      ASSERT_TRUE(saved.bOk) << saved.strError;
    }
    // The document being replaced is marked unmodified, so that opening the other project has no
    // changes to ask about.
    frame->GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(frame->OpenProjectFromPath(QString::fromStdString(path)));
  }
  /// The station Print is on is an FBD one.
  bool PrintingFbd() const { return frame->GetDocument()->StationKind(frame->PrintingStation()) == 1; }
};

TEST_F(CMainFrameFbdPrintTest, testPrintWritesTheFbdStationOnA4LandscapeAndKeepsItsSelection) {
  OpenFbdProject([](const std::string& folder) { return MakePrintFbdProgram(folder); });
  // One block is selected by hand before printing, so that the checks after the job can tell a
  // kept selection from one that was cleared.
  fbdProgram->BlockNamed("B001")->m_bSelected = 1;
  const std::string path = appDir.file("fbd.pdf");
  int maxPage = 0;
  QPageLayout layout;
  // The step notes the page count and the layout before it changes the output, so the checks below
  // see what the job offered to the dialog.
  frame->SetPrintDialogStep([&](QPrinter& printer, int pages, QWidget*) {
    maxPage = pages;
    layout = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  const FbdPrintJob& job = fbdView->PrintJob();
  ASSERT_GE(job.Plan().ParameterPages(), 2);  // 30 blocks: 22 rows, then the rest
  // Four diagram pages, the parameter tables and one closing HMI/Text page: with two table pages
  // that makes 4 + 2 + 1 = 7.
  EXPECT_EQ(maxPage, 4 + job.Plan().ParameterPages() + 1);
  EXPECT_EQ(PdfPages(path), maxPage);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(frame->IsPrintingAll());
  // The program keeps its selection; nothing is left flagged for printing.
  EXPECT_EQ(fbdProgram->BlockNamed("B001")->m_bSelected, 1);
  for (const auto& block : fbdProgram->m_Blocks.m_aItems) EXPECT_EQ(block->m_bPrinting, 0);

  // Every page as the printer lays it out: the title texts and its own number.
  QPrinter printer;
  // This printer is a new one that never saw the job, so it needs the job's orientation and
  // resolution before PageInfoOf can give matching page areas.
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setResolution(gui::PrintLoop::kJobResolution);
  for (int page = 1; page <= maxPage; ++page) {
    RecordingDrawContext dc;
    fbdView->OnPrint(dc, gui::PrintLoop::PageInfoOf(printer, page));
    EXPECT_NE(dc.findText("Pump station"), nullptr) << page;
    EXPECT_NE(dc.findText(LoadString(62574)), nullptr) << page;
    EXPECT_NE(dc.findText(std::to_string(page)), nullptr) << page;
  }
}

TEST_F(CMainFrameFbdPrintTest, testPagesAsPictures) {
  // The first diagram page and the HMI/Text page through the Qt context with
  // the block pictures, checked against the same pages recorded; written to the
  // folder QM_PRINT_PICTURES names.
  OpenFbdProject([](const std::string& folder) { return MakePrintFbdProgram(folder); });
  // No print command runs in this test, so the job is prepared by hand. OnPreparePrinting returns
  // the page count, which is also the number of the last page, the HMI/Text one.
  fbdView->RefreshProgramPointer();
  const int pages = fbdView->OnPreparePrinting();
  const char* folder = std::getenv("QM_PRINT_PICTURES");
  for (const int page : {1, pages}) {
    constexpr double kDpi = 150;
    // A4 landscape, 297 x 210 mm, at 150 dpi: 297 / 25.4 * 150 is cut to 1753 pixels and 210 /
    // 25.4 * 150 to 1240.
    QImage image(static_cast<int>(297 / 25.4 * kDpi), static_cast<int>(210 / 25.4 * kDpi), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper has to be painted before anything is
    // compared with it.
    image.fill(Qt::white);
    PrintPageInfo info;
    info.page = page;
    info.drawing = Rect(0, 0, image.width(), image.height());
    {
      // The painter ends with this block. The image must have no active painter when it is
      // compared and saved below.
      QPainter painter(&image);
      gui::QtDrawContext dc(painter, gui::PictureFactory::FbdPictures());
      fbdView->OnPrint(dc, info);
    }
    // The same page info is used for the recording, so its coordinates are the image's pixels and
    // the offset between the two is (0, 0).
    RecordingDrawContext recording;
    fbdView->OnPrint(recording, info);
    const PictureCheck check = ExpectPictureShowsRecording(image, recording, QPoint(0, 0));
    EXPECT_GT(check.lines, 10) << page;  // the frame and title block's rules at least
    EXPECT_GT(check.texts, 5) << page;
    if (folder != nullptr) {
      image.save(QString::fromLocal8Bit(folder) +
                 (page == 1 ? QStringLiteral("/fbd-print-diagram.png") : QStringLiteral("/fbd-print-hmi.png")));
    }
  }
}

TEST_F(CMainFrameFbdPrintTest, testCancellingTheFbdDialogStopsPrintAllAndCancellingALadderOneDoesNot) {
  OpenStations({false, true, false});
  std::vector<int> stations;
  bool cancelFbd = true;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    stations.push_back(frame->PrintingStation());
    const bool fbd = PrintingFbd();
    // One flag serves both runs. While it is true the FBD dialog is cancelled and ladder ones
    // print; while it is false the ladder dialogs are cancelled and the FBD one prints.
    if (fbd == cancelFbd) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(appDir.file("out" + std::to_string(stations.size()) + ".pdf")));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  // Station 2 is never asked, because the cancelled FBD dialog at index 1 ended the whole run.
  EXPECT_EQ(stations, (std::vector<int>{0, 1}));
  EXPECT_EQ(frame->CurrentStation(), 0);

  stations.clear();
  cancelFbd = false;  // the ladder dialogs are cancelled now
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(stations, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(CMainFrameFbdPrintTest, testPrintingTheOtherStationsLeavesTheShownDiagramsSelection) {
  OpenStations({true, false});
  BindFbd();
  QTest::keyClick(fbdView, Qt::Key_A, Qt::ControlModifier);
  // Without a selection to begin with, the comparisons after printing would prove nothing.
  ASSERT_EQ(fbdView->Controller().m_bHasSelection, 1);
  const int selected = fbdView->Controller().m_nSelBlocks;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(appDir.file("s" + std::to_string(frame->PrintingStation()) + ".pdf")));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(frame->CurrentStation(), 0);
  EXPECT_EQ(frame->ActiveFrame(), fbd);
  EXPECT_EQ(fbdView->Controller().m_bHasSelection, 1);
  EXPECT_EQ(fbdView->Controller().m_nSelBlocks, selected);
  // The second station's file shows that printing did move on to the ladder program while the
  // shown diagram stayed as it was.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(appDir.file("s1.pdf"))));
}

TEST_F(CMainFrameFbdPrintTest, testAJobThatCannotStartSaysWhyAndPrintAllGoesOn) {
  OpenStations({true, false});
  std::vector<int> stations;
  frame->SetPrintDialogStep([&](QPrinter& printer, int, QWidget*) {
    stations.push_back(frame->PrintingStation());
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Nothing in this test creates the folder "missing", so the FBD job cannot open its output
    // file, while the ladder file goes into the existing folder.
    printer.setOutputFileName(QString::fromStdString(appDir.file(PrintingFbd() ? "missing/out.pdf" : "ladder.pdf")));
    return true;
  });
  RunCommand(cmd::kPrintAll);
  EXPECT_EQ(stations, (std::vector<int>{0, 1}));
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages.front().contains(QStringLiteral("out.pdf")));
}

TEST_F(CMainFrameFbdPrintTest, testCrossingNetsPrintInsideEveryFrameAndOnEveryPageTheyCross) {
  OpenFbdProject([](const std::string& folder) { return MakeCrossingFbdProgram(folder); });
  const std::string path = appDir.file("crossing.pdf");
  QPrinter printer;
  frame->SetPrintDialogStep([&](QPrinter& dialogs, int, QWidget*) {
    dialogs.setOutputFormat(QPrinter::PdfFormat);
    dialogs.setOutputFileName(QString::fromStdString(path));
    // The layout is copied out while the dialog's printer is at hand; the pages are laid out again
    // from it after the job.
    printer.setPageLayout(dialogs.pageLayout());
    return true;
  });
  RunCommand(cmd::kPrintAll);
  const FbdPrintJob& job = fbdView->PrintJob();
  ASSERT_EQ(PdfPages(path), job.PageCount());
  EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(QLatin1Char('|')).toStdString();
  // The diagram pages as the loop laid them out on that printer.
  printer.setResolution(gui::PrintLoop::kJobResolution);
  int h01 = 0;
  for (int page = 1; page <= job.Plan().DiagramPages(); ++page) {
    RecordingDrawContext dc;
    const PrintPageInfo info = gui::PrintLoop::PageInfoOf(printer, page);
    fbdView->OnPrint(dc, info);
    EXPECT_EQ(FbdDrawnOutsideTheDiagramArea(dc, info.drawing), std::vector<std::string>{}) << page;
    if (dc.findText("H01") != nullptr) ++h01;
    // Each wire is drawn on the pages its path crosses, and only there.
    bool wires = false;  // a line before the title block's white strips
    // Entries count only up to the first filled rectangle, since the title block's own rules come
    // later and would make every page seem to carry a wire.
    for (const RecordingDrawContext::Entry& e : dc.entries()) {
      if (e.kind == RecordingDrawContext::Kind::FillRect) break;
      wires |= e.kind == RecordingDrawContext::Kind::Line;
    }
    bool marked = false;
    // Page marks are indexed from 0 and pages from 1, so page 3 is looked up at index 2.
    for (const CWire& w : job.Wires().m_aWires) marked |= w.m_anPageMark[static_cast<std::size_t>(page - 1)] != 0;
    EXPECT_EQ(wires, marked) << page;
  }
  EXPECT_EQ(h01, 2);  // whole and named on its page, and cut at the frame of the page below
  for (const CWire& w : job.Wires().m_aWires) {
    EXPECT_EQ(w.m_anPageMark[0], 1);  // from cell 1
    EXPECT_EQ(w.m_anPageMark[2], 1);  // to cell 3
  }
}

TEST_F(CMainFrameFbdPrintTest, testScreensAfterH10PrintOnASecondHmiPage) {
  CModelType model = AnalogTestModel();
  // 31 is 0x1F, so the screens run from H01 to H1F.
  model.m_nH = 31;
  OpenEmptyFbdStation(model);
  const auto screen = [this](const std::string& name, Point at, std::string_view text) {
    auto& hmi = static_cast<CHMI&>(Add(CHMI::kType, name, at));
    // Blanks fill the rest of the screen, and a blank draws no bitmap: "LEVEL HIGH" has ten
    // characters but gives nine glyphs. The text given must fit into the screen's buffer, as the
    // copy does not check.
    hmi.m_szText.fill(' ');
    std::copy(text.begin(), text.end(), hmi.m_szText.begin());
  };
  screen("H01", {200, 40}, "PUMP");
  screen("H12", {200, 200}, "LEVEL HIGH");
  const std::string path = appDir.file("screens.pdf");
  int maxPage = 0;
  QPrinter printer;
  frame->SetPrintDialogStep([&](QPrinter& dialogs, int pages, QWidget*) {
    maxPage = pages;
    dialogs.setOutputFormat(QPrinter::PdfFormat);
    dialogs.setOutputFileName(QString::fromStdString(path));
    printer.setPageLayout(dialogs.pageLayout());
    return true;
  });
  RunCommand(cmd::kPrintAll);
  const FbdPrintPlan& plan = fbdView->PrintJob().Plan();
  // Numbers are hexadecimal and a page takes sixteen screens, H01 to H10, so using H12 calls for
  // the second page.
  ASSERT_EQ(maxPage, plan.DiagramPages() + plan.ParameterPages() + 2);
  EXPECT_EQ(PdfPages(path), maxPage);
  printer.setResolution(gui::PrintLoop::kJobResolution);
  // Each HMI/Text page names its screens and draws the glyphs of the one it holds.
  const auto page = [&](int p, std::vector<std::string>& names) {
    RecordingDrawContext dc;
    fbdView->OnPrint(dc, gui::PrintLoop::PageInfoOf(printer, p));
    int glyphs = 0;
    for (const RecordingDrawContext::Entry& e : dc.entries()) glyphs += e.kind == RecordingDrawContext::Kind::Bitmap;
    for (const std::string& text : dc.texts()) {
      // Screen names are picked out by their shape, three characters beginning with H, in the
      // order they are drawn.
      if (text.size() == 3 && text[0] == 'H') names.push_back(text);
    }
    return glyphs;
  };
  std::vector<std::string> first;
  std::vector<std::string> second;
  EXPECT_EQ(page(maxPage - 1, first), 4);    // PUMP
  EXPECT_EQ(page(maxPage, second), 9);       // LEVEL HIGH
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(first.front(), "H01");
  EXPECT_EQ(first.back(), "H10");
  ASSERT_EQ(second.size(), 15u);  // H1F is the last screen there is
  EXPECT_EQ(second.front(), "H11");
  EXPECT_EQ(second.back(), "H1F");
}

}  // namespace
}  // namespace qm::tests
