/*
 * Routes mask changes and digit reads, so that the core edit works on the widget's current text
 * and selection.
 */
#include "CMaskEdit.h"

namespace qm::gui {

CMaskEdit::CMaskEdit(const QString& mask, QWidget* parent)
    : CMaskedEdit(mEdit, parent), mEdit(qm::EditRouting{}, toCore(mask)) {}

void CMaskEdit::SetMask(const QString& mask) {
  route([&] { mEdit.behaviour().SetMask(toCore(mask)); });
}

QString CMaskEdit::GetDigitText() {
  QString digits;
  route([&] { digits = fromCore(mEdit.behaviour().GetDigitText()); });
  return digits;
}

}  // namespace qm::gui
