#include "HexNumberField.h"

#include "OperandLetters.h"

#include <core/model/Digits.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>

namespace qm {

namespace {

/// The two hex digits of a text of one or two characters; -1 when it is none.
int TwoDigitValue(std::string_view text) {
  if (text.empty()) return -1;
  const int high = text.size() == 1 ? 0 : HexDigitValue(text[text.size() - 2]);
  const int low = HexDigitValue(text.back());
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

bool HexNumberField::IsHexShape(std::string_view text) {
  return !text.empty() && text.size() <= 2 && TwoDigitValue(text) >= 0;
}

std::string HexNumberField::RangeMessage(int highest, int lowest) {
  return RangeMessage(HexNumberText(lowest), HexNumberText(highest));
}

std::string HexNumberField::RangeMessage(std::string_view lowest, std::string_view highest) {
  return FormatMessageText(LoadString(kOutOfRange), {std::string(lowest), std::string(highest)});
}

bool HexNumberField::Passes(std::string_view text, Range range) {
  if (text.empty() || text == "0") return !range.hold;
  if (text == "00") return false;
  const int value = TwoDigitValue(text);
  if (value < 1) return false;
  return range.highest <= 0 || value <= range.highest || range.cap;
}

int HexNumberField::Number(std::string_view text, Range range) {
  if (text.empty() || text == "0" || text == "00") return 1;
  const int value = std::max(TwoDigitValue(text), 1);
  return range.cap && range.highest > 0 ? std::min(value, range.highest) : value;
}

HexNumberField::Edit HexNumberField::Type(std::string_view previous, std::string_view text, int caret, Range range,
                                          Shown shown) {
  std::string field(text);
  if (field.size() > 2) {
    if (caret >= 0 && caret < static_cast<int>(field.size())) field.erase(static_cast<std::size_t>(caret), 1);
    field = field.substr(field.size() - 2);
  }
  if (!Passes(field, range)) {
    if (range.hold && (field.empty() || IsHexShape(field))) {
      // Kept as typed, so the user sees what OK refuses.
      const int put = field.size() == 1 ? 1 : std::clamp(caret, 0, static_cast<int>(field.size()));
      return {false, field, put, 0, true};
    }
    return {false, std::string(previous), std::clamp(caret - 1, 0, static_cast<int>(previous.size())), 0};
  }
  const int number = Number(field, range);
  const bool capped = field.size() == 2 && range.cap && TwoDigitValue(field) > range.highest;
  if (field.size() == 1) caret = 3;
  // An empty field and a lone "0" stay as typed whatever the field's form:
  // they are the start of a number, and "0" then "3" must give 03.
  const bool started = field.empty() || field == "0";
  if (capped || (!started && shown != Shown::AsTyped)) field = HexNumberText(number);
  // After the second digit the caret returns to the start, so further digits
  // overwrite from the left.
  const int put = caret == 2 ? 0 : std::min(caret, static_cast<int>(field.size()));
  return {true, field, put, number};
}

}  // namespace qm
