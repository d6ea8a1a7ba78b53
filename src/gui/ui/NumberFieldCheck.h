#ifndef QM_GUI_UI_NUMBERFIELDCHECK_H
#define QM_GUI_UI_NUMBERFIELDCHECK_H

#include <core/ui/IntegerField.h>

#include <functional>

class QLineEdit;

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The check of a whole-number field at OK: a field that holds no
 *        finished number within its range (emptied, a lone sign, out of
 *        range) is refused with the range, gets the focus and its text is
 *        selected, so the dialog stays open on it and nothing is stored as 0
 *        unseen. A leading "+" of a signed field counts as no sign.
 * @return whether the field holds a finished number.
 */
bool CheckNumberField(QLineEdit& edit, const IntegerField& rule);

/**
 * @brief The same check for the number cells of an editable list, whose
 *        editors close as the focus leaves them: the first cell of `column`
 *        (rows 0 to rows - 1, those `isNumber` takes when given) that holds
 *        no number at all (emptied, a lone sign) is opened again by `open`
 *        (the dialog's own way to edit a cell) and refused.
 * @return whether every such cell holds a number.
 */
bool CheckNumberCells(CEditableListCtrl& list, int column, int rows, const IntegerField& rule,
                      const std::function<void(int row)>& open, const std::function<bool(int row)>& isNumber = {});

/**
 * @brief The same for the address cells: the first cell that holds a typed
 *        text that is no whole address (a group above 255, a missing group)
 *        is opened again by `open` and refused; an empty cell is an unused
 *        address and stands.
 */
bool CheckAddressCells(CEditableListCtrl& list, int column, int rows, const std::function<void(int row)>& open);

}  // namespace qm::gui

#endif
