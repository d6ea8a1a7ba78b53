/*
 * Digit-mask field for decimal numbers; the mask lives in the core behaviour and is replaced
 * inside route.
 */
#include "CDecimalMaskEdit.h"

namespace qm::gui {

CDecimalMaskEdit::CDecimalMaskEdit(const QString& mask, QWidget* parent)
    : CMaskedEdit(mEdit, parent), mEdit(qm::EditRouting{}, toCore(mask)) {}

void CDecimalMaskEdit::SetMask(const QString& mask) {
  route([&] { mEdit.behaviour().SetMask(toCore(mask)); });
}

}  // namespace qm::gui
