#include "DecimalMaskBehaviour.h"

namespace qm {

void DecimalMaskBehaviour::HandleChar(char ch) {
  const int l = maskLength();
  if (l == 0) {
    if (mOwner.AcceptsChar(ch)) CMaskBehaviour::HandleChar(ch);
    return;
  }
  int s = mOwner.selStart();
  const int e = mOwner.selEnd();
  const int n = mOwner.length();
  if (s >= l && ch != kBackspace) return;
  if (handleControlChar(ch)) return;
  const std::string& mask = GetMask();
  if (mask[s] != '#') {
    if (ch == mask[s]) {
      if (mOwner.AcceptsChar(ch)) typeLiteralAtPlace(ch, s, n, false);
    } else if (isDigitChar(ch)) {
      typeDigitAtLiteral(ch, s);
    }
    return;
  }
  const auto pointPos = mask.find('.');
  const int p = pointPos == std::string::npos ? -1 : static_cast<int>(pointPos);
  if (isDigitChar(ch) && mOwner.AcceptsChar(ch)) {
    if (s == n) {
      CMaskBehaviour::HandleChar(ch);
      return;
    }
    mOwner.keyDown(EditKey::Delete);
    selectForDigit(s, e, n);
    mOwner.replaceSel(std::string_view(&ch, 1));
  } else if (ch == '.' && s < p) {
    const int k = p - s;
    std::string text = mOwner.GetText();
    for (int i = 0; i < k; ++i) {
      text.insert(0, 1, '0');
      mOwner.SetText(text);
      ++s;
    }
    mOwner.setSel(s, s + k - 1);
    mOwner.sendChar('.');
  }
}

}  // namespace qm
