/*
 * Holds text to a mask in which '#' marks a digit place and other characters stand for themselves.
 * HandleChar looks at the mask character under the caret and picks the matching helper, while
 * MakeValidText rebuilds a whole text from left to right. An empty mask imposes no layout.
 */
#include "CMaskBehaviour.h"

#include <algorithm>
#include <utility>

namespace qm {

CMaskBehaviour::CMaskBehaviour(MaskedEditModel& owner, std::string mask)
    : CEditBehaviour(owner), mMask(std::move(mask)) {}

void CMaskBehaviour::SetMask(const std::string& mask) {
  changeSetting(mMask, mask);
}

std::string CMaskBehaviour::GetDigitText() const {
  std::string digits;
  for (char c : mOwner.GetText()) {
    if (isDigitChar(c)) digits += c;
  }
  return digits;
}

std::string CMaskBehaviour::MakeValidText() {
  const std::string& text = mOwner.GetText();
  if (mMask.empty()) return text;
  const std::size_t l = mMask.size();
  std::string result;
  std::size_t j = 0;
  // The text index i and the mask index j advance together, but j also runs ahead over missing
  // literals: with "##.##", "1234" becomes "12.34".
  for (std::size_t i = 0; i < text.size(); ++i, ++j) {
    if (j >= l) break;
    const char x = text[i];
    if (isDigitChar(x)) {
      // Missing literals go in before the digit; a digit with no place left is dropped.
      while (j < l) {
        if (mMask[j] == '#') {
          result += x;
          break;
        }
        result += mMask[j];
        ++j;
      }
    } else if (x == mMask[j]) {
      result += x;
    } else {
      // The first character that fits neither a digit place nor its literal ends the result:
      // "12x34" gives "12".
      break;
    }
  }
  return result;
}

bool CMaskBehaviour::handleControlChar(char ch) {
  if (isPrintableChar(ch)) return false;
  if (ch == kBackspace && mOwner.selStart() != mOwner.length()) {
    mOwner.keyDown(EditKey::Delete);
  } else if (mOwner.AcceptsChar(ch)) {
    DefaultChar(ch);
  }
  // True means the character is used up, so HandleChar goes on to the mask with printable
  // characters only.
  return true;
}

bool CMaskBehaviour::fitsMask(std::string_view text) const noexcept {
  // A text shorter than the mask may still fit; just the places it fills are compared.
  if (text.size() > mMask.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (mMask[i] == '#' ? !placeTakes(text[i]) : text[i] != mMask[i]) return false;
  }
  return true;
}

void CMaskBehaviour::selectForDigit(char ch, int s, int e, int n) {
  int end = s + 1;
  // A selection is replaced, a text shorter than the mask takes an insertion, and a full one is
  // overwritten. With "####", 9 typed before "12" gives "912".
  if (s < e) {
    end = e;
  } else if (n < maskLength()) {
    end = s;
  }
  const std::string& text = mOwner.GetText();
  const int length = static_cast<int>(text.size());
  if (end != s + 1 && s < length) {
    // "12.3" with 9 typed before the 1 is 92.3, not 912.3.
    std::string typed = text;
    typed.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(std::min(end, length) - s), 1, ch);
    if (!fitsMask(typed)) end = s + 1;
  }
  mOwner.setSel(s, end);
}

bool CMaskBehaviour::overwriteDigit(char ch, int s, int e, int n) {
  if (s == n) {
    DefaultChar(ch);
    // False tells typeAtDigitPlace that the digit was appended, so no '.' is sent after it.
    return false;
  }
  mOwner.keyDown(EditKey::Delete);
  selectForDigit(ch, s, e, n);
  mOwner.replaceSel(std::string_view(&ch, 1));
  return true;
}

void CMaskBehaviour::typeLiteralAtPlace(char ch, int s, int n) {
  if (s < n) {
    // A literal typed where it already stands steps over it, never doubles it.
    if (literalsOverwrite() || n >= maskLength() || mOwner.GetText()[static_cast<std::size_t>(s)] == ch) {
      mOwner.setSel(s, s + 1);
    } else {
      // While the text is shorter than the mask, the literal is inserted and the rest moves right.
      mOwner.setSel(s, s);
    }
    mOwner.replaceSel(std::string_view(&ch, 1));
  } else {
    DefaultChar(ch);
  }
}

void CMaskBehaviour::typeDigitAtLiteral(char ch, int s) {
  const std::string rest = mMask.substr(s);
  const auto k = rest.find('#');
  // With no digit place left to the right, the digit is dropped before any literal is written.
  if (k == std::string::npos || !mOwner.AcceptsChar(ch)) return;
  mOwner.setSel(s, s + static_cast<int>(k));
  mOwner.replaceSel(std::string_view(rest).substr(0, k));
  // The literals up to the next digit place are written first, then the digit is sent again: with
  // "##.##", "12" and 3 give "12.3".
  mOwner.synthesizeKey(ch);
}

void CMaskBehaviour::HandleChar(char ch) {
  const int l = maskLength();
  if (l == 0) {
    if (mOwner.AcceptsChar(ch)) DefaultChar(ch);
    return;
  }
  const int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const int n = mOwner.length();
  // Beyond the mask's end only Backspace goes on, and handleControlChar uses it up, so mMask[s]
  // below is read inside the mask.
  if (s >= l && ch != kBackspace) return;
  if (handleControlChar(ch)) return;
  const char m = mMask[s];
  if (m == '#') {
    typeAtDigitPlace(ch, s, e, n);
  } else if (ch == m) {
    if (mOwner.AcceptsChar(ch)) typeLiteralAtPlace(ch, s, n);
  } else if (isDigitChar(ch)) {
    typeDigitAtLiteral(ch, s);
  }
}

void CMaskBehaviour::typeAtDigitPlace(char ch, int s, int e, int n) {
  if (!isDigitChar(ch) || !mOwner.AcceptsChar(ch)) return;
  // When a "." literal follows, it is typed over and the caret steps past it.
  if (overwriteDigit(ch, s, e, n)) mOwner.sendChar('.');
}

void CMaskBehaviour::HandleKeyDown(EditKey key) {
  if (key == EditKey::Delete) {
    // Deleting further in would shift later characters off their mask places.
    DeleteAtEndOnly();
  } else {
    mOwner.defaultKeyDown(key);
  }
}

}  // namespace qm
