#ifndef QM_GUI_FBD_OPERANDDLGS_H
#define QM_GUI_FBD_OPERANDDLGS_H

#include "ParamDialog.h"

#include <core/fbd/BlockDialogModel.h>

namespace qm::gui {

/**
 * @brief The dialogs that are their model's form and nothing more, one class
 *        per resource id: the operand dialogs of the operand table (named by
 *        its class column), the shift dialog and the dialogs of the numbered
 *        function blocks (named by their table's class column).
 */
template <int Form>
class FormDlg final : public ParamDialog {
public:
  static constexpr int kResourceId = Form;
  FormDlg(BlockDialogModel& model, const char* className, QWidget* parent = nullptr) : ParamDialog(model, parent) {
    setObjectName(QString::fromLatin1(className));
  }
};

// The operand dialogs.
using CInputDlg = FormDlg<186>;
using CHSInputDlg = FormDlg<516>;
using COutputDlg = FormDlg<208>;
using CXDlg = FormDlg<5786>;
using CYOutDlg = FormDlg<220>;
using CMarkerDlg = FormDlg<5785>;
using CNMarkerDlg = FormDlg<746>;
using CZDlg = FormDlg<861>;
using CJInputDlg = FormDlg<5790>;
using CKOutputDlg = FormDlg<5791>;
// The analog operand dialogs.
using CAinputDlg = FormDlg<204>;
using CATDlg = FormDlg<999>;
using CAQDlg = FormDlg<2034>;
using CVDlg = FormDlg<858>;
using CNIDlg = FormDlg<5792>;
using CNQDlg = FormDlg<5793>;
// HMI, link and shift.
using CHMIDlg = FormDlg<226>;
using CLinkDlg = FormDlg<556>;
using CShiftDlg = FormDlg<780>;
// The blocks numbered in a word of their own.
using CASDlg = FormDlg<884>;
using CMDDlg = FormDlg<885>;
using CMXDlg = FormDlg<888>;
using CDRDlg = FormDlg<2035>;
using CPIDDlg = FormDlg<886>;
using CCVDlg = FormDlg<5799>;
using CARDlg = FormDlg<889>;
using CRTCDlg = FormDlg<242>;
using CAnalogCompareDlg = FormDlg<246>;
using CTimerDlg = FormDlg<232>;
using CCounterDlg = FormDlg<240>;
using CFilterDlg = FormDlg<5789>;

}  // namespace qm::gui

#endif
