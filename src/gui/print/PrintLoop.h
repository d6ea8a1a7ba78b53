#ifndef QM_GUI_PRINT_PRINTLOOP_H
#define QM_GUI_PRINT_PRINTLOOP_H

#include <core/print/PrintPageInfo.h>
#include <gui/platform/QtDrawContext.h>

#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace qm::gui {

/// What differs between the print jobs of the two program kinds.
struct PrintJobSetup {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  /// The pictures the pages draw by id (the FBD blocks'); none by default.
  PictureProvider pictures;
};

/**
 * @brief Runs one print job on a QPrinter: A4 in the job's orientation (portrait
 *        unless the job says otherwise) for this job only, the
 *        print dialog over pages 1 to M, then the chosen range painted page by
 *        page through QtDrawContext.
 *
 * Without a printer Qt's printer writes PDF, so the same loop prints to paper
 * or to a file. The dialog step is replaceable, so tests choose a PDF file
 * and a range without a window. A job that cannot start (a file that cannot
 * be written) reports a message and counts as not printed.
 */
class PrintLoop final {
public:
  // Types
  /// Paints one page of the job on a device context.
  using PagePainter = std::function<void(DrawContext&, const PrintPageInfo&)>;
  /// Shows the print dialog for pages 1..maxPage; false: the user cancelled.
  /// The range it leaves in the printer (fromPage, toPage; 0: all) is printed.
  using DialogStep = std::function<bool(QPrinter& printer, int maxPage, QWidget* parent)>;
  enum class Result { Printed, Cancelled, Failed };

  // Constants
  /// Device units per inch of a job: the pens and glyphs are sized in them.
  static constexpr int kJobResolution = 600;

  // General methods
  /// Runs the job; on failure the message (when given) says why.
  static Result Run(QPrinter& printer, int pageCount, const PagePainter& paint, const DialogStep& dialog,
                    QWidget* parent, QString* message = nullptr, const PrintJobSetup& setup = {});
  /// Paints pages from..to on a printer that the caller set up (the print
  /// preview's request as well); false when the printer cannot start.
  static bool PaintRange(QPrinter& printer, int from, int to, const PagePainter& paint,
                         const PictureProvider& pictures = {});
  /// The page description of a page on a printer.
  static PrintPageInfo PageInfoOf(const QPrinter& printer, int page);
  /// The application's own step: QPrintDialog.
  static bool RunPrintDialog(QPrinter& printer, int maxPage, QWidget* parent);
};

}  // namespace qm::gui

#endif
