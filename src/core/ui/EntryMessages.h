#ifndef QM_CORE_UI_ENTRYMESSAGES_H
#define QM_CORE_UI_ENTRYMESSAGES_H

#include <string>

namespace qm {

/**
 * @brief The messages with which an entry field refuses what was typed: an
 *        empty or non-numeric integer, an integer out of its range, a text
 *        too long, a date out of its range. One set for every dialog, in the interface's language.
 */
class EntryMessages final {
public:
  static constexpr int kIntegerText = 65369;       ///< "Please enter an integer."
  static constexpr int kIntegerRangeText = 65370;  ///< "... an integer between %s and %s."
  static constexpr int kTextLengthText = 65371;    ///< "... no more than %s characters."
  static constexpr int kDateRangeText = 65372;     ///< "... a date between %s and %s."

  static std::string Integer();
  static std::string IntegerRange(long long lowest, long long highest);
  static std::string TextLength(long long most);
  /// The dates as the field's owner wrote them.
  static std::string DateRange(const std::string& earliest, const std::string& latest);
};

}  // namespace qm

#endif
