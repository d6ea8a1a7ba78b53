#ifndef QM_CORE_LADDER_LADDERCOPYBUFFER_H
#define QM_CORE_LADDER_LADDERCOPYBUFFER_H

#include <core/model/LadderLayout.h>

#include <cstdint>
#include <vector>

namespace qm {

class CLADProgram;
class LadderRowEdits;

/// How a paste ended.
enum class PasteStatus {
  Pasted,
  Empty,       ///< nothing was copied yet
  OutOfRange,  ///< too few free lines at the end, or too many comment rows
  OtherLayout, ///< the rows were copied in the other contact layout and cannot be converted
};

/**
 * @brief The ladder view's own copy buffer of whole display rows: the row
 *        kinds and comment texts, and the grid and link bytes of the program
 *        lines among them, packed at the line width they were copied at.
 *
 * The buffer remembers that width. A paste into a program of the other
 * contact layout converts the lines: a 3-contact line gains two cells before
 * its coil (horizontal lines when the coil holds an element, so the rung still
 * reaches it); a 5-contact line loses its cells 3 and 4 only when they hold no
 * element and no vertical link and, before a coil, are horizontal lines.
 * Any other line refuses the whole paste. The buffer is never cleared; a
 * paste only reads it.
 */
class LadderCopyBuffer final {
public:
  // Getters
  bool IsFull() const noexcept { return m_bCopyBufferFull != 0; }
  int Rows() const noexcept { return m_nCopyRows; }
  int Lines() const noexcept { return m_nCopyLines; }
  int BytesPerLine() const noexcept { return m_nBytesPerLine; }

  // General methods
  /// Copies the display rows lo..hi (bounded by the rows in use).
  void Fill(const CLADProgram& program, int lo, int hi);
  /// Puts the held rows in at a display row, the rows from there moving down.
  PasteStatus Paste(LadderRowEdits& edits, int row) const;

  // Data
  std::vector<std::uint8_t> m_CopyGrid;
  std::vector<std::uint8_t> m_CopyLinks;
  std::vector<std::uint8_t> m_CopyLineKinds;
  std::vector<CommentRow> m_CopyComments;
  int m_nCopyRows = 0;
  int m_nCopyLines = 0;
  int m_nBytesPerLine = kBytesPerLine3;
  int m_bCopied = 0;
  int m_bCut = 0;
  int m_bCopyBufferFull = 0;

private:
  /// The held lines at another width; false when a line cannot be converted.
  bool Convert(int bytesPerLine, std::vector<std::uint8_t>& grid, std::vector<std::uint8_t>& links) const;
};

}  // namespace qm

#endif
