#ifndef QM_CORE_PANEL_LADDER_PARAMETERWRITE_H
#define QM_CORE_PANEL_LADDER_PARAMETERWRITE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qm {

/// One block's "PW" request: its letters and data, and its command index.
struct ParameterWriteRequest {
  std::string text;
  int index = 0;
};

/**
 * The "PW" request that writes the parameters of timer (T), counter (C),
 * analog comparator (G) or clock (R) block number (1..31) from its 10-byte
 * record into a linked relay: "PW", the letter, '0', the number as one
 * character ('1'..'9', 'A'..'V'), then the data of the block's layout. Data
 * fields start as '0's; a constant is written in decimal right-aligned, a
 * reference to A, T, C or V 1..15 as its letter, '0', its hex digit and
 * blanks.
 *
 * None when the record holds a value the frame cannot carry (a reference to
 * T or C 16..31 or of a two-letter kind, a comparator operand that is a
 * constant, a clock mode outside 1..4), for another letter or a number
 * outside 1..31.
 */
std::optional<ParameterWriteRequest> BuildParameterWrite(char letter, int number, std::span<const std::uint8_t> record);

}  // namespace qm

#endif
