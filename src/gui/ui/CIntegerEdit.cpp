/*
 * Holds no number of its own: GetValue parses the text shown at the moment of the call.
 */
#include "CIntegerEdit.h"

namespace qm::gui {

CIntegerEdit::CIntegerEdit(int wholeDigits, QWidget* parent, const qm::EditLocale& locale)
    : CNumberEdit(qm::EditRouting{false, true}, wholeDigits, 0, parent, locale) {}

long CIntegerEdit::GetValue() const {
  return qm::CNumberBehaviour::LeadingInteger(toCore(text()));
}

}  // namespace qm::gui
