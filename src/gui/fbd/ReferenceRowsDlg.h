#ifndef QM_GUI_FBD_REFERENCEROWSDLG_H
#define QM_GUI_FBD_REFERENCEROWSDLG_H

#include "ParamDialog.h"

#include <cstddef>
#include <vector>

namespace qm {
class PresetRowModel;
class ReferenceDialogModel;
}  // namespace qm

namespace qm::gui {

class CLadPresetRow;

/**
 * @brief The form of the dialogs with operand-reference rows (LG, MV, PWM):
 *        the plain form with one operand-reference row (CLadPresetRow, no
 *        analog hints) per operand of the model, placed at given form rows.
 */
class ReferenceRowsDlg : public ParamDialog {
public:
  /// The fields of one row: its kind list, reference and constant.
  struct RowSpec {
    int kind;
    int reference;
    int value;
  };
  /// The LG and MV form: the rows follow the number list.
  ReferenceRowsDlg(ReferenceDialogModel& model, const char* className, QWidget* parent = nullptr);
  ~ReferenceRowsDlg() override;

  /// The row widget of operand `row`.
  CLadPresetRow* Row(int row) const;

protected:
  ReferenceRowsDlg(BlockDialogModel& model, PresetRowModel& rows, const std::vector<RowSpec>& specs, int firstFormRow,
                   const char* className, QWidget* parent);
  /// The rows show the model again.
  void OnFieldsShown() override;

private:
  /// A row's value edit takes the digits its field allows now (a mode may
  /// change them).
  void ApplyValueMask(std::size_t row);

  std::vector<CLadPresetRow*> m_rows;
  std::vector<int> m_valueFields;  ///< the model's field of each row's value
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
