#ifndef QM_CORE_PANEL_CURSORRULES_H
#define QM_CORE_PANEL_CURSORRULES_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace qm {

class LcdBuffer;

/**
 * @brief Where the Left and Right keys put the LCD cursor on a screen, as rows
 *        of data that one stepper reads: the cells a row applies to, the state
 *        and menu item it needs, up to three tests on named cells, a move and
 *        what follows the move (the decimal-point skip, the snap to an editable
 *        cell, a scan over labels, a step back off a blank).
 *
 * Cells are counted from the screen's base (a block screen drawn in the
 * window's rows, a data register line, rows 0..3 of an item screen); the
 * first row that applies wins and a cell no row names keeps the cursor. No
 * read or move leaves the screen's cells: a scan ends at its edge and a move
 * beyond it is cut back to the edge.
 */
namespace CursorRules {

/// The glyph a test looks for.
enum class Glyph : std::uint8_t {
  Digit,            ///< 295..304
  NotDigit,
  Blank,            ///< 279
  NotBlank,
  Dot,              ///< "." (293)
  DigitOrDot,
  Is,               ///< == a
  IsNot,            ///< != a
  AtLeast,          ///< >= a
  Below,            ///< < a
  Between,          ///< a..b
  BlankOrAtLeast,   ///< blank, or >= a
  NotBlankBelow,    ///< neither blank nor >= a
  NotBlankOrColon,  ///< neither blank nor ":" (305)
};

/// A test's cell: a screen cell 0..63, or one of these.
enum Ref : std::int8_t {
  kLeftCell = -1,   ///< the cell left of the cursor
  kRightCell = -2,  ///< the cell right of the cursor
  kValue0 = -3,     ///< Screen::values[0] as a glyph would be (a flag, a mode)
  kValue1 = -4,
  kNoTest = -128,
};

struct Test {
  std::int8_t ref = kNoTest;
  Glyph glyph = Glyph::Digit;
  std::int16_t a = 0;
  std::int16_t b = 0;
};

enum class Move : std::uint8_t { Stay, By, To, ToColumn };

/// What follows a move, in this order.
enum Then : std::uint16_t {
  kPointSkip = 1,          ///< one more cell on when the new cell is "."
  kMoreOnBlank = 2,        ///< `extra` more cells on when the new cell is blank
  kBackOnBlankOrLabel = 4, ///< one cell back when the new cell is blank or 305 and above
  kScan = 8,               ///< on while the cell is blank or 305 and above
  kLetterOnBlank = 16,     ///< a blank new cell: to 45 while browsing in item 2, else one back
  kSkipDotBeyond = 32,     ///< one more on when the next cell on is "."
  kSnap = 64,              ///< onto the nearest editable cell of the line
};

/// Browsing (state 3, a list) and editing (state 4, a value edit).
inline constexpr std::uint8_t kBrowse = 1;
inline constexpr std::uint8_t kEdit = 2;

struct Rule {
  std::uint64_t cells = 0;  ///< bit r: the row applies on screen cell r
  std::uint8_t states = kBrowse | kEdit;
  std::int8_t item = 0;     ///< 0 any menu item, else that one
  std::array<Test, 3> tests{};
  Move move = Move::Stay;
  std::int8_t n = 0;        ///< by n cells, to cell n, to column n
  std::uint16_t then = 0;
  std::int8_t extra = 0;

  // Each builder copies the row and changes one thing; written out, since clang
  // does not evaluate a member template called from an earlier member here.
  constexpr Rule Browse() const noexcept {
    Rule r = *this;
    r.states = kBrowse;
    return r;
  }
  constexpr Rule Edit() const noexcept {
    Rule r = *this;
    r.states = kEdit;
    return r;
  }
  constexpr Rule Item(int i) const noexcept {
    Rule r = *this;
    r.item = static_cast<std::int8_t>(i);
    return r;
  }
  constexpr Rule If(int ref, Glyph g, int a = 0, int b = 0) const noexcept {
    Rule r = *this;
    for (Test& t : r.tests) {
      if (t.ref != kNoTest) continue;
      t = {static_cast<std::int8_t>(ref), g, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
      break;
    }
    return r;
  }
  constexpr Rule Stay() const noexcept { return Moving(Move::Stay, n); }
  constexpr Rule By(int k) const noexcept { return Moving(Move::By, k); }
  constexpr Rule To(int k) const noexcept { return Moving(Move::To, k); }
  constexpr Rule ToColumn(int k) const noexcept { return Moving(Move::ToColumn, k); }
  constexpr Rule Then(std::uint16_t flags, int more = 0) const noexcept {
    Rule r = *this;
    r.then = static_cast<std::uint16_t>(r.then | flags);
    if (more != 0) r.extra = static_cast<std::int8_t>(more);
    return r;
  }

private:
  constexpr Rule Moving(Move m, int k) const noexcept {
    Rule r = *this;
    r.move = m;
    r.n = static_cast<std::int8_t>(k);
    return r;
  }
};

/// A row on single cells and on cell ranges.
constexpr Rule At(std::initializer_list<int> cells) noexcept {
  Rule r;
  for (int c : cells) r.cells |= std::uint64_t{1} << c;
  return r;
}
constexpr Rule Span(int first, int last) noexcept {
  Rule r;
  for (int c = first; c <= last; ++c) r.cells |= std::uint64_t{1} << c;
  return r;
}
/// A second set of cells for the same row.
constexpr Rule operator|(Rule r, Rule more) noexcept {
  r.cells |= more.cells;
  return r;
}

/// The screen a key works on.
struct Screen {
  const LcdBuffer& lcd;
  int base = 0;        ///< buffer cell of screen cell 0
  int size = 64;       ///< screen cells base .. base + size - 1
  int cursor = 0;      ///< buffer cell
  int direction = 1;   ///< -1 Left, +1 Right
  bool editing = false;
  int item = 0;
  std::array<int, 2> values{};
};

/// The cursor's buffer cell after the first row that applies; the cursor
/// itself when none does or the cursor is not on the screen.
int Step(std::span<const Rule> rules, const Screen& screen);

/// The next cell of a cycle (Left: the previous); -1 when the cursor is not on it.
int StepCycle(std::span<const int> cycle, int cursor, int direction) noexcept;

}  // namespace CursorRules

}  // namespace qm

#endif
