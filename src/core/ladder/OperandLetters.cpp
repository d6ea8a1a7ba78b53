/*
 * Maps operand letters to one-based list positions for either generation and formats small numbers
 * as two hex digits.
 */
#include "OperandLetters.h"

#include <core/model/ElementTypes.h>

#include <algorithm>

namespace qm {

std::string_view OperandLetterList(bool currentGeneration) noexcept {
  return currentGeneration ? g_strContactLettersExt : g_strContactLetters;
}

// Entry 0 means the letter is not in the list, so found positions shift up by one.
int OperandLetterIndex(char letter, bool currentGeneration) noexcept {
  const std::size_t at = OperandLetterList(currentGeneration).find(letter);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char FirstCharOrBlank(std::string_view text) noexcept { return text.empty() ? ' ' : text.front(); }

std::string HexNumberText(int number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Clamping keeps both table indexes within 0..15; 300 gives "FF".
  const int n = std::clamp(number, 0, 255);
  return {kHex[n >> 4], kHex[n & 0x0F]};
}

}  // namespace qm
