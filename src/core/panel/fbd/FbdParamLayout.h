#ifndef QM_CORE_PANEL_FBD_FBDPARAMLAYOUT_H
#define QM_CORE_PANEL_FBD_FBDPARAMLAYOUT_H

#include <core/platform/Clock.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace qm {

class CFBDProgram;
class CItemBase;

/// What one rendering of a block parameter screen reads besides the block's fields.
struct ParamScreenInput {
  const CItemBase& block;
  const CFBDProgram& program;
  int cursorCell = -1;
  int pendingTimeBase = -1;
  bool live = false;         ///< simulated or monitored: the numbers, never the wires
  bool moduleClock = false;  ///< monitored: the clock is the relay's
  LocalDateTime now;         ///< the clock of the live row
  int page = 1;              ///< 1 or 2 on the two-page screens
};

/// A value's text; the entry places it.
using ParamText = std::string (*)(const ParamScreenInput&);

/// Modes as a bit set: bit m for mode m, bit 31 for every mode outside 0..30.
namespace ParamModes {
inline constexpr std::uint32_t kAll = 0xFFFFFFFFU;
constexpr std::uint32_t Bit(int mode) noexcept { return mode >= 0 && mode < 31 ? 1U << mode : 1U << 31; }
constexpr std::uint32_t Only(std::initializer_list<int> modes) noexcept {
  std::uint32_t bits = 0;
  for (const int m : modes) bits |= Bit(m);
  return bits;
}
constexpr std::uint32_t AllBut(std::initializer_list<int> modes) noexcept { return ~Only(modes); }
}  // namespace ParamModes

/**
 * One entry of a layout: characters and glyph codes, or a value text, at a row
 * and column; a text is left-aligned from the column (count characters, or
 * whole when count is 0) or right-aligned ending at it. It applies in the
 * modes and on the page it names, and the live ones only while live.
 */
struct ParamItem {
  int row = 0;
  int col = 0;
  std::array<int, 4> codes{};  ///< characters, or glyph codes of 256 and above; 0 ends
  ParamText text = nullptr;
  bool right = false;
  int count = 0;
  std::uint32_t modes = ParamModes::kAll;
  int page = 0;  ///< 0 on both pages
  bool live = false;

  constexpr ParamItem In(std::uint32_t bits) const noexcept { ParamItem i = *this; i.modes = bits; return i; }
  constexpr ParamItem OnPage(int n) const noexcept { ParamItem i = *this; i.page = n; return i; }
  constexpr ParamItem Live() const noexcept { ParamItem i = *this; i.live = true; return i; }
};

constexpr ParamItem Codes(int row, int col, std::array<int, 4> codes) noexcept { return {row, col, codes}; }
constexpr ParamItem LeftText(int row, int col, ParamText text, int count = 0) noexcept {
  return {row, col, {}, text, false, count};
}
constexpr ParamItem RightText(int row, int lastCol, ParamText text) noexcept { return {row, lastCol, {}, text, true}; }

/**
 * The source override of one value field: while not live, the operand wired to
 * the pin replaces the number, written from the field's first column, and the
 * rest of the field up to its last column is blanked from the end. A column may
 * be blanked before ("c4 first") and up to two after; a field may move the
 * panel cursor.
 */
struct ParamSource {
  int pin = 0;
  int row = 0;
  int first = 0;
  int width = 0;
  int last = -1;  ///< -1: first + width - 1
  std::uint32_t modes = ParamModes::kAll;
  int page = 0;
  int blankBefore = -1;
  std::array<int, 2> blankAfter{-1, -1};
  int cursorCell = -1;

  constexpr ParamSource In(std::uint32_t bits) const noexcept { ParamSource s = *this; s.modes = bits; return s; }
  constexpr ParamSource OnPage(int n) const noexcept { ParamSource s = *this; s.page = n; return s; }
  constexpr ParamSource C4First() const noexcept { ParamSource s = *this; s.blankBefore = 4; return s; }
};

constexpr ParamSource Source(int pin, int row, int first, int width) noexcept { return {pin, row, first, width}; }

/// The screen of one block type: its heading, entries and sources.
struct ParamLayout {
  int type = 0;
  const char* label = "";                      ///< ends in column 13 of row 0
  int (*number)(const CItemBase&) = nullptr;   ///< "%.2X" in columns 14 and 15
  std::uint32_t headingModes = ParamModes::kAll;
  int (*mode)(const CItemBase&) = nullptr;     ///< none: mode 0
  bool twoPages = false;
  std::span<const ParamItem> items;
  std::span<const ParamSource> sources;
};

/// The layout of a block type; none for a type without a parameter screen.
const ParamLayout* FbdParamLayoutOf(int type) noexcept;
/// The layouts of the PID, MX, AR and CV blocks.
std::span<const ParamLayout> FbdTwoPageLayouts() noexcept;

/// The glyph after a label.
inline constexpr int kParamEquals = 308;

/// The shown block as the class of its layout.
template <class C>
const C& BlockOf(const ParamScreenInput& in) {
  return static_cast<const C&>(in.block);
}
/// A layout's heading number from a member of its class.
template <class C, auto M>
int MemberNumber(const CItemBase& block) {
  return static_cast<const C&>(block).*M;
}
/// The unit after a time.
inline std::string SecondsUnit(const ParamScreenInput&) { return "Sec"; }

/// printf of one int in the C locale ("%.5d", "%.2X", "%06d").
std::string ParamPrinted(const char* format, int value);
/// "%d" with a "0" in front of a single character.
std::string TwoDigitText(int value);
std::string TwoDigitText(std::string text);

}  // namespace qm

#endif
