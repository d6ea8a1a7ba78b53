#ifndef QM_CORE_MODEL_LINKDIGITS_H
#define QM_CORE_MODEL_LINKDIGITS_H

// A relay reports the vertical links of a ladder program as one hex digit per
// column and group of four rows. These turn such a digit back into the link
// area and the connector bytes of the grid.

#include <cstdint>
#include <span>

namespace qm {

/// Link-area mark of a cell joined to the cell above.
inline constexpr std::uint8_t kLinkUp = 3;
/// Connector byte of a cell where a vertical link starts and goes down.
inline constexpr std::uint8_t kConnectorDown = 3;
/// Connector byte of a cell joined both above and below.
inline constexpr std::uint8_t kConnectorThrough = 5;
/// Connector byte of a cell where a link from above ends.
inline constexpr std::uint8_t kConnectorEnd = 13;

/**
 * Applies one link digit ('0'..'9', 'A'..'F'; bits 8, 4, 2, 1 for rows 0..3 of
 * the group, set = joined to the row above) at an anchor: the grid offset of the
 * third byte of a cell in the group's first row. Writes the four link-area bytes
 * and the connectors of the runs, and the connector of the row above the group
 * when the first row is joined upwards.
 *
 * Returns false, and changes nothing, for any other character, a row width
 * below 4, or an anchor whose four rows (and connectors) do not lie inside both
 * buffers.
 */
bool ApplyLinkDigit(char digit, int anchor, std::span<std::uint8_t> grid,
                    std::span<std::uint8_t> link, int rowWidth) noexcept;

}  // namespace qm

#endif
