/*
 * Moves a ladder program between lines of three contacts plus coil and lines of five contacts plus
 * coil, cell by cell within its grid and link area. A read-only check comes first, so a refusal
 * leaves the program unchanged. The conversion then copies both areas, clears them, writes the
 * lines back at the other width and sets the layout flag last, so that the dimensions follow. Line
 * counts scale by 6/4 or 4/6: 8 lines of five contacts become 12 of three. User conversions and
 * the relay's share this core and differ in how they treat the undo ring.
 */
#include "ContactLayoutConversion.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <array>
#include <memory>

namespace qm {

namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kHLine = '-';
/// Cells of the 3-contact layout that stay: the three contacts.
constexpr int kKeptContactBytes = 3 * kCellBytes;
/// The fourth and fifth contact cells of a 5-contact line.
constexpr std::array<int, 2> kDroppedCells = {3 * kCellBytes, 4 * kCellBytes};
/// Cursor columns of the two grids: 7 (3-contact) and 11 (5-contact), coil last.
constexpr int kCoilColumn3 = 6;
// Columns 7 to 10 of the 5-contact grid, its coil column included, have no place among the 7
// columns of the 3-contact grid.
constexpr int kFirstDroppedColumn = 7;

// Zero counts as blank beside the space because ClearFor leaves both values in an empty 3-contact
// line.
bool IsBlank(std::uint8_t b) noexcept { return b == kBlank || b == 0; }

/// A link-area byte that marks a vertical link (0 and 1 mark none).
bool IsLink(std::uint8_t b) noexcept { return b > 1; }

/// A dropped cell may hold nothing, or a horizontal line that only carried
/// the rung to the coil.
bool IsDroppable(const std::uint8_t* cell) noexcept {
  // The first byte decides alone; a vertical link at the cell is tested separately, in the link
  // area.
  if (cell[0] == kHLine) return true;
  return IsBlank(cell[0]) && IsBlank(cell[1]) && IsBlank(cell[2]);
}

std::size_t Offset(int line, int width, int byte = 0) noexcept {
  return static_cast<std::size_t>(line * width + byte);
}

/// Empties the grid and the link area as a new program of the layout has them.
void ClearFor(CLADProgram& p, int lines, int width) {
  p.m_grid.fill(kBlank);
  p.m_linkArea.fill(0);
  // In the 3-contact layout the fourth byte of each contact cell is 0 instead of a space. The
  // copied lines overwrite it, so it lasts in the lines the program gains.
  if (width != kBytesPerLine3) return;
  for (int line = 0; line < lines; ++line) {
    for (int cell = 0; cell < 3; ++cell) p.m_grid[Offset(line, width, cell * kCellBytes + 3)] = 0;
  }
}

/// The layout flag is set; the program's dimensions and display rows follow.
void Finish(CLADProgram& p, bool fiveContact) {
  p.m_bFiveContact = fiveContact ? 1 : 0;
  p.FitContactLayout();
}

/// A conversion the user asks for starts the undo ring again from the
/// converted program.
ContactLayoutConversion::Result EmptyingRing(CLADProgram& p, ContactLayoutConversion::Result result) noexcept {
  // A refused conversion changed nothing, so its undo steps still fit the program and stay.
  if (result == ContactLayoutConversion::Result::kConverted) p.ClearUndoRing();
  return result;
}

}  // namespace

bool ContactLayoutConversion::IsProgramLineEmpty(const CLADProgram& p, int line) noexcept {
  const int base = p.LineOffset(line);
  if (base < 0) return true;
  const int width = p.m_bytesPerLine;
  const int coil = width - kCellBytes;
  for (int cell = 0; cell < coil; cell += kCellBytes) {
    // Only the first three bytes of a contact cell count as content, while the coil cell below is
    // tested whole. A horizontal line is not blank, so a line holding nothing else is still not
    // empty.
    for (int b = 0; b < 3; ++b) {
      if (!IsBlank(p.m_grid[static_cast<std::size_t>(base + cell + b)])) return false;
    }
  }
  for (int b = 0; b < kCellBytes; ++b) {
    if (!IsBlank(p.m_grid[static_cast<std::size_t>(base + coil + b)])) return false;
  }
  // The link area is laid out like the grid, so the same offset and width find the line's links.
  const auto link = p.m_linkArea.begin() + base;
  return std::none_of(link, link + width, IsLink);
}

bool ContactLayoutConversion::CanConvertToThree(const CLADProgram& p) noexcept {
  // Flag and line width must agree, since the cell offsets below hold only for lines of the
  // 5-contact width.
  if (p.m_bFiveContact == 0 || p.m_bytesPerLine != kBytesPerLine5) return false;
  // The lines it gains need display rows beside the comment rows.
  if (p.m_lineCount * 6 / 4 + p.CommentRowCount() > p.m_lineLimit) return false;
  for (int line = 0; line < p.m_lineCount; ++line) {
    const int base = p.LineOffset(line);
    if (base < 0) break;
    for (const int cell : kDroppedCells) {
      if (!IsDroppable(&p.m_grid[static_cast<std::size_t>(base + cell)])) return false;
      if (IsLink(p.m_linkArea[static_cast<std::size_t>(base + cell + 2)])) return false;
    }
  }
  return true;
}

bool ContactLayoutConversion::CanConvertToFive(const CLADProgram& p) noexcept {
  if (p.m_bFiveContact != 0 || p.m_bytesPerLine != kBytesPerLine3) return false;
  const int kept = p.m_lineCount * 4 / 6;
  for (int line = kept; line < p.m_lineCount; ++line) {
    if (!IsProgramLineEmpty(p, line)) return false;
  }
  return true;
}

