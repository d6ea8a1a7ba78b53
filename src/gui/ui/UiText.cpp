#include "UiText.h"

#include <core/platform/StringTable.h>

#include <QDialogButtonBox>
#include <QPushButton>

namespace qm::gui {

QString LanguageText(const char* english, const char* chinese) {
  return QString::fromUtf8(StringTable::instance().language() == Language::Chinese ? chinese : english);
}

QString TableText(int id) { return QString::fromStdString(LoadString(id)); }

QString OkText() { return TableText(64215); }

QString CancelText() { return TableText(64216); }

void LanguageButtons(QDialogButtonBox* box) {
  if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(OkText());
  if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setText(CancelText());
}

QString Utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace qm::gui
