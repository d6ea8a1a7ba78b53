#ifndef QM_GUI_UI_UITEXT_H
#define QM_GUI_UI_UITEXT_H

#include <QString>

#include <string_view>

namespace qm::gui {

/// A caption of our own forms in the language of the string table in use.
QString LanguageText(const char* english, const char* chinese);

/// Text number id of the string table in use.
QString TableText(int id);

/// UTF-8 bytes as a QString.
QString Utf8Text(std::string_view text);

}  // namespace qm::gui

#endif
