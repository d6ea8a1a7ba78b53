#include "NumberListTyping.h"

#include <algorithm>

namespace qm {

int NumberListTyping::HexKeyValue(int key) noexcept {
  if (key >= VirtualKey::Digit0 && key <= VirtualKey::Digit0 + 9) return key - VirtualKey::Digit0;
  if (key >= VirtualKey::Numpad0 && key <= VirtualKey::Numpad0 + 9) return key - VirtualKey::Numpad0;
  if (key >= VirtualKey::LetterA && key <= VirtualKey::LetterA + 5) return key - VirtualKey::LetterA + 10;
  return -1;
}

NumberListTyping::Outcome NumberListTyping::OnKey(int key, bool listDropped, int bound,
                                                  int entries) noexcept {
  const int digit = HexKeyValue(key);
  if (digit < 0 || entries <= 0) return {};
  // Number n is entry n - 1; 0 stands for the first entry, and a number past
  // the end of the list for its last entry.
  const auto entryOf = [entries](int number) { return std::clamp(number - 1, 0, entries - 1); };
  if (!listDropped) {
    m_nLastKey = key;
    // A main-keyboard 0 stays with the list itself; only remembered.
    if (key == VirtualKey::Digit0) return {};
    return {true, entryOf(digit), true, false};
  }
  const int first = HexKeyValue(m_nLastKey);
  // A list dropped down with the mouse has no first digit: the key counts alone.
  const int value = first < 0 ? digit : 16 * first + digit;
  const int number = value > bound ? digit : value;
  return {true, entryOf(number), false, true};
}

}  // namespace qm
