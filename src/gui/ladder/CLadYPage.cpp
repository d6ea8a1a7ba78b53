#include "CLadYPage.h"

#include <core/platform/StringTable.h>

#include <QGroupBox>

namespace qm::gui {

CLadYPage::CLadYPage(InstructionPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent) {
  m_grpNumber->setTitle(QString::fromUtf8(StringTable::instance().language() == Language::Chinese ? "选择接点线圈"
                                                                                                  : "Select coil"));
}

}  // namespace qm::gui
