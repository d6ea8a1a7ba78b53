/*
 * Filters typed characters against a refused set and a maximum length, and brings a whole text to
 * the same limits on request.
 */
#include "CCharSetBehaviour.h"

#include <algorithm>
#include <utility>

namespace qm {

CCharSetBehaviour::CCharSetBehaviour(MaskedEditModel& owner, int maxLength,
                                     std::string charSet)
    : CEditBehaviour(owner), mMaxLength(maxLength), mCharSet(std::move(charSet)) {}

void CCharSetBehaviour::SetMaxLength(int maxLength) {
  changeSetting(mMaxLength, maxLength);
}

bool CCharSetBehaviour::isRefused(char ch) const noexcept {
  return mCharSet.find(ch) != std::string::npos;
}

std::string CCharSetBehaviour::MakeValidText() {
  std::string text = mOwner.GetText();
  // The cut comes before the filter: with a maximum of 3 and "x" refused, "axbc" becomes "axb" and
  // then "ab".
  if (mMaxLength > 0 && static_cast<int>(text.size()) > mMaxLength) text.resize(mMaxLength);
  std::erase_if(text, [this](char c) { return isRefused(c); });
  return text;
}

void CCharSetBehaviour::HandleChar(char ch) {
  if (!mCharSet.empty() && isRefused(ch)) {
    mOwner.beep();
    return;
  }
  // In a full field a printable character replaces the one after the caret; at the very end it is
  // dropped.
  if (mMaxLength > 0 && mOwner.length() == mMaxLength && isPrintableChar(ch)) {
    const int s = mOwner.selStart();
    if (s < mMaxLength && mOwner.AcceptsChar(ch)) {
      mOwner.setSel(s, s + 1);
      mOwner.replaceSel(std::string_view(&ch, 1));
    }
    return;
  }
  if (mOwner.AcceptsChar(ch)) DefaultChar(ch);
}

}  // namespace qm
