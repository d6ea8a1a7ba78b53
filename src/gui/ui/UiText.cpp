/*
 * Supplies captions and message boxes in the language in use. Texts come either from the string
 * table by number or from an English and Chinese pair given in the code. The button functions
 * overwrite the captions of standard buttons, which is why a message box gets them after it is
 * built and before it runs.
 */
#include "UiText.h"

#include <core/platform/StringTable.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

namespace qm::gui {

QString LanguageText(const char* english, const char* chinese) {
  // Every language other than Chinese gets the English text.
  return QString::fromUtf8(StringTable::instance().language() == Language::Chinese ? chinese : english);
}

QString TableText(int id) { return QString::fromStdString(LoadString(id)); }

QString OkText() { return TableText(64215); }

QString CancelText() { return TableText(64216); }

void LanguageButtons(QDialogButtonBox* box) {
  if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(OkText());
  if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setText(CancelText());
}

void LanguageButtons(QMessageBox* box) {
  const auto name = [box](QMessageBox::StandardButton which, const QString& text) {
    // A button the box was made without comes back null and is passed over.
    if (QAbstractButton* button = box->button(which)) button->setText(text);
  };
  name(QMessageBox::Ok, OkText());
  name(QMessageBox::Cancel, CancelText());
  name(QMessageBox::Yes, LanguageText("Yes", "是"));
  name(QMessageBox::No, LanguageText("No", "否"));
}

QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                          const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, text, buttons, parent);
  LanguageButtons(&box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The size goes along because a string_view need not end in a zero byte.
QString Utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace qm::gui
