#include "LadderRows.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadderProgramExtras.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qm {

int RowsInUse(const CLADProgram& program) noexcept {
  return std::clamp(program.m_rowsInUse, 0, kMaxDisplayRows);
}

bool IsCommentRow(const CLADProgram& program, int row) noexcept {
  return row >= 0 && row < kMaxDisplayRows &&
         program.m_rowKind[static_cast<std::size_t>(row)] == kRowComment;
}

int CommentRowsAbove(const CLADProgram& program, int row) noexcept {
  const auto end = program.m_rowKind.begin() + std::clamp(row, 0, kMaxDisplayRows);
  return static_cast<int>(std::count(program.m_rowKind.begin(), end, kRowComment));
}

namespace {

/// Calls pin(row, function) for each program row up to the one of line
/// `last` (all with -1): whether its coil is a function element.
template <typename Pin>
void WalkCoilRows(const CLADProgram& program, int last, Pin pin) noexcept {
  const int rows = RowsInUse(program);
  int line = 0;
  for (int row = 0; row < rows; ++row) {
    if (IsCommentRow(program, row)) continue;
    const int base = program.LineOffset(line);
    if (base < 0) break;
    const std::uint8_t letter = program.m_grid[static_cast<std::size_t>(base + program.m_bytesPerLine - 3)];
    constexpr std::string_view kPlain{" QYMNK\0", 7};
    const bool function = kPlain.find(static_cast<char>(letter)) == std::string_view::npos;
    if (last < 0 || line == last) pin(static_cast<std::size_t>(row), function);
    if (line++ == last) break;
  }
}

}  // namespace

void PinFunctionBoxes(const CLADProgram& program, LadderProgramExtras& extras) noexcept {
  WalkCoilRows(program, -1, [&extras](std::size_t row, bool function) {
    if (function) extras.m_anPinned[row] = 1;
  });
}

void PinFunctionBoxOfLine(const CLADProgram& program, LadderProgramExtras& extras, int line) noexcept {
  if (line < 0) return;
  WalkCoilRows(program, line, [&extras](std::size_t row, bool function) {
    extras.m_anPinned[row] = function ? 1 : 0;
    extras.m_anSuppressed[row] = 0;
  });
}

}  // namespace qm