ContactLayoutConversion::Result ContactLayoutConversion::ToThreeContact(CLADProgram& p, CursorMarks* marks) {
  return EmptyingRing(p, ConvertToThree(p, marks));
}

ContactLayoutConversion::Result ContactLayoutConversion::ToFiveContact(CLADProgram& p, CursorMarks* marks) {
  return EmptyingRing(p, ConvertToFive(p, marks));
}

ContactLayoutConversion::Result ContactLayoutConversion::FollowRelay(CLADProgram& p, bool fiveContact,
                                                                     CursorMarks* marks) {
  if ((p.m_bFiveContact != 0) == fiveContact) return Result::kNotApplicable;
  // Checked before the snapshot below, so that a refusal leaves the undo ring as it was too.
  if (!(fiveContact ? CanConvertToFive(p) : CanConvertToThree(p))) return Result::kRefused;
  // Undo needs the state before as the slot it steps back to.
  if (p.m_undoCount < 0) p.PushUndoSnapshot(marks);
  return fiveContact ? ConvertToFive(p, marks) : ConvertToThree(p, marks);
}

ContactLayoutConversion::Result ContactLayoutConversion::ConvertToThree(CLADProgram& p, CursorMarks* marks) {
  if (p.m_bFiveContact == 0) return Result::kNotApplicable;
  if (!CanConvertToThree(p)) return Result::kRefused;
  // Read before Finish, which refits the dimensions to the new layout.
  const int lines = p.m_lineCount;
  // Source and target are the same arrays at different line widths, and ClearFor empties them
  // first, so the lines must be read from copies.
  const auto grid = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p.m_grid);
  const auto link = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p.m_linkArea);
  const int newLines = lines * 6 / 4;
  ClearFor(p, newLines, kBytesPerLine3);
  for (int line = 0; line < lines; ++line) {
    const std::size_t from = Offset(line, kBytesPerLine5);
    const std::size_t to = Offset(line, kBytesPerLine3);
    if (to + kBytesPerLine3 > kGridBytes) break;
    for (auto [source, target] : {std::pair{grid.get(), &p.m_grid}, std::pair{link.get(), &p.m_linkArea}}) {
      // Grid and link area move in step: the three contacts stay at the start of the line, and the
      // coil, the last cell of the wide line, lands right behind them.
      std::copy_n(source->begin() + static_cast<std::ptrdiff_t>(from), kKeptContactBytes,
                  target->begin() + static_cast<std::ptrdiff_t>(to));
      std::copy_n(source->begin() + static_cast<std::ptrdiff_t>(from + kBytesPerLine5 - kCellBytes), kCellBytes,
                  target->begin() + static_cast<std::ptrdiff_t>(to + kKeptContactBytes));
    }
  }
  if (marks != nullptr) {
    for (auto& row : *marks) {
      // Marks in columns 0 to 6 stay where they are; the first one found further right moves to
      // the coil column and ends the search.
      const auto mark = std::find_if(row.begin() + kFirstDroppedColumn, row.end(), [](int m) { return m != 0; });
      if (mark == row.end()) continue;
      row[kCoilColumn3] = *mark;
      *mark = 0;
      break;
    }
  }
  Finish(p, false);
  return Result::kConverted;
}

ContactLayoutConversion::Result ContactLayoutConversion::ConvertToFive(CLADProgram& p, CursorMarks* marks) {
  if (p.m_bFiveContact != 0) return Result::kNotApplicable;
  if (!CanConvertToFive(p)) return Result::kRefused;
  // Rounds down as CanConvertToFive does, so the lines left out here are exactly those it found
  // empty.
  const int lines = p.m_lineCount * 4 / 6;
  const auto grid = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p.m_grid);
  const auto link = std::make_unique<std::array<std::uint8_t, kGridBytes>>(p.m_linkArea);
  ClearFor(p, lines, kBytesPerLine5);
  for (int line = 0; line < lines; ++line) {
    const std::size_t from = Offset(line, kBytesPerLine3);
    const std::size_t to = Offset(line, kBytesPerLine5);
    for (auto [source, target] : {std::pair{grid.get(), &p.m_grid}, std::pair{link.get(), &p.m_linkArea}}) {
      std::copy_n(source->begin() + static_cast<std::ptrdiff_t>(from), kKeptContactBytes,
                  target->begin() + static_cast<std::ptrdiff_t>(to));
      std::copy_n(source->begin() + static_cast<std::ptrdiff_t>(from + kKeptContactBytes), kCellBytes,
                  target->begin() + static_cast<std::ptrdiff_t>(to + kBytesPerLine5 - kCellBytes));
    }
    // A line whose coil cell is blank in its first two bytes has no coil to reach, so its two new
    // contact cells stay empty.
    const std::uint8_t* coil = &p.m_grid[to + kBytesPerLine5 - kCellBytes];
    if (IsBlank(coil[0]) && IsBlank(coil[1])) continue;
    for (const int cell : kDroppedCells) std::fill_n(p.m_grid.begin() + static_cast<std::ptrdiff_t>(to) + cell, kCellBytes, kHLine);
  }
  if (marks != nullptr) {
    bool dropped = false;
    for (int row = 0; row < kMaxDisplayRows; ++row) {
      auto& cols = (*marks)[static_cast<std::size_t>(row)];
      const bool marked = std::any_of(cols.begin(), cols.end(), [](int m) { return m != 0; });
      // Rows from the new line count on lose their marks; the flag lets row 0, column 0 take over
      // only when a mark was really lost.
      if (marked && row >= lines) {
        cols.fill(0);
        dropped = true;
      }
    }
    if (dropped) (*marks)[0][0] = 1;
  }
  Finish(p, true);
  return Result::kConverted;
}

}  // namespace qm
