/*
 * Keeps a number field well formed while the user types. HandleChar and HandleKeyDown sort out
 * what a key may do at the caret, hand the plain edit to the model, and call ReformatKeepCaret
 * when digits may have to be regrouped. That method rebuilds the text through MakeValidText, which
 * filters the characters, and FormatNumberText, which adds prefix and separators. The separators
 * must be counted before the edit, because the difference afterwards tells how far the caret has
 * to move.
 */
#include "CNumberBehaviour.h"

#include "CSelectionKeeper.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qm {

namespace {
// Far beyond any field's digits, and safe from overflow.
constexpr long kMaxLeadingInteger = 999999999999L;
}  // namespace

// The sign of wholeDigits is a flag: -4 means four digits without a negative sign, while 4 and 0
// allow one.
CNumberBehaviour::CNumberBehaviour(MaskedEditModel& owner, int wholeDigits,
                                   int decimalPlaces, const EditLocale& locale)
    : CEditBehaviour(owner),
      mWholeDigits(std::abs(wholeDigits)),
      mDecimalPlaces(decimalPlaces),
      mSignAllowed(wholeDigits >= 0),
      mNegativeSign(EditLocale::firstOr(locale.negativeSign, '-')),
      mDecimalPoint(EditLocale::firstOr(locale.decimalSeparator, '.')),
      mGroupSeparator(EditLocale::firstOr(locale.thousandSeparator, ',')) {}

// Skips blanks, takes one sign and stops at the first character that is no digit: " -12ab" gives
// -12, and a text without a number gives 0.
long CNumberBehaviour::LeadingInteger(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long value = 0;
  for (; i < text.size() && isDigitChar(text[i]); ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kMaxLeadingInteger);
  }
  return negative ? -value : value;
}

void CNumberBehaviour::SetWholeDigits(int n) {
  const int digits = std::abs(n);
  const bool sign = n >= 0;
  if (digits == mWholeDigits && sign == mSignAllowed) return;
  mWholeDigits = digits;
  mSignAllowed = sign;
  mOwner.Revalidate();
}

void CNumberBehaviour::SetDecimalPlaces(int n) {
  changeSetting(mDecimalPlaces, n);
}

void CNumberBehaviour::SetSignAllowed(bool allowed) {
  changeSetting(mSignAllowed, allowed);
}

void CNumberBehaviour::SetGroupSize(int n) {
  changeSetting(mGroupSize, n);
}

void CNumberBehaviour::SetPrefix(const std::string& prefix) {
  changeSetting(mPrefix, prefix);
}

// Reads the mask from right to left, as the decimals end it and the prefix starts it. "$#,###.##"
// gives two places, the point, group size 3, four whole digits and the prefix "$".
void CNumberBehaviour::SetMask(const std::string& mask) {
  mWholeDigits = mDecimalPlaces = mGroupSize = 0;
  mSignAllowed = true;
  mPrefix.clear();
  const int len = static_cast<int>(mask.size());
  int point = -1;
  int places = 0;
  int whole = 0;
  for (int i = len - 1; i >= 0; --i) {
    const char c = mask[i];
    if (c == '#') {
      ++(point < 0 ? places : whole);
    } else if ((c == '.' || c == mDecimalPoint) && point < 0) {
      point = i;
      mDecimalPoint = c;
    } else if (c == ',' || c == mGroupSeparator) {
      // The rightmost separator fixes the group size as its distance to the point or the mask's
      // end; in "#,###.##" that is 5 - 1 - 1 = 3.
      if (mGroupSize == 0) mGroupSize = (point >= 0 ? point : len) - i - 1;
      mGroupSeparator = c;
    } else {
      // The first character with no meaning in a number ends the scan, and everything up to and
      // including it is the prefix.
      mPrefix = mask.substr(0, i + 1);
      break;
    }
  }
  // Without a point the "#" signs were all counted as places, so they are in fact the whole
  // digits.
  if (point < 0) {
    mWholeDigits = places;
    mDecimalPlaces = 0;
  } else {
    mWholeDigits = whole;
    mDecimalPlaces = places;
  }
  mOwner.Revalidate();
}

// Formats a number made of zeros and turns the zeros into "#": four whole digits, two places and
// groups of three go from "0000.00" over "0,000.00" to "#,###.##".
std::string CNumberBehaviour::GetMask() const {
  std::string zeros(mWholeDigits, '0');
  if (mDecimalPlaces > 0) zeros += mDecimalPoint + std::string(mDecimalPlaces, '0');
  std::string mask = FormatNumberText(zeros);
  std::replace(mask.begin(), mask.end(), '0', '#');
  return mask;
}

