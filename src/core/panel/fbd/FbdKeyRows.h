#ifndef QM_CORE_PANEL_FBD_FBDKEYROWS_H
#define QM_CORE_PANEL_FBD_FBDKEYROWS_H

#include <cstdint>
#include <initializer_list>
#include <span>

namespace qm {

class CFBDProgram;
class CItemBase;
class FbdPanel;
class FbdPanelKeypad;
class LcdBuffer;

/// One press of a cursor, SEL or value key on the FBD panel: what the rows of
/// its table read and change. forward is Up or Right.
struct FbdKeyPress {
  FbdPanelKeypad& keypad;
  FbdPanel& panel;
  CFBDProgram& p;
  bool forward = false;

  LcdBuffer& lcd() const noexcept;
  int Cursor() const noexcept;
  /// The cursor onto a cell of the screen (0..63).
  void MoveTo(int cell) const noexcept;
  /// The glyph saved under the blinking cursor back into its cell, and saved again.
  void PutBack() const noexcept;
  void Save() const noexcept;
  /// The glyph of a screen cell; blank outside 0..63.
  int Glyph(int cell) const noexcept;
  bool Is(int cell, char c) const noexcept;
  /// The block shown while the program still holds it.
  CItemBase* Block() const noexcept;
  /// The page digit of a two-page screen (cell 63): 1, 2, or 0 for none.
  int Page() const noexcept;
};

using FbdKeyTest = bool (*)(const FbdKeyPress&);

// What several key tables ask of a press.
/// Up or Right.
inline bool FbdForwardKey(const FbdKeyPress& k) noexcept { return k.forward; }
/// The panel shows the values of a run (simulator or monitor).
bool FbdShowsRunValues(const FbdKeyPress& k) noexcept;
/// The clock page is shown (not the daylight-saving page).
bool FbdOnClockPage(const FbdKeyPress& k) noexcept;
/// The block shown is an output-level one (Q, Y, M, N and the other sinks, and type 61).
bool FbdShowsOutputLevel(const FbdKeyPress& k) noexcept;
/// A row's step; its result asks for a repaint.
using FbdKeyStep = bool (*)(FbdKeyPress&);

/// Cells 0..63 of a screen as bits, for the rows' cursor conditions.
using FbdCellSet = std::uint64_t;
inline constexpr FbdCellSet kAllCells = ~FbdCellSet{0};

/// The bits of a set of width bits (out of range values are left out).
template <class Set>
constexpr Set BitsOf(std::initializer_list<int> bits, int width) noexcept {
  Set set = 0;
  for (const int bit : bits) {
    if (bit >= 0 && bit < width) set |= Set{1} << bit;
  }
  return set;
}
constexpr FbdCellSet Cells(std::initializer_list<int> cells) noexcept { return BitsOf<FbdCellSet>(cells, 64); }
constexpr FbdCellSet CellRange(int first, int last) noexcept {
  FbdCellSet set = 0;
  for (int cell = first; cell <= last; ++cell) set |= Cells({cell});
  return set;
}
/// Line r of the screen (cells 16r..16r+15).
constexpr FbdCellSet Line(int r) noexcept { return CellRange(16 * r, 16 * r + 15); }
constexpr bool InCells(FbdCellSet set, int cell) noexcept { return cell >= 0 && cell < 64 && ((set >> cell) & 1U) != 0; }

/// Block modes as bits (the stored mode word of a timer, counter, clock, comparator, PWM or ramp block).
using FbdModeSet = std::uint32_t;
inline constexpr FbdModeSet kAnyMode = ~FbdModeSet{0};
constexpr FbdModeSet Modes(std::initializer_list<int> modes) noexcept { return BitsOf<FbdModeSet>(modes, 32); }
/// A clock block's weekly modes.
inline constexpr FbdModeSet kFbdClockWeekModes = Modes({0, 1});

/**
 * @brief One row of a key's table: the panel state, the block shown and the
 *        cursor cells it applies to, and what it does: the cursor to a cell
 *        (`to`, or `WrapTo` a cell: that cell on a screen opened from the link
 *        screens, else cell 0) or by a number of cells (`by`), then `then`.
 *        The first row that matches acts.
 */
struct FbdKeyRow {
  static constexpr int kAny = -9999;
  static constexpr int kStay = -1;
  /// The cell on a screen opened from the link screens, else the block name's cell 0.
  static constexpr int WrapTo(int cell) noexcept { return -1000 - cell; }

  int level = kAny;
  int item = kAny;
  int screen = kAny;
  int type = kAny;
  FbdModeSet modes = kAnyMode;
  int page = kAny;
  FbdCellSet from = kAllCells;
  FbdKeyTest when = nullptr;
  int to = kStay;
  int by = 0;
  FbdKeyStep then = nullptr;
};

/// The block's mode word the rows' mode column reads; 0 for a block without one.
int FbdBlockMode(const CItemBase& block) noexcept;

/// Runs the first row of the table that matches. The row's step decides the
/// repaint; a move alone repaints. matched tells whether a row acted.
bool RunFirstRow(std::span<const FbdKeyRow> rows, FbdKeyPress& press, bool* matched = nullptr);
/// The same for a table where a state without a row repaints.
bool RunFirstRowOrRepaint(std::span<const FbdKeyRow> rows, FbdKeyPress& press);

}  // namespace qm

#endif
