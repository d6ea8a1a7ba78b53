/*
 * Wraps a core number behaviour as a widget: each setter converts its argument where needed and
 * runs the change inside route().
 */
#include "CNumberEdit.h"

namespace qm::gui {

CNumberEdit::CNumberEdit(int wholeDigits, int decimalPlaces, QWidget* parent,
                         const qm::EditLocale& locale)
    : CNumberEdit(qm::EditRouting{}, wholeDigits, decimalPlaces, parent, locale) {}

// The base class is constructed before mEdit, so its constructor receives the model while that is
// not yet alive and must not use it there.
CNumberEdit::CNumberEdit(qm::EditRouting routing, int wholeDigits, int decimalPlaces,
                         QWidget* parent, const qm::EditLocale& locale)
    : CMaskedEdit(mEdit, parent), mEdit(routing, wholeDigits, decimalPlaces, locale) {}

void CNumberEdit::SetWholeDigits(int n) {
  route([&] { number().SetWholeDigits(n); });
}

void CNumberEdit::SetDecimalPlaces(int n) {
  route([&] { number().SetDecimalPlaces(n); });
}

void CNumberEdit::SetSignAllowed(bool allowed) {
  route([&] { number().SetSignAllowed(allowed); });
}

void CNumberEdit::SetGroupSize(int n) {
  route([&] { number().SetGroupSize(n); });
}

void CNumberEdit::SetPrefix(const QString& prefix) {
  route([&] { number().SetPrefix(toCore(prefix)); });
}

void CNumberEdit::SetMask(const QString& mask) {
  route([&] { number().SetMask(toCore(mask)); });
}

// The lambda returns nothing to route(), so the result comes out through the captured local.
double CNumberEdit::GetNumber() {
  double value = 0.0;
  route([&] { value = number().GetNumber(); });
  return value;
}

}  // namespace qm::gui
