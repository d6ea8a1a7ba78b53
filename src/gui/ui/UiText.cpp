#include "UiText.h"

#include <core/platform/StringTable.h>

namespace qm::gui {

QString LanguageText(const char* english, const char* chinese) {
  return QString::fromUtf8(StringTable::instance().language() == Language::Chinese ? chinese : english);
}

QString TableText(int id) { return QString::fromStdString(LoadString(id)); }

QString Utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace qm::gui
