#ifndef QM_CORE_HMI_RENDERHMIPAGES_H
#define QM_CORE_HMI_RENDERHMIPAGES_H

#include "HmiPage.h"

#include <core/model/LcdGlyphs.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace qm {

class CLADProgram;
struct HmiPageItem;

/**
 * @brief The glyphs of a ladder program's 31 HMI/Text pages, one LCD glyph
 *        code per cell: entry [i][c] is cell c (row c / 16, column c % 16) of
 *        page i + 1. A new grid is blank (279).
 *
 * A 16 x 16 character takes two cells: 1216 and a built-in glyph index, or
 * 1210 and a user glyph number; whoever draws the grid draws its bitmap over
 * both cells and skips the second.
 */
struct HmiGlyphGrid {
  std::array<std::array<int, HmiPage::kCells>, HmiPage::kPageCount> pages;

  HmiGlyphGrid() noexcept { Clear(); }
  void Clear() noexcept {
    for (auto& page : pages) page.fill(kBlankGlyph);
  }
  /// Page index 0..30 (page number - 1); index 0 for any other.
  std::span<int, HmiPage::kCells> Page(int index) noexcept {
    return pages[index >= 0 && index < HmiPage::kPageCount ? static_cast<std::size_t>(index) : 0];
  }
};

/**
 * Renders pages 1..31 of the program into the grid as the relay would show
 * them offline: plain characters through the program's character table,
 * parameter values from the parameter records, current values as '#'
 * placeholders. Every item is walked with its ladder extent (a counter's by
 * its current mode) and writes only its own cells, inside its row (a clock
 * parameter field's three rows inside the page); cells no rule writes keep
 * what the grid held. Printing and the H page's preview draw this grid, with
 * the printout's row items: each labelled with its element's letter (D01=,
 * O01=, W01=), a register's value after the label, no value on an analog
 * output or temperature row, no x or y after a comparator's value. The
 * HMI/Text editor's preview renders through RenderHmiPageCells instead.
 */
void RenderHmiPages(const CLADProgram& program, HmiGlyphGrid& grid);

/**
 * Renders one field of page index + 1 whose marker (240, 241, 242 or 244)
 * stands at the cell, with the given letter, number and item, into that
 * page's grid entries; nothing for another marker or a page index outside
 * 0..30. The field's cells are those the page walk gives it from that cell.
 */
void RenderHmiPageGlyphs(const CLADProgram& program, HmiGlyphGrid& grid, char letter, int number, int item,
                         int cell, int pageIndex);

/// The glyph a reader shows for a plain character byte.
using HmiCharGlyphOf = std::function<int(std::uint8_t)>;

/**
 * Renders one page's bytes (a copy that no program record holds, as the
 * HMI/Text editor keeps) into its glyphs, as RenderHmiPages renders a record,
 * but with plain characters and the phone row's cells through charGlyph, and
 * the editor's row items: DR, AQ and AT rows under those names with their
 * values, a comparator's first two values marked x and y.
 */
void RenderHmiPageCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                        const HmiCharGlyphOf& charGlyph);

/// RenderHmiPageGlyphs over a page copy and its glyphs.
void RenderHmiFieldCells(const CLADProgram& program, const HmiPage& page, std::span<int, HmiPage::kCells> glyphs,
                         char letter, int number, int item, int cell);

/// The program's glyph of a page byte (its character table's entry).
int GetCharGlyph(const CLADProgram& program, int byte) noexcept;

/// Draws a plain item of a walked page into its cells: a two-cell character
/// as its marker and index, any other byte through the character table.
/// Fields, rows and phone rows are left to their renderers.
void DrawHmiPlainItem(const CLADProgram& program, std::span<int, HmiPage::kCells> glyphs, const HmiPageItem& item);

}  // namespace qm

#endif
