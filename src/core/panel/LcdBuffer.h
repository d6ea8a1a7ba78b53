#ifndef QM_CORE_PANEL_LCDBUFFER_H
#define QM_CORE_PANEL_LCDBUFFER_H

#include <array>
#include <span>

namespace qm {

/**
 * @brief The LCD glyph buffer of the simulated panel: 5000 glyph codes, 16 a
 *        line, into which every screen is rendered, and the four-line window
 *        the LCD shows.
 *
 * Every access is bounded: reading outside the buffer gives the blank glyph,
 * writing outside it is dropped, and a window top is kept within 0..308, so a
 * screen that miscounts its cells can never reach past the array.
 */
class LcdBuffer final {
public:
  static constexpr int kCells = 5000;
  static constexpr int kLineCells = 16;
  static constexpr int kWindowCells = 64;
  static constexpr int kMaxTop = 308;
  static constexpr int kBlankCell = 279;

  LcdBuffer() noexcept {
    m_cells.fill(kBlankCell);
    m_saved.fill(kBlankCell);
  }

  /// Every cell blank (the saved copy stays).
  void Clear() noexcept;
  /// Blanks count lines from line first (lines outside are skipped).
  void ClearLines(int first, int count) noexcept;
  int Get(int cell) const noexcept;
  void Set(int cell, int glyph) noexcept;
  /// Glyph at (line, column) of the buffer, column 0..15.
  int At(int line, int column) const noexcept;
  void Put(int line, int column, int glyph) noexcept;

  /// A top line kept within 0..kMaxTop.
  static int ClampTop(int top) noexcept;
  /// The 64 cells the LCD shows from a top line (clamped).
  std::span<const int, kWindowCells> Window(int top) const noexcept;

  /// Keeps a copy of the whole buffer; Restore puts it back.
  void Save() noexcept { m_saved = m_cells; }
  void Restore() noexcept { m_cells = m_saved; }

  const std::array<int, kCells>& Cells() const noexcept { return m_cells; }

private:
  std::array<int, kCells> m_cells{};
  std::array<int, kCells> m_saved{};
};

}  // namespace qm

#endif
