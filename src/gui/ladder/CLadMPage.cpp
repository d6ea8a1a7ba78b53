/*
 * Shows a marker coil's page with one extra label below the common controls; its text is looked up
 * from the element's number again at each Refresh(), so it follows the model.
 */
#include "CLadMPage.h"

#include <core/ladder/ContactEditorModel.h>
#include <core/ladder/InstructionPageModel.h>
#include <core/ui/SpecialMarkerNote.h>
#include <gui/ui/UiText.h>

#include <QLabel>
#include <QVBoxLayout>

namespace qm::gui {

CLadMPage::CLadMPage(InstructionPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_lblNote(new QLabel(this)) {
  m_lblNote->setObjectName(QStringLiteral("lblNote"));
  Body()->addWidget(m_lblNote);
}

void CLadMPage::Refresh() {
  CLadInstructionPage::Refresh();
  m_lblNote->setText(Utf8Text(SpecialMarkerNote(Model().m_nIndex)));
}

}  // namespace qm::gui
