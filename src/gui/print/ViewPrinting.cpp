/*
 * Passes a view's print jobs to PrintLoop with the printer and dialog step kept here.
 */
#include "ViewPrinting.h"

#include <QPrinter>

namespace qm::gui {

ViewPrinting::ViewPrinting() = default;
ViewPrinting::~ViewPrinting() = default;

PrintLoop::Result ViewPrinting::Run(int pageCount, const PrintLoop::PagePainter& paint, QWidget* parent,
                                    QString* message, const PrintJobSetup& setup) {
  // Made when a job finds no printer handed over, then kept for later ones; m_pPrinter still goes
  // first.
  if (m_pPrinter == nullptr && !m_pOwnPrinter) m_pOwnPrinter = std::make_unique<QPrinter>();
  QPrinter& printer = m_pPrinter != nullptr ? *m_pPrinter : *m_pOwnPrinter;
  return PrintLoop::Run(printer, pageCount, paint, m_dialog, parent, message, setup);
}

}  // namespace qm::gui
