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
 *        preset field (244) by element letter, and whether a clock parameter
 *        line with digit '1' takes the rest of the page.
 *
 * A letter of width 0 makes no field: its code cell is a character. A variant
 * without preset widths reads 244 as a character. The walker is one; the
 * variants are data.
 */
struct HmiPageVariant {
  using Widths = std::array<std::int8_t, 26>;

  Widths fieldWidths{};
  Widths presetWidths{};
  bool clockLineFillsPage = false;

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
    {}, false};

/// Ladder pages in the view's page grid and on paper: wider timer, counter and
/// register fields, no AQ or AT fields, 244 a character, a clock line '1' that
/// ends the page.
inline constexpr HmiPageVariant kLadderGridHmiPage{
    HmiPageVariant::MakeWidths({{'A', 5}, {'T', 6}, {'C', 7}, {'D', 7},
                                {'I', 4}, {'M', 4}, {'N', 4}, {'X', 4}, {'Z', 4}}),
    {}, true};

/// Ladder pages on the emulated front panel: the FBD widths and the preset
/// fields (a counter showing its parameter 1 in mode 8 takes 6, its reader says so).
inline constexpr HmiPageVariant kLadderPanelHmiPage{
    HmiPageVariant::MakeWidths({{'A', 5}, {'T', 5}, {'C', 6}, {'D', 6}, {'O', 6}, {'W', 7},
                                {'I', 4}, {'M', 4}, {'N', 4}, {'X', 4}, {'Z', 4}}),
    HmiPageVariant::MakeWidths({{'T', 6}, {'G', 6}, {'O', 6}, {'C', 7}, {'D', 7}}), false};

}  // namespace qm

#endif
