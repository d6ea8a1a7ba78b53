#ifndef QM_CORE_HMI_LADDERVALUEGLYPHS_H
#define QM_CORE_HMI_LADDERVALUEGLYPHS_H

#include <span>
#include <string_view>

namespace qm {

class CLADProgram;

/// Words and units of ladder HMI/Text pages, as letter glyphs.
namespace LadderHmiText {
inline constexpr std::string_view kSeconds = "Sec";
inline constexpr std::string_view kMinutes = "Min";
inline constexpr std::string_view kOn = "ON";
inline constexpr std::string_view kOff = "OFF";
inline constexpr std::string_view kVolt = "V";
inline constexpr std::string_view kMilliAmpere = "mA";
}  // namespace LadderHmiText

/// Glyphs of a ladder HMI/Text value row: room for a clock's twelve.
inline constexpr int kLadderValueGlyphs = 12;

/**
 * The parameter value of ladder element letter n (T timer, C counter, G analog
 * comparator, R clock, D data register, O analog output) as LCD glyphs from
 * out[0]: a constant's digits or the name of the element it refers to, padded
 * with blanks to the letter's width (T, G 4; C 6, its first three-value preset
 * 4; D 6; O 4 and its unit; R 8 or 12 by clock mode). item picks a counter's
 * three-value preset or a comparator's value. Nothing past the width is
 * written: a text that BCD nibbles above 9 lengthen is cut there.
 *
 * False, out untouched, for another letter, a number outside its table, or a
 * case that has no value (a clock mode outside 1..4, a further item).
 */
bool FormatBlockValueGlyphs(const CLADProgram& program, char letter, int number, int item,
                            std::span<int, kLadderValueGlyphs> out);

/// The parameter value as the HMI/Text pages show it: FormatBlockValueGlyphs,
/// except that an analog output's item 2 shows no unit (two blanks).
bool FormatParameterText(const CLADProgram& program, char letter, int number, int item,
                         std::span<int, kLadderValueGlyphs> out);

/// The output mode (1..4) of analog output n: data register 207 + n's current
/// value plus 1, above 4 counting as 1. Modes 2 and 4 are current outputs.
int LadderAqOutputMode(const CLADProgram& program, int number) noexcept;

}  // namespace qm

#endif
