#ifndef QM_CORE_UI_OPERANDLETTERS_H
#define QM_CORE_UI_OPERANDLETTERS_H

#include <string>
#include <string_view>

namespace qm {

/// The operand letters the pages' operand choice lists offer after "Low": the
/// current generation's (with J, K and F) or the previous one's.
std::string_view OperandLetterList(bool currentGeneration) noexcept;

/// Position of a letter in a choice list of "Low" followed by the
/// generation's letters; 0 ("Low") for any other character, 'L' included.
int OperandLetterIndex(char letter, bool currentGeneration) noexcept;

/// Highest number of an input operand by its letter (either case): C F G R T
/// 1F, I X Y 0C, J K 3F, M N 3F or 7F by capacity, Q 08, Z 04; 0 (no range
/// test) for Low and every other letter.
int InputNumberHighest(char letter, bool standardCapacity) noexcept;

/// The first character of a text, or a blank for an empty text.
char FirstCharOrBlank(std::string_view text) noexcept;

/// A number as two upper-case hexadecimal digits (0..255).
std::string HexNumberText(int number);

}  // namespace qm

#endif
