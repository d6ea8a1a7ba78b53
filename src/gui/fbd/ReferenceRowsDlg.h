#ifndef QM_GUI_FBD_REFERENCEROWSDLG_H
#define QM_GUI_FBD_REFERENCEROWSDLG_H

#include "ParamDialog.h"

#include <vector>

namespace qm {
class ReferenceDialogModel;
}

namespace qm::gui {

class CLadPresetRow;

/**
 * @brief The form of the LG and MV dialogs: the plain form with one
 *        operand-reference row (CLadPresetRow, no analog hints) per operand of
 *        the model, placed after the number list.
 */
class ReferenceRowsDlg : public ParamDialog {
public:
  ReferenceRowsDlg(ReferenceDialogModel& model, const char* className, QWidget* parent = nullptr);
  ~ReferenceRowsDlg() override;

  /// The row widget of operand `row`.
  CLadPresetRow* Row(int row) const;

private:
  std::vector<CLadPresetRow*> m_rows;
};

/// One class per resource id, as the dispatcher picks forms.
template <int Form>
class ReferenceDlg final : public ReferenceRowsDlg {
public:
  static constexpr int kResourceId = Form;
  using ReferenceRowsDlg::ReferenceRowsDlg;
};

using CLGDlg = ReferenceDlg<5795>;
using CMVDlg = ReferenceDlg<5798>;

}  // namespace qm::gui

#endif
