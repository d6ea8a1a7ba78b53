/*
 * Takes a range of display rows out of one ladder program and puts it into another place or
 * another program, changing the line width on the way when needed. Fill packs the rows into four
 * parallel vectors, and Paste hands them to LadderRowEdits. Comment rows have a kind and a text
 * but no grid or link bytes, so rows and program lines are counted apart. Paste checks the room
 * and converts into temporary vectors before the insert, so a refused paste never reaches
 * InsertRows.
 */
#include "LadderCopyBuffer.h"

#include "LadderRowEdits.h"
#include "LadderRows.h"

#include <core/model/CLADProgram.h>
#include <core/model/LinkDigits.h>

#include <algorithm>
#include <span>

namespace qm {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kJoined = '-';
/// The cells a 5-contact line has beyond the 3-contact line.
constexpr int kExtraCells = 2;
constexpr int kFirstExtraCell = 3;

// An unused place may hold either a blank or a zero byte, and both must read as empty.
bool IsEmptyByte(std::uint8_t b) noexcept { return b == kBlank || b == 0; }

using Cell = std::span<const std::uint8_t, kCellBytes>;

// Byte 3 is left out because it carries the connector state, which HasLink judges.
bool IsHorizontalLine(Cell cell) noexcept { return cell[0] == kJoined && cell[1] == kJoined && cell[2] == kJoined; }

// A vertical link can show in either array: as a connector state in byte 3 of the grid cell, or as
// link up in byte 2 of the link cell.
bool HasLink(Cell grid, Cell link) noexcept {
  const std::uint8_t c = grid[3];
  return c == kConnectorDown || c == kConnectorThrough || c == kConnectorEnd || link[2] == kLinkUp;
}

/// A 3-contact line at the 5-contact width.
void Widen(std::span<const std::uint8_t> grid, std::span<const std::uint8_t> link, std::span<std::uint8_t> outGrid,
           std::span<std::uint8_t> outLink) {
  // The copies below fill only three contacts and the coil, so the two cells between them get
  // their blank content here.
  LadderRowEdits::BlankLine(outGrid, outLink, kBytesPerLine5);
  constexpr std::size_t kContacts = 3 * kCellBytes;
  std::copy_n(grid.begin(), kContacts, outGrid.begin());
  std::copy_n(link.begin(), kContacts, outLink.begin());
  const auto coil = grid.subspan(kContacts, kCellBytes);
  std::copy(coil.begin(), coil.end(), outGrid.begin() + kBytesPerLine5 - kCellBytes);
  const auto coilLink = link.subspan(kContacts, kCellBytes);
  std::copy(coilLink.begin(), coilLink.end(), outLink.begin() + kBytesPerLine5 - kCellBytes);
  // Byte 1 of the coil cell is its letter. An empty coil needs no rung leading to it, so the extra
  // cells stay blank.
  if (IsEmptyByte(coil[1])) return;
  for (int c = kFirstExtraCell; c < kFirstExtraCell + kExtraCells; ++c) {
    std::fill_n(outGrid.begin() + c * kCellBytes, kCellBytes, kJoined);
  }
}

/// A 5-contact line at the 3-contact width; false when its cells 3 and 4
/// cannot go.
bool Narrow(std::span<const std::uint8_t> grid, std::span<const std::uint8_t> link, std::span<std::uint8_t> outGrid,
            std::span<std::uint8_t> outLink) {
  const bool coilUsed = !IsEmptyByte(grid[kBytesPerLine5 - kCellBytes + 1]);
  for (int c = kFirstExtraCell; c < kFirstExtraCell + kExtraCells; ++c) {
    const Cell g = grid.subspan(static_cast<std::size_t>(c * kCellBytes)).first<kCellBytes>();
    const Cell l = link.subspan(static_cast<std::size_t>(c * kCellBytes)).first<kCellBytes>();
    const bool line = IsHorizontalLine(g);
    // With a used coil both cells must be horizontal lines, since dropping a gap would join a rung
    // that was open. With an empty coil, blank cells and horizontal lines may both go.
    if (HasLink(g, l) || (!line && !IsEmptyByte(g[0])) || (coilUsed && !line)) return false;
  }
  constexpr std::size_t kContacts = 3 * kCellBytes;
  std::copy_n(grid.begin(), kContacts, outGrid.begin());
  std::copy_n(link.begin(), kContacts, outLink.begin());
  std::copy_n(grid.begin() + kBytesPerLine5 - kCellBytes, kCellBytes, outGrid.begin() + kContacts);
  std::copy_n(link.begin() + kBytesPerLine5 - kCellBytes, kCellBytes, outLink.begin() + kContacts);
  return true;
}

}  // namespace

