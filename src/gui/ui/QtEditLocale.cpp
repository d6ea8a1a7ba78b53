/*
 * Turns the signs, separators and short date format of a QLocale into the single-byte settings of
 * the edit fields.
 */
#include "QtEditLocale.h"

namespace qm::gui {

namespace {

bool isLatin1(const QString& s) {
  for (QChar c : s) {
    if (c.unicode() >= 0x100) return false;
  }
  return true;
}

/// The text in single bytes, or empty when it has a character beyond Latin-1.
std::string singleByte(const QString& s) {
  // U+202F, a narrow space some locales group digits with, gives an empty string; U+00A0 still
  // fits as one byte.
  return isLatin1(s) ? s.toLatin1().toStdString() : std::string();
}

}  // namespace

qm::EditLocale editLocaleFrom(const QLocale& locale) {
  qm::EditLocale l;
  l.negativeSign = singleByte(locale.negativeSign());
  l.decimalSeparator = singleByte(locale.decimalPoint());
  l.thousandSeparator = singleByte(locale.groupSeparator());
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  l.shortDateFormat = singleByte(shortDate);
  // The first character that is no letter counts as the separator: "dd.MM.yyyy" gives ".".
  for (QChar c : shortDate) {
    if (!c.isLetter()) {
      l.dateSeparator = singleByte(QString(c));
      break;
    }
  }
  return l;
}

qm::EditLocale systemEditLocale() {
  return editLocaleFrom(QLocale::system());
}

}  // namespace qm::gui
