#ifndef QM_CORE_LADDER_LADDERKEYTABLE_H
#define QM_CORE_LADDER_LADDERKEYTABLE_H

namespace qm {

/// What the column under the cursor holds.
enum class LadderColumnKind { Contact, Link, Coil };

/**
 * The tool a letter key arms at the cursor (A..Z without B, without Ctrl);
 * 0 when the letter means nothing there (a comment row, a link column for an
 * element letter), and the key edits nothing.
 */
int ToolOfLetter(char letter, LadderColumnKind column, bool commentRow, bool shiftDown) noexcept;

}  // namespace qm

#endif
