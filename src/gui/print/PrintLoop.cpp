/*
 * Runs a print job from page setup to the last page. Run puts the job's page setup on the printer,
 * lets the dialog step choose a range, clamps it and has PaintRange paint it on one painter. The
 * setup object restores the printer on every way out of Run, after the painting has ended.
 */
#include "PrintLoop.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <gui/platform/QtDrawContext.h>

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace qm::gui {

namespace {

constexpr int kPrinterDidNotStart = 65132;
constexpr int kCannotWriteFile = 65133;

/// Gives the printer its A4 page in the job's orientation and the job's resolution, and takes
/// them back at the end: the user's printer settings stay as they were.
class JobPageSetup final {
public:
  JobPageSetup(QPrinter& printer, QPageLayout::Orientation orientation)
    : m_printer(printer), m_layout(printer.pageLayout()), m_resolution(printer.resolution()) {
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(orientation);
    m_printer.setResolution(PrintLoop::kJobResolution);
  }
  ~JobPageSetup() {
    m_printer.setPageLayout(m_layout);
    m_printer.setResolution(m_resolution);
  }
  JobPageSetup(const JobPageSetup&) = delete;
  JobPageSetup& operator=(const JobPageSetup&) = delete;

private:
  QPrinter& m_printer;
  QPageLayout m_layout;
  int m_resolution;
};

}  // namespace

PrintPageInfo PrintLoop::PageInfoOf(const QPrinter& printer, int page) {
  // Measured in device pixels, so the size depends on the layout and resolution set before. Only
  // the size is used: the drawing area starts at 0, 0.
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  PrintPageInfo info;
  info.page = page;
  info.drawing = Rect(0, 0, static_cast<int>(area.width()), static_cast<int>(area.height()));
  // At 600 dots per inch this is 600 / 25.4, about 23.6 pixels per millimetre.
  info.pxPerMmX = printer.logicalDpiX() / 25.4;
  info.pxPerMmY = printer.logicalDpiY() / 25.4;
  return info;
}

bool PrintLoop::PaintRange(QPrinter& printer, int from, int to, const PagePainter& paint,
                           const PictureProvider& pictures) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int page = from; page <= to; ++page) {
    // begin() has already opened the first page; a newPage() there too would put out an empty
    // sheet.
    if (page > from) printer.newPage();
    QtDrawContext dc(painter, pictures);
    PrintPageInfo info = PageInfoOf(printer, page);
    // The end of the printed range, not of the job: pages 2 to 3 of 5 give 3.
    info.lastPage = to;
    paint(dc, info);
  }
  return painter.end();
}

bool PrintLoop::RunPrintDialog(QPrinter& printer, int maxPage, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, std::max(1, maxPage));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return dialog.exec() == QDialog::Accepted;
}

PrintLoop::Result PrintLoop::Run(QPrinter& printer, int pageCount, const PagePainter& paint,
                                 const DialogStep& dialog, QWidget* parent, QString* message,
                                 const PrintJobSetup& job) {
  JobPageSetup setup(printer, job.orientation);
  // Clears the range an earlier job may have left in the printer; 0 stands for all pages.
  printer.setFromTo(0, 0);
  const bool accepted = dialog ? dialog(printer, pageCount, parent) : RunPrintDialog(printer, pageCount, parent);
  if (!accepted) return Result::Cancelled;
  // Also keeps std::clamp below from getting an upper bound under its lower one.
  if (pageCount <= 0) return Result::Printed;
  // With 5 pages, 4 to 9 prints 4 to 5, and 0 to 0 prints 1 to 5. As the end is not let under the
  // start, 4 to 2 prints page 4 alone.
  const int from = printer.fromPage() > 0 ? std::clamp(printer.fromPage(), 1, pageCount) : 1;
  const int to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, pageCount) : pageCount;
  if (PaintRange(printer, from, to, paint, job.pictures)) return Result::Printed;
  if (message != nullptr) {
    const std::string file = printer.outputFileName().toStdString();
    *message = QString::fromStdString(file.empty() ? LoadString(kPrinterDidNotStart)
                                                   : FormatMessageText(LoadString(kCannotWriteFile), {file}));
  }
  return Result::Failed;
}

}  // namespace qm::gui
