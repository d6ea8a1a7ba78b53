#ifndef QM_CORE_PANEL_LADDER_BLOCKSCREENWRITER_H
#define QM_CORE_PANEL_LADDER_BLOCKSCREENWRITER_H

#include <core/panel/LcdFieldWriter.h>
#include <core/platform/Clock.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm {

class CLADProgram;
class LcdBuffer;

/// The bytes of one parameter record, read by the byte positions the block
/// screens count (byte 0 holds the block number); a byte beyond the record
/// reads as 0, so no screen reads outside its table.
class BlockRecord final {
public:
  explicit BlockRecord(std::span<const std::uint8_t> bytes) noexcept : m_bytes(bytes) {}
  std::uint8_t operator[](int index) const noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < m_bytes.size() ? m_bytes[static_cast<std::size_t>(index)] : 0;
  }
  int Mode() const noexcept { return (*this)[1] >> 4; }
  int LowNibble() const noexcept { return (*this)[1] & 0x0F; }
  /// The three-byte value code at bytes a, b and c.
  std::array<std::uint8_t, 3> Code(int a, int b, int c) const noexcept { return {(*this)[a], (*this)[b], (*this)[c]}; }
  std::array<std::uint8_t, 3> Code(int first) const noexcept { return Code(first, first + 1, first + 2); }

private:
  std::span<const std::uint8_t> m_bytes;
};

/**
 * @brief The fields every FUN.BLOCK screen shares, written into the 64 cells
 *        of the screen from its base cell: the block symbol, the name cells,
 *        mode digit, operand and error coil fields, signed value fields, and
 *        the three cursor rules.
 *
 * Cells are row x 16 + column of the screen. The cursor rules keep the cursor
 * inside the screen's 64 cells.
 */
class BlockScreenWriter final {
public:
  // Glyphs of the block symbol and the screens.
  static constexpr int kTopLeft = 477;
  static constexpr int kTopRight = 476;
  static constexpr int kBottomLeft = 472;
  static constexpr int kBottomRight = 474;
  static constexpr int kEdge = 371;
  static constexpr int kInputPin = 407;
  static constexpr int kOutputPin = 277;
  static constexpr int kBottomInputPin = 372;
  static constexpr int kTopInputPin = 373;
  static constexpr int kRangeLine = 480;
  static constexpr int kArrowUp = 496;
  static constexpr int kArrowDown = 497;
  static constexpr int kShortDash = 138;
  static constexpr int kPage1 = 296;
  static constexpr int kPage2 = 297;
  static constexpr int kScreenCells = 64;
  static constexpr int kMarkerCell = 63;

  BlockScreenWriter(LcdBuffer& lcd, CLADProgram& program, int base, const LocalDateTime& now);

  // Getters
  CLADProgram& Program() noexcept { return m_program; }
  /// The run-time view: the simulator or the monitor runs.
  bool Live() const noexcept { return m_live; }
  const LocalDateTime& Now() const noexcept { return m_now; }
  int Base() const noexcept { return m_base; }
  LcdBuffer& Lcd() noexcept { return m_lcd; }
  LcdFieldWriter& Out() noexcept { return m_out; }

  // Cells
  void Glyph(int cell, int glyph) { m_out.Glyph(cell, glyph); }
  int At(int cell) const { return m_out.GlyphAt(cell); }
  void Char(int cell, char c) { m_out.Char(cell, c); }
  /// The characters of a text from a cell, at most count of them.
  void Text(int cell, std::string_view text, std::size_t count = 16);
  void Pattern(int cell, const std::string& text, std::string_view pattern) { m_out.Pattern(cell, text, pattern); }
  /// The same glyph into several cells.
  void Glyphs(std::initializer_list<int> cells, int glyph);

  // Shared fields
  void BlankScreen();
  void DefaultSymbol();
  /// Two-letter kinds: the right edge in column 11, column 12 blank.
  void NarrowSymbol();
  /// The letters in cells 44 (unless blank) and 45, the number in 46 and 47.
  void Name(char first, char second, int number);
  void ModeDigit(int cell, int mode) { Glyph(cell, 295 + mode); }
  /// An input operand: "Low" for the low constant, else letter and number.
  void Operand(int cell, std::uint8_t letter, std::uint8_t number);
  /// The error coil in cells 28..30: "Nop", M and its number, or N and its number.
  void ErrorCoil(std::uint8_t kind, std::uint8_t number);
  /// A signed value field from a run-time value, or a value code (newer
  /// encoding); closed also blanks the cell after it.
  void SignedRun(int signCell, long long value) { m_out.SignedRun(signCell, value); }
  void SignedParam(int signCell, const std::array<std::uint8_t, 3>& code, bool closed = false);
  /// PI and AR: their values fill two pages; page 1 is shown.
  void MarkTwoPages();

  // Cursor rules
  void CursorFixed(int cell);
  /// From start to the right up to the first digit, sign or point; on the
  /// start cell when the screen holds none after it.
  void CursorFirstDigit(int start);
  /// One cell right when the start cell is blank.
  void CursorBlankStep(int start);

private:
  LcdBuffer& m_lcd;
  LcdFieldWriter m_out;
  CLADProgram& m_program;
  int m_base;
  LocalDateTime m_now;
  bool m_live;
};

/// "%.2X" of a value's low byte.
std::string Hex2(int value);
/// The characters of a text from pos on; empty beyond its end.
std::string Tail(const std::string& text, std::size_t pos);

}  // namespace qm

#endif