// from_chars knows "-" and "." whatever the locale, hence the standard text. The value stays 0
// when there is no number to read.
double CNumberBehaviour::GetNumber() const {
  const std::string text = GetNumericText(mOwner.GetText(), true);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string CNumberBehaviour::GetNumericText(const std::string& text, bool standard) const {
  std::string numeric;
  for (char c : text) {
    if (isDigitChar(c)) {
      numeric += c;
    } else if (c == mNegativeSign) {
      numeric += standard ? '-' : c;
    } else if (c == mDecimalPoint) {
      numeric += standard ? '.' : c;
    }
  }
  return numeric;
}

int CNumberBehaviour::countSeparators(const std::string& text) const {
  return static_cast<int>(std::count(text.begin(), text.end(), mGroupSeparator));
}

std::string CNumberBehaviour::FormatNumberText(const std::string& text) const {
  const std::string numeric = GetNumericText(text, false);
  const auto point = numeric.find(mDecimalPoint);
  std::string integer = numeric.substr(0, point);
  if (mGroupSize > 0) {
    // A leading sign is no digit to group: "-123" must not become "-,123".
    const int first = !integer.empty() && integer.front() == mNegativeSign ? 1 : 0;
    for (int k = static_cast<int>(integer.size()) - mGroupSize - 1; k >= first;
         k -= mGroupSize) {
      // Working from the right keeps the smaller indexes valid after an insertion: "1234567"
      // becomes "1234,567" at k = 3, then "1,234,567" at k = 0.
      integer.insert(integer.begin() + k + 1, mGroupSeparator);
    }
  }
  // No digits and no point give an empty text, without even the prefix; a lone point keeps the
  // prefix.
  if (integer.empty() && point == std::string::npos) return integer;
  std::string result = mPrefix + integer;
  if (point != std::string::npos) result += numeric.substr(point);
  return result;
}

std::string CNumberBehaviour::MakeValidText() {
  const std::string& text = mOwner.GetText();
  const std::size_t p = mPrefix.size();
  std::string taken;
  int point = -1;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char x = text[i];
    const int j = static_cast<int>(taken.size());
    // A sign counts only directly behind the prefix, at index p of the window text.
    if (i == p && x == mNegativeSign && mSignAllowed) {
      taken += x;
      negative = true;
    } else if (isDigitChar(x)) {
      // A full integer part drops further digits; full decimals end the number.
      if (point < 0 && j >= mWholeDigits + (negative ? 1 : 0)) continue;
      // With two places "1.234" stops at the "4": j is 4, beyond point + 2 = 3.
      if (point >= 0 && j > point + mDecimalPlaces) break;
      taken += x;
    } else if (x == mDecimalPoint && point < 0) {
      // A field without decimals is cut at the point, so "12.7" becomes "12" and not "127".
      if (mDecimalPlaces == 0) break;
      point = j;
      taken += x;
    }
  }
  return FormatNumberText(taken);
}

void CNumberBehaviour::ReformatKeepCaret(int previousSeparators) {
  // The selection is taken before the text is replaced and set again when the keeper leaves scope,
  // including any MoveBy.
  CSelectionKeeper keeper(mOwner);
  const std::string valid = MakeValidText();
  const int p = prefixLength();
  // While the number is emptied, the part of the prefix before the caret stays.
  if (valid.empty() && p >= keeper.start()) {
    mOwner.setTextUnchecked(mPrefix.substr(0, keeper.start()));
  } else {
    mOwner.setTextUnchecked(valid);
  }
  const int separators = countSeparators(valid);
  if (separators != previousSeparators && keeper.start() > p) {
    // Typing 4 behind "123" puts the caret at 4; "1,234" has one separator more, so it moves to 5.
    keeper.MoveBy(separators - previousSeparators);
  }
}

void CNumberBehaviour::HandleKeyDown(EditKey key) {
  if (key != EditKey::Delete) {
    mOwner.defaultKeyDown(key);
    return;
  }
  const int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const int n = mOwner.length();
  const int p = prefixLength();
  // With a number present, Delete inside the prefix does nothing unless the selection runs to the
  // end of the text.
  if (s < p && n > p) {
    if (e == n) mOwner.defaultKeyDown(key);
    return;
  }
  const int separators = countSeparators(mOwner.GetText());
  mOwner.defaultKeyDown(key);
  ReformatKeepCaret(separators);
  if (e == n) mOwner.setSel(s, s);
}

