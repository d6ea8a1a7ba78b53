/*
 * Connects the masked field widget to its core model; a new mask is converted and set inside
 * route().
 */
#include "CMultiMaskEdit.h"

namespace qm::gui {

CMultiMaskEdit::CMultiMaskEdit(QWidget* parent, const qm::EditLocale& locale,
                               qm::CDateTimeBehaviour::TodayFunction today)
    : CMaskedEdit(mEdit, parent), mEdit(locale, std::move(today)) {}

void CMultiMaskEdit::SetMask(const QString& mask) {
  route([&] { mEdit.SetMask(toCore(mask)); });
}

}  // namespace qm::gui
