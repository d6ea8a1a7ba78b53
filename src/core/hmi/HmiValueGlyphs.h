#ifndef QM_CORE_HMI_HMIVALUEGLYPHS_H
#define QM_CORE_HMI_HMIVALUEGLYPHS_H

#include <span>
#include <string_view>

namespace qm {

class CFBDProgram;
class HmiValueSource;

// The value formatters of HMI/Text pages and of the FBD front panel: block
// values as LCD digit glyphs, hidden ('#') while neither the simulator nor the
// monitor runs.

/// Glyph of the placeholder of a hidden value.
inline constexpr int kHiddenGlyph = 282;

/**
 * The value's digit glyphs by block type: a timer (20) in the unit of its
 * time base sub, a counter (21) as six digits (four hundredths of seconds for
 * sub 8 as a set value), a comparator (23) in hundredths as four digits, AT
 * (37) and DR (39) as a sign and five digits, AQ (38) as four digits of its
 * hundredths. Every other type gives zeros. A current value (current 1) while
 * neither the simulator nor the monitor runs gives six placeholders. Outputs a
 * form does not use keep what they held.
 */
void FormatBlockValueGlyphs(const CFBDProgram& program, int type, int sub, int current, std::span<int, 6> out,
                            double value);

/**
 * Name "A": the scaled value of analog input channel (gain x volts + offset)
 * as four glyphs in the widest form that holds it rounded (d.dd, dd.d, 0ddd,
 * dddd; -d.d, -0dd, -000); false, output untouched, for a channel outside 1..8.
 * Any other name: out[0] = 1 when the last block of that name has its output
 * on, else 0; false, output untouched, when no block has the name.
 */
bool FormatAnalogGlyphs(const CFBDProgram& program, const HmiValueSource& values, std::string_view name,
                        int channel, std::span<int, 4> out);
/// The same over the values the program's blocks hold.
bool FormatAnalogGlyphs(const CFBDProgram& program, std::string_view name, int channel, std::span<int, 4> out);

/// 0..9 give '0'..'9', 10 and more 'A' upward (value + 55), a negative value 0.
char DigitToHexChar(int value) noexcept;

/// The character's code + 247: '0'..'9' give 295..304, 'A'..'F' 312..317.
constexpr int HexCharToGlyph(char c) noexcept { return static_cast<unsigned char>(c) + 247; }

}  // namespace qm

#endif
