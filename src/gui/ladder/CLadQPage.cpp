/*
 * Shows the element through the base page, then gives the number list the focus.
 */
#include "CLadQPage.h"

#include "CLadNumberCombo.h"

namespace qm::gui {

CLadQPage::CLadQPage(InstructionPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent) {}

void CLadQPage::Refresh() {
  CLadInstructionPage::Refresh();
  m_cbxNumber->setFocus();
}

}  // namespace qm::gui
