#include "DecimalMaskBehaviour.h"

namespace qm {

void DecimalMaskBehaviour::typeAtDigitPlace(char ch, int s, int e, int n) {
  const auto pointPos = GetMask().find('.');
  const int p = pointPos == std::string::npos ? -1 : static_cast<int>(pointPos);
  if (isDigitChar(ch) && mOwner.AcceptsChar(ch)) {
    // Unlike the plain digit mask, the caret does not step over a "." after it.
    overwriteDigit(ch, s, e, n);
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
