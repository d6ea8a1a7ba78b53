/*
 * Passes model and parent on to CLadInstructionPage and supplies the caption of its number group.
 */
#include "CLadYPage.h"

#include <gui/ui/UiText.h>

namespace qm::gui {

CLadYPage::CLadYPage(InstructionPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent) {}

QString CLadYPage::NumberGroupCaption() const { return LanguageText("Select coil", "选择接点线圈"); }

}  // namespace qm::gui
