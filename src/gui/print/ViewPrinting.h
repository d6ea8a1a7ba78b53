#ifndef QM_GUI_PRINT_VIEWPRINTING_H
#define QM_GUI_PRINT_VIEWPRINTING_H

#include "PrintLoop.h"

#include <memory>

class QPrinter;

namespace qm::gui {

/**
 * @brief The printer side a program view keeps for its print command: the
 *        printer the main frame hands over (or one of its own, made on the
 *        first job) and the dialog step tests replace.
 */
class ViewPrinting final {
public:
  ViewPrinting();
  ~ViewPrinting();
  ViewPrinting(const ViewPrinting&) = delete;
  ViewPrinting& operator=(const ViewPrinting&) = delete;

  void SetPrinter(QPrinter* printer) noexcept { m_pPrinter = printer; }
  void SetDialogStep(PrintLoop::DialogStep step) { m_dialog = std::move(step); }

  /// Runs one job of `pageCount` pages on the printer; on failure the message says why.
  PrintLoop::Result Run(int pageCount, const PrintLoop::PagePainter& paint, QWidget* parent, QString* message,
                        const PrintJobSetup& setup = {});

private:
  QPrinter* m_pPrinter = nullptr;
  std::unique_ptr<QPrinter> m_pOwnPrinter;
  PrintLoop::DialogStep m_dialog;
};

}  // namespace qm::gui

#endif
