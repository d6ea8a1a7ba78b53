/*
 * Builds the refusal texts of entry fields: a method loads its text from the string table by id,
 * and one with bounds passes them to FormatMessageText, the lowest or earliest first.
 */
#include "EntryMessages.h"

#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

namespace qm {

std::string EntryMessages::Integer() { return LoadString(kIntegerText); }

std::string EntryMessages::IntegerRange(long long lowest, long long highest) {
  return FormatMessageText(LoadString(kIntegerRangeText), {lowest, highest});
}

std::string EntryMessages::TextLength(long long most) {
  return FormatMessageText(LoadString(kTextLengthText), {most});
}

std::string EntryMessages::DateRange(const std::string& earliest, const std::string& latest) {
  return FormatMessageText(LoadString(kDateRangeText), {earliest, latest});
}

}  // namespace qm
