/*
 * Prints ladder programs through CLADView and PrintLoop and checks the outcome in PDF files, in
 * recorded drawing calls and in rendered images. The fixture hands the view a program, a printer
 * and a clock, and a dialog step replaces the print dialog. OnFilePrint and the Print command make
 * the whole run, dialog step included. Tests that call OnPrint themselves call OnPreparePrinting
 * first, which returns the page count.
 */
#include <gui/print/PrintLoop.h>

#include "PagePictureCheck.h"

#include <core/ladder/LadderCommands.h>
#include <core/model/CElemNote.h>
#include <support/RecordingDrawContext.h>
#include <gui/ladder/CLADView.h>
#include <gui/platform/QtDrawContext.h>
#include <support/LadderCheckSetups.h>
#include <support/ManualClock.h>
#include <support/PrintLadderProgram.h>
#include <support/TempDir.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace qm::tests {
namespace {

using gui::PrintLoop;

// Counts the page objects in the raw PDF. The [^s] keeps out the /Pages node that groups them, and
// the result is -1 if the file cannot be opened, which no expected count matches.
int PdfPages(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  // Latin-1 maps each byte to one character, so the binary parts of the file do not upset the
  // search.
  return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

/// A print dialog that writes a PDF file, optionally of a page range.
PrintLoop::DialogStep ToPdf(const std::string& path, int from = 0, int to = 0, int* maxPage = nullptr) {
  // The path and range are captured by value because the step runs after ToPdf has returned;
  // maxPage is a bare pointer, so its target must still exist when the step runs.
  return [path, from, to, maxPage](QPrinter& printer, int pages, QWidget*) {
    if (maxPage != nullptr) *maxPage = pages;
    // The printer must already be on A4 portrait when the dialog step runs, even if the caller had
    // set it to other paper.
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // QPrinter takes 0, 0 as the whole document.
    printer.setFromTo(from, to);
    return true;
  };
}

class LadderPrintTest : public ::testing::Test {
protected:
  void Show(std::unique_ptr<CLADProgram> p) {
    program = std::move(p);
    // The view gets a function and not a pointer, so it reads whatever program holds at the time
    // of the call, also after Show has replaced it.
    view = std::make_unique<gui::CLADView>([this] { return program.get(); });
    view->SetPrinter(&printer);
    view->SetPrintClock(&clock);
    view->SetMessageHandler([this](const QString& text, const QString&) { messages << text; });
    view->resize(800, 600);
  }

  TempDir dir;
  QPrinter printer;
  ManualClock clock;
  std::unique_ptr<CLADProgram> program;
  // Declared after the printer, clock and program it uses, so it is destroyed before them.
  std::unique_ptr<gui::CLADView> view;
  QStringList messages;
};

TEST_F(LadderPrintTest, testTheViewsPrintCommandWritesEveryPageOfEachLayoutToPdf) {
  for (const bool five : {false, true}) {
    SCOPED_TRACE(five ? "5-contact" : "3-contact");
    Show(MakeTwentyFiveRowProgram(five));
    const std::string path = dir.file(five ? "five.pdf" : "three.pdf");
    int maxPage = 0;
    view->SetPrintDialogStep(ToPdf(path, 0, 0, &maxPage));
    view->OnCommand(LadderCmd::Print);
    // The count offered to the dialog and the pages written are checked apart: the first comes
    // from the preparation, the second from the file.
    EXPECT_EQ(maxPage, 8);
    EXPECT_EQ(PdfPages(path), 8);
    EXPECT_EQ(program->m_nPrintLastLine, 25);
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(LadderPrintTest, testARangeKeepsThePrintersOwnPaper) {
  Show(MakeTwentyFiveRowProgram(false));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Landscape);
  const std::string path = dir.file("range.pdf");
  view->SetPrintDialogStep(ToPdf(path, 2, 3));
  EXPECT_TRUE(view->OnFilePrint());
  EXPECT_EQ(PdfPages(path), 2);
  // ToPdf found A4 portrait during the run, so Letter landscape here shows that the printer's own
  // layout was put back afterwards.
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(LadderPrintTest, testARangeNumbersItsPagesUpToItsLastPage) {
  // Pages 2 to 3 of 8 read 2/3 and 3/3; the whole job reads n/8.
  Show(MakeTwentyFiveRowProgram(false));
  const int pages = view->OnPreparePrinting();
  ASSERT_EQ(pages, 8);
  const auto pageTexts = [&](int from, int to) {
    std::vector<std::string> texts;
    const PrintLoop::PagePainter paint = [&](DrawContext& dc, const PrintPageInfo& page) {
      view->OnPrint(dc, page);
      // The page is painted a second time into a recording, since its texts can be read from there
      // but not easily from the PDF.
      RecordingDrawContext recording;
      view->OnPrint(recording, page);
      for (const std::string& text : recording.texts()) {
        // regex_match must fit the whole text, so a fraction inside a longer text is not taken for
        // a page number.
        if (std::regex_match(text, std::regex("[0-9]+/[0-9]+"))) texts.push_back(text);
      }
    };
    const std::string path = dir.file("range" + std::to_string(from) + ".pdf");
    EXPECT_EQ(PrintLoop::Run(printer, pages, paint, ToPdf(path, from, to), nullptr), PrintLoop::Result::Printed);
    return texts;
  };
  EXPECT_EQ(pageTexts(2, 3), (std::vector<std::string>{"2/3", "3/3"}));
  EXPECT_EQ(pageTexts(0, 0).back(), "8/8");
}

TEST_F(LadderPrintTest, testAJobThatCannotStartIsReportedAndNotPrinted) {
  Show(MakeTwentyFiveRowProgram(false));
  // Nothing creates missing/folder, so the PDF cannot be opened for writing, and the message has
  // to name the file.
  view->SetPrintDialogStep(ToPdf(dir.file("missing/folder/out.pdf")));
  EXPECT_FALSE(view->OnFilePrint());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("out.pdf")));
  // A cancelled dialog prints nothing and says nothing.
  view->SetPrintDialogStep([](QPrinter&, int, QWidget*) { return false; });
  EXPECT_FALSE(view->OnFilePrint());
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(LadderPrintTest, testThePagePainterServesThePrintPreview) {
  Show(MakeTwentyFiveRowProgram(true));
  const int pages = view->OnPreparePrinting();
  QPrintPreviewWidget preview(&printer);
  // PaintRange works without a dialog step: it draws pages 1 to 8 on the printer that the preview
  // hands over, and the preview counts what it received.
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
    PrintLoop::PaintRange(*target, 1, pages, [this](DrawContext& dc, const PrintPageInfo& page) { view->OnPrint(dc, page); });
  });
  preview.updatePreview();
  EXPECT_EQ(preview.pageCount(), 8);
}

TEST_F(LadderPrintTest, testPagesAsPictures) {
  // Page 1 and the first HMI/Text page through the Qt context, checked against
  // the same pages recorded; written to the folder QM_PRINT_PICTURES names (the
  // pictures of the docs folder).
  Show(MakeTwentyFiveRowProgram(false));
  ASSERT_EQ(view->OnPreparePrinting(), 8);
  const char* folder = std::getenv("QM_PRINT_PICTURES");
  for (const int page : {1, 5}) {
    constexpr double kDpi = 150;
    // An A4 sheet of 210 x 297 mm at 150 dots per inch: 210 / 25.4 * 150 is 1240.2 and 297 / 25.4
    // * 150 is 1753.9, cut to 1240 x 1753 pixels.
    QImage image(static_cast<int>(210 / 25.4 * kDpi), static_cast<int>(297 / 25.4 * kDpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    // 10 mm and 8 mm round to 59 and 47 pixels. The painter is moved by this much, while the
    // recording below is not, so the comparison needs the margin as well.
    const QPoint margin(qRound(10 / 25.4 * kDpi), qRound(8 / 25.4 * kDpi));
    PrintPageInfo info;
    info.page = page;
    info.drawing = Rect(0, 0, image.width(), image.height());
    info.pxPerMmX = info.pxPerMmY = kDpi / 25.4;
    {
      // The scope ends the painter before the image is compared and saved.
      QPainter painter(&image);
      painter.translate(margin);
      gui::QtDrawContext dc(painter);
      view->OnPrint(dc, info);
    }
    RecordingDrawContext recording;
    view->OnPrint(recording, info);
    const PictureCheck check = ExpectPictureShowsRecording(image, recording, margin);
    EXPECT_GT(check.lines, 20) << page;  // the title block's and the page's rules at least
    EXPECT_GT(check.texts, 5) << page;
    if (folder != nullptr) {
      image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/ladder-print-page%1.png").arg(page));
    }
  }
}

TEST_F(LadderPrintTest, testAPrintedCoilShowsTheSymbolOfItsTwoLetterElement) {
  // R, G and the two-letter elements AR, LG and MD share numbers but not symbols.
  auto p = MakeTwentyFiveRowProgram(false);
  for (const auto& [kind, text] : {std::pair{NoteKind::R, "R five"}, std::pair{NoteKind::AR, "AR five"},
                                   std::pair{NoteKind::G, "G five"}, std::pair{NoteKind::LG, "LG five"},
                                   std::pair{NoteKind::MD, "MD five"}}) {
    // The list counts from 0, so index 4 holds the note for element number 5, the number that the
    // coils below use.
    p->m_pElemNote->AddList(kind).Set(4, text);
  }
  PutCheckedCoil(*p, 0, TwoLetterCoilCell("AR", 5));
  PutCheckedCoil(*p, 1, TwoLetterCoilCell("LG", 5));
  PutCheckedCoil(*p, 2, TwoLetterCoilCell("MD", 5));
  // The program moves into the fixture here and p is empty afterwards, so notes and coils have to
  // be in place before.
  Show(std::move(p));
  ASSERT_GT(view->OnPreparePrinting(), 0);
  PrintPageInfo info;
  info.page = 1;
  info.drawing = Rect(0, 0, 1240, 1754);
  info.pxPerMmX = info.pxPerMmY = 150 / 25.4;
  RecordingDrawContext printed;
  view->OnPrint(printed, info);
  for (const char* shown : {"AR five", "LG five", "MD five"}) EXPECT_NE(printed.findText(shown), nullptr) << shown;
  // "AR five" ends in "R five", so this relies on findText matching a whole text and not a part of
  // one. A hit would mean that a coil had taken its symbol from the one-letter list.
  for (const char* other : {"R five", "G five"}) EXPECT_EQ(printed.findText(other), nullptr) << other;
}

}  // namespace
}  // namespace qm::tests
