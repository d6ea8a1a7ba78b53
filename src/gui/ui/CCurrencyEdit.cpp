/*
 * Number field that takes on the locale's currency format once its base is built.
 */
#include "CCurrencyEdit.h"

namespace qm::gui {

CCurrencyEdit::CCurrencyEdit(QWidget* parent, const qm::EditLocale& locale)
    : CNumberEdit(9, 4, parent, locale) {
  number().setupCurrency(locale);
}

}  // namespace qm::gui
