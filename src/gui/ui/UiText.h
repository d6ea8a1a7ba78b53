#ifndef QM_GUI_UI_UITEXT_H
#define QM_GUI_UI_UITEXT_H

#include <QMessageBox>
#include <QString>

#include <string_view>

class QDialogButtonBox;

namespace qm::gui {

/// A caption of our own forms in the language of the string table in use.
QString LanguageText(const char* english, const char* chinese);

/// Text number id of the string table in use.
QString TableText(int id);

/// The string table's OK and Cancel, for buttons made by hand.
QString OkText();
QString CancelText();

/// Gives the box's OK and Cancel buttons the texts of the string table in use:
/// Qt's own are English whatever the user chose.
void LanguageButtons(QDialogButtonBox* box);
/// The same for a message box's OK, Cancel, Yes and No.
void LanguageButtons(QMessageBox* box);
/// A modal message box with those buttons (Qt's static boxes name them in English).
QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                          const QString& text, QMessageBox::StandardButtons buttons);

/// UTF-8 bytes as a QString.
QString Utf8Text(std::string_view text);

}  // namespace qm::gui

#endif
