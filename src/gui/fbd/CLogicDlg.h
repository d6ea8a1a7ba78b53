#ifndef QM_GUI_FBD_CLOGICDLG_H
#define QM_GUI_FBD_CLOGICDLG_H

#include "ParamDialog.h"

namespace qm {
class LogicDialogModel;
}

namespace qm::gui {

/// The logic block dialog: symbol and the block's function, over LogicDialogModel.
class CLogicDlg final : public ParamDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 250;
  explicit CLogicDlg(LogicDialogModel& model, QWidget* parent = nullptr);
};

}  // namespace qm::gui

#endif
