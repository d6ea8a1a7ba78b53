#ifndef QM_CORE_UI_EDITLOCALE_H
#define QM_CORE_UI_EDITLOCALE_H

#include <string>

namespace qm {

/**
 * @brief The user-locale settings that the validated edit fields read once, when
 * they are built.
 *
 * An empty text or a negative number means the locale gives no value, and the
 * field keeps its own default. Only the first byte of a separator counts.
 */
struct EditLocale {
  std::string negativeSign;         ///< LOCALE_SNEGATIVESIGN
  std::string decimalSeparator;     ///< LOCALE_SDECIMAL
  std::string thousandSeparator;    ///< LOCALE_STHOUSAND
  std::string dateSeparator;        ///< LOCALE_SDATE
  std::string shortDateFormat;      ///< LOCALE_SSHORTDATE, e.g. "M/d/yyyy"

  /// The settings of the C / US English locale.
  static EditLocale usDefaults() {
    EditLocale l;
    l.negativeSign = "-";
    l.decimalSeparator = ".";
    l.thousandSeparator = ",";
    l.dateSeparator = "/";
    l.shortDateFormat = "M/d/yyyy";
    return l;
  }

  /// The first byte of a setting, or the fallback when the locale gives none.
  static char firstOr(const std::string& setting, char fallback) noexcept {
    return setting.empty() ? fallback : setting.front();
  }
};

}  // namespace qm

#endif
