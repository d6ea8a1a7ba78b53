/*
 * Turns operand letters into list positions and number limits, and numbers into hex text. A
 * position holds only for the generation it was asked for, so the list shown and the lookup must
 * use the same flag.
 */
#include "OperandLetters.h"

#include <core/model/ElementTypes.h>

#include <algorithm>

namespace qm {

std::string_view OperandLetterList(bool currentGeneration) noexcept {
  return currentGeneration ? g_strContactLettersExt : g_strContactLetters;
}

int OperandLetterIndex(char letter, bool currentGeneration) noexcept {
  // The search is case-sensitive, unlike InputNumberHighest, which takes either case.
  const std::size_t at = OperandLetterList(currentGeneration).find(letter);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int InputNumberHighest(char letter, bool standardCapacity) noexcept {
  switch (letter) {
    case 'C': case 'c': case 'F': case 'f': case 'G': case 'g': case 'R': case 'r': case 'T': case 't':
      return 0x1F;
    case 'I': case 'i': case 'X': case 'x': case 'Y': case 'y': return 0x0C;
    case 'J': case 'j': case 'K': case 'k': return 0x3F;
    case 'M': case 'm': case 'N': case 'n': return standardCapacity ? 0x3F : 0x7F;
    case 'Q': case 'q': return 0x08;
    case 'Z': case 'z': return 0x04;
    default: return 0;
  }
}

char FirstCharOrBlank(std::string_view text) noexcept { return text.empty() ? ' ' : text.front(); }

std::string HexNumberText(int number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The clamp keeps both digit indexes inside kHex: 300 becomes "FF" and -1 becomes "00".
  const int n = std::clamp(number, 0, 255);
  return {kHex[n >> 4], kHex[n & 0x0F]};
}

}  // namespace qm
