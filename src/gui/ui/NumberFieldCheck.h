#ifndef QM_GUI_UI_NUMBERFIELDCHECK_H
#define QM_GUI_UI_NUMBERFIELDCHECK_H

#include <core/ui/IntegerField.h>

class QLineEdit;

namespace qm::gui {

/**
 * @brief The check of a whole-number field at OK: a field that holds no
 *        finished number within its range (emptied, a lone sign, out of
 *        range) is refused with the range, gets the focus and its text is
 *        selected, so the dialog stays open on it and nothing is stored as 0
 *        unseen. A leading "+" of a signed field counts as no sign.
 * @return whether the field holds a finished number.
 */
bool CheckNumberField(QLineEdit& edit, const IntegerField& rule);

}  // namespace qm::gui

#endif
