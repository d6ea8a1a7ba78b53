/*
 * Connects a masked field to a hex mask behaviour; mask and text changes run on the core edit
 * inside route.
 */
#include "CHexMaskEdit.h"

namespace qm::gui {

CHexMaskEdit::CHexMaskEdit(const QString& mask, QWidget* parent)
    : CMaskedEdit(mEdit, parent), mEdit(qm::EditRouting{true, false}, toCore(mask)) {}

void CHexMaskEdit::SetMask(const QString& mask) {
  route([&] { mEdit.behaviour().SetMask(toCore(mask)); });
}

void CHexMaskEdit::SetTextDirect(const QString& text) {
  route([&] { mEdit.setTextUnchecked(toCore(text)); });
}

}  // namespace qm::gui
