#ifndef QM_CORE_HMI_HMIPAGEWALKER_H
#define QM_CORE_HMI_HMIPAGEWALKER_H

#include "HmiPage.h"
#include "HmiPageVariant.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qm {

enum class HmiItemKind : std::uint8_t {
  PhoneLine,    ///< line 0 of a phone-number page
  LineItem,     ///< 240 or 241 in column 0: the whole line
  ValueField,   ///< 242 with a letter the variant knows
  PresetField,  ///< 244 with a letter the variant knows
  UserGlyph,    ///< 254 and the glyph number
  DeviceGlyph,  ///< 255 and the glyph index
  Character,    ///< any other byte, one cell
};

/// One thing a page shows, with the cells it takes in its line.
struct HmiPageItem {
  HmiItemKind kind = HmiItemKind::Character;
  int cell = 0;        ///< its first cell
  int width = 1;       ///< cells it takes, never past its line
  int fullWidth = 1;   ///< cells it would take; more than width when the line cut it
  std::uint8_t code = HmiCode::kBlank;  ///< its first byte
  std::uint8_t letter = 0;  ///< element letter of a line item or field
  int number = 0;      ///< element number: the two hex digits after the letter (0 for others)
  int digit = 0;       ///< parameter digit of a line item: byte 5 minus '0'
  /// Item digit of a line item or field ('0'..'9', 'A'..'Z' as 0..35, else 0);
  /// 1 for a form without one.
  int item = 1;
  std::uint8_t next = 0;    ///< the byte after a glyph pair's code (0 when cut)

  bool Cut() const noexcept { return width < fullWidth; }
};

/**
 * @brief Reads an HMI/Text page item by item, by the format's precedence: the
 *        phone line, line items, then per line from the left fields, glyph
 *        pairs and characters.
 *
 * Bounded: every item stays inside its line (a clock parameter line of
 * several rows inside the page), so a field or pair that does not fit comes
 * cut (width < fullWidth) and nothing is read past cell 63. The
 * variant gives the field widths; a reader whose widths depend on the program
 * (a counter's mode) adjusts them through the width hook, which gets the item
 * with the table's width and returns the width to take.
 */
class HmiPageWalker final {
public:
  using WidthHook = std::function<int(const HmiPageItem&)>;

  HmiPageWalker(const HmiPage& page, const HmiPageVariant& variant, WidthHook hook = {}) noexcept
      : m_page(page), m_variant(variant), m_hook(std::move(hook)) {}

  /// The next item; none after the last.
  std::optional<HmiPageItem> Next();
  /// The item the walk would read if it stood at the cell (0..63); a
  /// character outside the page.
  HmiPageItem ItemAt(int cell) const;

  /// The element number of two hex digit bytes (a byte that is no upper-case
  /// hex digit counts 0).
  static int ElementNumber(std::uint8_t high, std::uint8_t low) noexcept;
  /// An item digit byte: '0'..'9' give 0..9, 'A'..'Z' 10..35, any other 0.
  static int ItemDigit(std::uint8_t byte) noexcept;

private:
  HmiPageItem LineItemAt(int cell) const;
  HmiPageItem ScanItemAt(int cell) const;
  /// Cuts an item of a full width at its line's end.
  static void Fit(HmiPageItem& item, int fullWidth) noexcept;

  const HmiPage& m_page;
  const HmiPageVariant& m_variant;
  WidthHook m_hook;
  int m_cell = 0;
};

}  // namespace qm

#endif
