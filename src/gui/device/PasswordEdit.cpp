/*
 * Filters text as it changes: a text PasswordText accepts becomes the one to fall back on, any
 * other is replaced by it.
 */
#include "PasswordEdit.h"

#include <core/device/PasswordText.h>

namespace qm::gui {

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(static_cast<int>(PasswordText::kMaxDigits));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (PasswordText::IsAcceptable(text.toStdString())) {
      m_strPrevious = text;
    } else {
      setText(m_strPrevious);
    }
  });
}

}  // namespace qm::gui
