/*
 * Free text field whose length limit and refused characters live in the core behaviour; both
 * setters change them inside route.
 */
#include "CCharSetEdit.h"

namespace qm::gui {

CCharSetEdit::CCharSetEdit(int maxLength, const QString& refused, QWidget* parent)
    : CMaskedEdit(mEdit, parent), mEdit(qm::EditRouting{false, true}, maxLength, toCore(refused)) {}

void CCharSetEdit::SetCharSet(const QString& refused) {
  route([&] { mEdit.behaviour().SetCharSet(toCore(refused)); });
}

void CCharSetEdit::SetMaxLength(int maxLength) {
  route([&] { mEdit.behaviour().SetMaxLength(maxLength); });
}

}  // namespace qm::gui
