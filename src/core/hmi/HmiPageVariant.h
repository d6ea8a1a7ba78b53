#ifndef QM_CORE_HMI_HMIPAGEVARIANT_H
#define QM_CORE_HMI_HMIPAGEVARIANT_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace qm {

/**
 * @brief What one reader of HMI/Text pages makes of the codes that differ
 *        between the renderers: the width of a value field (242) and of a
 *        preset field (244) by element letter, the rows a clock parameter
 *        line with item 1 takes, whether a phone row (243) may start any line,
 *        and where a preset field keeps its item digit.
 *
 * A letter of width 0 makes no field: its code cell is a character. A variant
 * without preset widths reads 244 as a character. The walker is one; the
 * variants are data.
 */
struct HmiPageVariant {
  using Widths = std::array<std::int8_t, 26>;

  Widths fieldWidths{};
  Widths presetWidths{};
  /// Rows a clock parameter line (240 'R', item 1) owns from its own; 1 or less: its line.
  int clockLineRows = 1;
  /// A 243 in column 0 of any line makes a phone row; else only on line 0.
  bool phoneRowsAnyLine = false;
  /// Per letter the byte of a preset field that holds its item digit; 0: byte
  /// 5, or byte 4 when byte 5 reads 0.
  Widths presetItemBytes{};
  /// Per letter a byte of a preset field that makes it item 1 when it holds
  /// '1', whatever the next byte holds (0: none).
  Widths presetFirstItemBytes{};

  /// The width of a field that starts with the code and the letter; 0 when the
  /// two make no field.
  int FieldWidth(std::uint8_t code, std::uint8_t letter) const noexcept;

  /// Widths by letter from (letter, width) pairs.
  static constexpr Widths MakeWidths(std::initializer_list<std::pair<char, int>> pairs) noexcept {
    Widths w{};
    for (const auto& [letter, width] : pairs) w[static_cast<std::size_t>(letter - 'A')] = static_cast<std::int8_t>(width);
    return w;
  }
};

/// FBD pages: the FBD renderer, the FBD front panel and the FBD HMI/Text editor.
/// A counter in its 1 kHz comparison mode takes 4 cells (its renderer says so).
inline constexpr HmiPageVariant kFbdHmiPage{
    HmiPageVariant::MakeWidths({{'A', 5}, {'T', 5}, {'C', 6}, {'D', 6}, {'O', 6}, {'W', 7},
                                {'I', 4}, {'M', 4}, {'N', 4}, {'X', 4}, {'Z', 4}}),
    {}, 1, false, {}};

/// Ladder pages, one reading for the panel, the printed grid and the editor:
/// value and preset fields by letter, a clock parameter line of three rows, a
/// phone row on any line, a comparator's preset item in byte 4, a counter's
/// first preset ('1' in byte 4) whatever the cell after it holds. A counter's
/// field follows its current mode (LadderHmiWidthHook says how).
inline constexpr HmiPageVariant kLadderHmiPage{
    HmiPageVariant::MakeWidths({{'A', 5}, {'T', 5}, {'C', 6}, {'D', 6}, {'O', 6}, {'W', 7},
                                {'I', 4}, {'M', 4}, {'N', 4}, {'X', 4}, {'Z', 4}}),
    HmiPageVariant::MakeWidths({{'T', 5}, {'C', 6}, {'G', 5}, {'D', 6}, {'O', 6}}), 3, true,
    HmiPageVariant::MakeWidths({{'G', 4}}), HmiPageVariant::MakeWidths({{'C', 4}})};

}  // namespace qm

#endif
