/*
 * Turns one hex digit into the vertical links of four ladder rows. The digit and the buffer bounds
 * are checked first, so a refused call writes nothing. Link marks follow, then the connectors for
 * each run of joined rows.
 */
#include "LinkDigits.h"

#include "Digits.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int kGroupRows = 4;

bool IsLinkDigit(char c) noexcept {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

/// Row k of the group (0..3) is joined to the row above it.
bool RowJoined(int bits, int k) noexcept { return (bits >> (kGroupRows - 1 - k)) & 1; }

}  // namespace

bool ApplyLinkDigit(char digit, int anchor, std::span<std::uint8_t> grid,
                    std::span<std::uint8_t> link, int rowWidth) noexcept {
  if (!IsLinkDigit(digit) || rowWidth < 4 || anchor < 0) return false;
  // The shorter buffer sets the bound, because the same offsets index both.
  const std::size_t size = std::min(grid.size(), link.size());
  // The connector of the last row lies one byte after its link mark.
  const std::size_t lastConnector =
      static_cast<std::size_t>(anchor) + static_cast<std::size_t>((kGroupRows - 1) * rowWidth) + 1;
  if (lastConnector >= size) return false;

  const int bits = HexDigitValue(digit);
  const auto at = [&](int k) { return static_cast<std::size_t>(anchor + k * rowWidth); };
  for (int k = 0; k < kGroupRows; ++k) link[at(k)] = RowJoined(bits, k) ? kLinkUp : 0;

  // For '6' (0110) rows 1 and 2 form one run: row 0 gets kConnectorDown, row 1 kConnectorThrough
  // and row 2 kConnectorEnd.
  for (int k = 0; k < kGroupRows;) {
    if (!RowJoined(bits, k)) {
      ++k;
      continue;
    }
    const int k1 = k;
    while (k + 1 < kGroupRows && RowJoined(bits, k + 1)) ++k;
    const int k2 = k;
    for (int r = k1; r < k2; ++r) grid[at(r) + 1] = kConnectorThrough;
    grid[at(k2) + 1] = kConnectorEnd;
    if (k1 > 0) {
      grid[at(k1 - 1) + 1] = kConnectorDown;
    } else if (anchor >= rowWidth) {
      std::uint8_t& above = grid[at(0) - static_cast<std::size_t>(rowWidth) + 1];
      // A link that ended in the row above now continues through it; otherwise it starts there.
      above = above == kConnectorEnd ? kConnectorThrough : kConnectorDown;
    }
    ++k;
  }
  return true;
}

}  // namespace qm
