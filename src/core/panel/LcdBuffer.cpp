/*
 * Stores glyph codes in one flat array where a cell is line * 16 + column, and hands the LCD a
 * 64-cell view of it.
 */
#include "LcdBuffer.h"

#include "PanelGlyphs.h"

#include <algorithm>

namespace qm {

void LcdBuffer::Clear() noexcept { m_cells.fill(PanelGlyph::kBlank); }

void LcdBuffer::ClearLines(int first, int count) noexcept {
  const int from = std::clamp(first * kLineCells, 0, kCells);
  const int to = std::clamp((first + std::max(count, 0)) * kLineCells, from, kCells);
  std::fill(m_cells.begin() + from, m_cells.begin() + to, PanelGlyph::kBlank);
}

int LcdBuffer::Get(int cell) const noexcept {
  return cell >= 0 && cell < kCells ? m_cells[static_cast<std::size_t>(cell)] : PanelGlyph::kBlank;
}

void LcdBuffer::Set(int cell, int glyph) noexcept {
  if (cell >= 0 && cell < kCells) m_cells[static_cast<std::size_t>(cell)] = glyph;
}

int LcdBuffer::At(int line, int column) const noexcept {
  // Without this check column 16 would read the first cell of the next line.
  if (column < 0 || column >= kLineCells) return PanelGlyph::kBlank;
  return Get(line * kLineCells + column);
}

void LcdBuffer::Put(int line, int column, int glyph) noexcept {
  if (column >= 0 && column < kLineCells) Set(line * kLineCells + column, glyph);
}

int LcdBuffer::ClampTop(int top) noexcept { return std::clamp(top, 0, kMaxTop); }

std::span<const int, LcdBuffer::kWindowCells> LcdBuffer::Window(int top) const noexcept {
  // The highest top gives 308 * 16 + 64 = 4992 cells, so the view stays inside the array.
  return std::span<const int, kWindowCells>(m_cells.data() + ClampTop(top) * kLineCells, kWindowCells);
}

}  // namespace qm
