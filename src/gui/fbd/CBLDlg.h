#ifndef QM_GUI_FBD_CBLDLG_H
#define QM_GUI_FBD_CBLDLG_H

#include "ParamDialog.h"

namespace qm {
class BlDialogModel;
}

namespace qm::gui {

class CEditListCtrl;

/// The BL block's dialog: the sixteen input rows with their output cells in an
/// editable list (a click on an output cell edits it, 0 or 1 only), over
/// BlDialogModel's truth table, and the symbol.
class CBLDlg final : public ParamDialog {
  Q_OBJECT

public:
  static constexpr int kResourceId = 940;
  static constexpr int kOutputColumn = 5;
  explicit CBLDlg(BlDialogModel& model, QWidget* parent = nullptr);

  CEditListCtrl* List() const noexcept { return m_list; }

private:
  void OnLeftButton(const QPoint& point);
  void OnEditEnded(int row, int column, const QString& text);

  BlDialogModel& m_bl;
  CEditListCtrl* m_list = nullptr;
};

}  // namespace qm::gui

#endif
