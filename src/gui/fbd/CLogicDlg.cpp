/*
 * Leaves the whole form to ParamDialog and adds only an object name.
 */
#include "CLogicDlg.h"

#include <core/fbd/LogicDialogModel.h>

namespace qm::gui {

CLogicDlg::CLogicDlg(LogicDialogModel& model, QWidget* parent) : ParamDialog(model, parent) {
  setObjectName(QStringLiteral("CLogicDlg"));
}

}  // namespace qm::gui