// Needs s < prefixLength(), since mPrefix[s] is read unchecked. Nothing is reformatted here.
void CNumberBehaviour::handleCharInPrefix(char ch, int s, int n) {
  if (ch == mPrefix[s] && mOwner.AcceptsChar(ch)) {
    if (s < n) {
      mOwner.setSel(s, s + 1);
      mOwner.replaceSel(std::string_view(&ch, 1));
    } else {
      DefaultChar(ch);
    }
  } else if ((isDigitChar(ch) || ch == mNegativeSign || ch == mDecimalPoint) &&
             mOwner.AcceptsChar(ch)) {
    // The character follows the completed prefix.
    mOwner.setSel(s, prefixLength());
    mOwner.replaceSel(std::string_view(mPrefix).substr(s));
    DefaultChar(ch);
  }
}

void CNumberBehaviour::HandleChar(char ch) {
  const int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const std::string text = mOwner.GetText();
  const int n = static_cast<int>(text.size());
  const std::string numeric = GetNumericText(text, false);
  const auto toIndex = [](std::size_t i) {
    return i == std::string::npos ? -1 : static_cast<int>(i);
  };
  // tD is the point's index in the window text, to compare with the caret; nD is its index among
  // the bare digits, to count them. Both are -1 without a point.
  const int tD = toIndex(text.find(mDecimalPoint));
  const int nD = toIndex(numeric.find(mDecimalPoint));
  const int p = prefixLength();
  const int separators = countSeparators(text);
  const bool startsNegative = !numeric.empty() && numeric.front() == mNegativeSign;
  bool reformat = false;

  // Backspace is let through because it acts on the text before the caret; it takes the
  // reformatting path below.
  if (s < p && ch != kBackspace) {
    handleCharInPrefix(ch, s, n);
    return;
  }
  if (ch == mNegativeSign && mSignAllowed) {
    if (s == p) {
      if (startsNegative) {
        // The caret steps over the sign that is already there.
        if (mOwner.AcceptsChar(ch)) {
          mOwner.setSel(s, s + 1);
          mOwner.replaceSel(std::string_view(&ch, 1));
        }
        return;
      }
    } else {
      if (!mOwner.AcceptsChar(ch)) return;
      // Away from the number's start the sign key toggles: with prefix "$" and the caret at 3,
      // "$12" becomes "$-12" with the caret at 4, and the next press undoes it.
      if (startsNegative) {
        mOwner.setSel(p, p + 1);
        mOwner.replaceSel({});
        mOwner.setSel(s - 1, e - 1);
      } else {
        mOwner.setSel(p, p);
        mOwner.replaceSel(std::string_view(&ch, 1));
        mOwner.setSel(s + 1, e + 1);
      }
      return;
    }
  } else if (ch == mDecimalPoint && mDecimalPlaces > 0) {
    // A second point is never inserted; the caret jumps behind the existing one.
    if (tD >= 0) {
      if (mOwner.AcceptsChar(ch)) mOwner.setSel(tD + 1, tD + 1);
      return;
    }
  } else if (isDigitChar(ch)) {
    if (tD >= 0 && tD < s) {
      const int decimals = static_cast<int>(numeric.size()) - nD - 1;
      if (decimals >= mDecimalPlaces) {
        // Full decimals are typed over; beyond the last one nothing goes in.
        if (s <= tD + mDecimalPlaces && mOwner.AcceptsChar(ch)) {
          mOwner.setSel(s, s + 1);
          mOwner.replaceSel(std::string_view(&ch, 1));
        }
        return;
      }
    } else {
      const int neg = startsNegative ? 1 : 0;
      // The caret stands behind a full integer part: for "1,234" with four whole digits that is 4
      // + 0 + 1 + 0 = 5. There is no digit to type over, so the key is dropped.
      if (s == mWholeDigits + neg + separators + p) return;
      const int integerLength = nD >= 0 ? nD : static_cast<int>(numeric.size());
      if (integerLength >= mWholeDigits + neg) {
        if (mOwner.AcceptsChar(ch)) {
          // A full integer part cannot grow, so the digit at the caret is deleted before the new
          // one goes in at s.
          mOwner.keyDown(EditKey::Delete);
          mOwner.setSel(s, s);
          mOwner.replaceSel(std::string_view(&ch, 1));
        }
        return;
      }
      reformat = true;
    }
  } else if (isPrintableChar(ch)) {
    return;
  } else {
    reformat = true;
  }

  if (!mOwner.AcceptsChar(ch)) return;
  DefaultChar(ch);
  // A digit added to the decimals leaves the grouping alone. A point that appeared or moved among
  // the digits does not, so it forces a reformat.
  if (reformat ||
      toIndex(GetNumericText(mOwner.GetText(), false).find(mDecimalPoint)) != nD) {
    ReformatKeepCaret(separators);
  }
}

}  // namespace qm
