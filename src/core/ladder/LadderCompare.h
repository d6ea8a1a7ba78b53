#ifndef QM_CORE_LADDER_LADDERCOMPARE_H
#define QM_CORE_LADDER_LADDERCOMPARE_H

#include "LadderTransferJobs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

/// What a compare difference is about.
namespace CompareKind {
inline constexpr int kContact = 1;    ///< a contact cell ("Coil" in the list)
inline constexpr int kCoil = 2;       ///< the coil cell ("Function block")
inline constexpr int kParameter = 3;  ///< the record of the row's coil block
inline constexpr int kLink = 4;       ///< the vertical links of a cell ("OR line")
}  // namespace CompareKind

/// One difference between the PC's program and the relay's.
struct CompareDifference {
  int line = 0;    ///< program line; the displayed line once converted
  int column = 0;  ///< grid column, the coil column last
  int kind = 0;    ///< CompareKind

  bool operator==(const CompareDifference&) const = default;
};

/// The end of the compare's reading: the relay's image only when every
/// exchange succeeded.
struct CompareReadOutcome {
  TransferResult result;
  std::unique_ptr<LadderImage> scratch;
};

/**
 * Reads the relay's program image for a compare into a copy of the default
 * image: the grid, then every record of every compared group (whether the
 * program uses it or not), the analog outputs and held registers (read, never
 * compared). Stops at the first failed exchange; a block reply of unexpected
 * length counts as read. Runs on any thread.
 */
CompareReadOutcome ReadImageForCompare(const LadderImage& defaults, const ImageContext& context,
                                       const TransferParts& parts);

/**
 * The PC's image as a relay would hold it after a write: the grid and every
 * record passed through its write frame and back through the read decoding,
 * so fields the relay does not keep as they are cannot show up as differences.
 * A record whose frame does not come back at its read length stays as it is.
 */
LadderImage RelayFormOf(const LadderImage& pc, const ImageContext& context);

/**
 * Compares the relay's image with the PC's, line by line and cell by cell:
 * contact cells (3-contact: letter and number only), the coil cell, the
 * record of the coil's block when the coil is equal, and the vertical links.
 * Differences carry program lines, in the order found.
 */
std::vector<CompareDifference> CompareImages(const LadderImage& pc, const LadderImage& relay, int lines);

/**
 * Turns program lines into displayed lines (comment rows counted in): program
 * line r is the (r + 1)-th row of kind 0 among the displayed rows. A line
 * beyond the displayed rows keeps its number.
 */
void ToDisplayedLines(std::vector<CompareDifference>& differences, std::span<const std::uint8_t> rowKinds,
                      int displayedRows);

}  // namespace qm

#endif
