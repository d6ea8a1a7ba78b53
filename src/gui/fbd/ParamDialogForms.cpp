// The form class of each dialog resource id.
#include "CBLDlg.h"
#include "CLogicDlg.h"
#include "CMUDlg.h"
#include "CPWMDlg.h"
#include "OperandDlgs.h"
#include "ParamDialog.h"
#include "ReferenceRowsDlg.h"

#include <core/fbd/BlDialogModel.h>
#include <core/fbd/LogicDialogModel.h>
#include <core/fbd/MuDialogModel.h>
#include <core/fbd/NumberedBlockDialogModel.h>
#include <core/fbd/OperandDialogModel.h>
#include <core/fbd/PwmDialogModel.h>
#include <core/fbd/ReferenceDialogModel.h>

namespace qm::gui {

namespace {

/// The form of the first id of the list that is `form`.
template <int... Forms>
std::unique_ptr<ParamDialog> FormOf(int form, BlockDialogModel& model, const char* name, QWidget* parent) {
  // The comma fold runs through the ids from left to right. The first match fills dialog, and the
  // null test then skips the remaining ids. FormDlg takes its id as a template argument, so the
  // ids must be listed at compile time; a form that is not in the list leaves the result null.
  std::unique_ptr<ParamDialog> dialog;
  ((dialog == nullptr && form == Forms ? (dialog = std::make_unique<FormDlg<Forms>>(model, name, parent), 0) : 0),
   ...);
  return dialog;
}

}  // namespace

std::unique_ptr<ParamDialog> ParamDialog::Create(BlockDialogModel& model, int form, QWidget* parent) {
  // Both tests are needed: the cast gives access to the spec, and the id must be the one that spec
  // names. A null from FormOf is not final either, because control then falls through to the tests
  // below.
  if (auto* operand = dynamic_cast<OperandDialogModel*>(&model); operand != nullptr && operand->Spec().form == form) {
    if (auto dialog = FormOf<186, 516, 208, 5786, 220, 5785, 746, 861, 5790, 5791, 204, 999, 2034, 858, 5792, 5793,
                             226, 556>(form, model, operand->Spec().className, parent)) {
      return dialog;
    }
  }
  if (auto* pwm = dynamic_cast<PwmDialogModel*>(&model); pwm != nullptr && form == CPWMDlg::kResourceId) {
    return std::make_unique<CPWMDlg>(*pwm, parent);
  }
  // A reference model asked for with any other id is not refused here; it goes on to the later
  // tests and may end in the plain form.
  if (auto* reference = dynamic_cast<ReferenceDialogModel*>(&model); reference != nullptr) {
    if (form == CLGDlg::kResourceId) return std::make_unique<CLGDlg>(*reference, "CLGDlg", parent);
    if (form == CMVDlg::kResourceId) return std::make_unique<CMVDlg>(*reference, "CMVDlg", parent);
  }
  if (auto* numbered = dynamic_cast<NumberedBlockDialogModel*>(&model);
      numbered != nullptr && numbered->Spec().form == form) {
    if (auto dialog = FormOf<884, 885, 888, 2035, 886, 5799, 889, 242, 246, 232, 240, 5789>(form, model, numbered->Spec().className,
                                                                         parent)) {
      return dialog;
    }
  }
  // CShiftDlg takes the base model, so this id needs no cast and applies to whatever model type
  // gets this far.
  if (form == CShiftDlg::kResourceId) return std::make_unique<CShiftDlg>(model, "CShiftDlg", parent);
  if (auto* bl = dynamic_cast<BlDialogModel*>(&model); bl != nullptr && form == CBLDlg::kResourceId) {
    return std::make_unique<CBLDlg>(*bl, parent);
  }
  if (auto* mu = dynamic_cast<MuDialogModel*>(&model); mu != nullptr && form == CMUDlg::kResourceId) {
    return std::make_unique<CMUDlg>(*mu, parent);
  }
  if (auto* logic = dynamic_cast<LogicDialogModel*>(&model); logic != nullptr && form == CLogicDlg::kResourceId) {
    return std::make_unique<CLogicDlg>(*logic, parent);
  }
  // Last resort for every combination not returned above, so the caller always gets a dialog.
  return std::make_unique<ParamDialog>(model, parent);
}

}  // namespace qm::gui
