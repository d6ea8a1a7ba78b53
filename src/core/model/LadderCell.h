#ifndef QM_CORE_MODEL_LADDERCELL_H
#define QM_CORE_MODEL_LADDERCELL_H

// The 4-byte cells of a ladder grid row. A contact cell is the element letter
// (lower case for a normally closed contact), the number as two upper-case hex
// digits and the connector towards the next cell; a coil cell is the output
// prefix (or the first of two letters), the letter and the number.

#include <array>
#include <cstdint>
#include <string_view>

namespace qm {

using LadderCell = std::array<std::uint8_t, 4>;

/// Connector byte of a contact joined to the next cell.
inline constexpr std::uint8_t kConnectorNext = '-';

/// A contact cell; the number is kept to two hex digits (0..255).
LadderCell ContactCell(char letter, int number, bool normallyClosed, std::uint8_t connector = 0) noexcept;

/// A coil cell of a single-letter element with its output prefix
/// (CoilPrefix::Normal, Set, Reset or Pulse).
LadderCell CoilCell(std::uint8_t prefix, char letter, int number) noexcept;

/// A coil cell of a two-letter element (AS, AR, MD, MX, MU, MV, PI, DR, LG, CV);
/// letters beyond the second are ignored, missing ones are blanks.
LadderCell TwoLetterCoilCell(std::string_view letters, int number) noexcept;

}  // namespace qm

#endif