// An empty range, or one that starts below row 0, returns before anything is cleared, so the
// earlier contents stay available.
void LadderCopyBuffer::Fill(const CLADProgram& program, int lo, int hi) {
  hi = std::min(hi, RowsInUse(program) - 1);
  if (lo < 0 || hi < lo) return;
  const int width = program.m_bytesPerLine == kBytesPerLine5 ? kBytesPerLine5 : kBytesPerLine3;
  const auto w = static_cast<std::size_t>(width);
  m_nBytesPerLine = width;
  m_nCopyRows = hi - lo + 1;
  m_CopyLineKinds.clear();
  m_CopyComments.clear();
  m_CopyGrid.clear();
  m_CopyLinks.clear();
  int line = lo - CommentRowsAbove(program, lo);
  for (int row = lo; row <= hi; ++row) {
    const auto r = static_cast<std::size_t>(row);
    m_CopyLineKinds.push_back(program.m_rowKind[r]);
    m_CopyComments.push_back(program.m_commentText[r]);
    if (program.m_rowKind[r] == kRowComment) continue;
    const int base = program.LineOffset(line++);
    if (base < 0) break;
    const auto from = static_cast<std::ptrdiff_t>(base);
    m_CopyGrid.insert(m_CopyGrid.end(), program.m_grid.begin() + from, program.m_grid.begin() + from + w);
    m_CopyLinks.insert(m_CopyLinks.end(), program.m_linkArea.begin() + from, program.m_linkArea.begin() + from + w);
  }
  // Counted from the bytes gathered, so it covers program lines only. Paste passes the difference
  // to m_nCopyRows as the number of comment rows.
  m_nCopyLines = static_cast<int>(m_CopyGrid.size() / w);
  m_bCopyBufferFull = 1;
}

bool LadderCopyBuffer::Convert(int bytesPerLine, std::vector<std::uint8_t>& grid,
                               std::vector<std::uint8_t>& links) const {
  const auto from = static_cast<std::size_t>(m_nBytesPerLine);
  const auto to = static_cast<std::size_t>(bytesPerLine);
  grid.assign(static_cast<std::size_t>(m_nCopyLines) * to, 0);
  links.assign(grid.size(), 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_nCopyLines); ++i) {
    const auto inGrid = std::span<const std::uint8_t>(m_CopyGrid).subspan(i * from, from);
    const auto inLink = std::span<const std::uint8_t>(m_CopyLinks).subspan(i * from, from);
    const auto outGrid = std::span<std::uint8_t>(grid).subspan(i * to, to);
    const auto outLink = std::span<std::uint8_t>(links).subspan(i * to, to);
    // Paste converts only when the widths differ, so a 5-contact target means that 3-contact lines
    // are held. A false from Narrow leaves the output half filled, and Paste then drops it.
    if (to == kBytesPerLine5) {
      Widen(inGrid, inLink, outGrid, outLink);
    } else if (!Narrow(inGrid, inLink, outGrid, outLink)) {
      return false;
    }
  }
  return true;
}

PasteStatus LadderCopyBuffer::Paste(LadderRowEdits& edits, int row) const {
  if (!IsFull() || m_nCopyRows <= 0) return PasteStatus::Empty;
  if (!edits.CanInsertRows(row, m_nCopyLines, m_nCopyRows - m_nCopyLines)) return PasteStatus::OutOfRange;
  std::vector<std::uint8_t> grid;
  std::vector<std::uint8_t> links;
  const bool converted = edits.BytesPerLine() != m_nBytesPerLine;
  if (converted && !Convert(edits.BytesPerLine(), grid, links)) return PasteStatus::OtherLayout;
  // Row kinds and comment texts do not depend on the width, so only the grid and link bytes come
  // from the converted copies.
  edits.InsertRows(row, m_CopyLineKinds, m_CopyComments, converted ? grid : m_CopyGrid,
                   converted ? links : m_CopyLinks);
  return PasteStatus::Pasted;
}

}  // namespace qm
