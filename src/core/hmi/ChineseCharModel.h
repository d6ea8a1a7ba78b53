#ifndef QM_CORE_HMI_CHINESECHARMODEL_H
#define QM_CORE_HMI_CHINESECHARMODEL_H

#include <core/model/LcdGlyphs.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <string_view>

namespace qm {

class LcdFontFile;

/**
 * @brief The 60 user glyphs of the HMI/Text pages as the Chinese character
 *        dialog edits them: a grid of 3 rows of 20 cells (two geometries), a
 *        cursor slot with a blinking bar, glyphs from the LCD font for typed
 *        GB2312 text, and Clear. Painted on DrawContext.
 */
class ChineseCharModel final {
public:
  static constexpr int kSlots = 60;
  static constexpr int kColumns = 20;
  static constexpr int kCellSize = 20;
  static constexpr int kBlinkMs = 400;
  static constexpr int kBlinkTimer = 1;

  /// The cell of a slot in client pixels: 20 x 20, 22 apart (24 in the wide grid).
  static Rect CellRect(int slot, bool wide) noexcept;
  /// The slot under a point; -1 when none.
  int SlotAt(Point point) const noexcept;

  /// A click: the slot under the point becomes the cursor; false beside every cell.
  bool Pick(Point point);
  /// Empties the cursor slot and moves on.
  void Clear();
  /// Fills slots from the cursor on with the glyphs of GB2312 text: only byte
  /// pairs of 0xA1..0xFE count, other bytes are skipped. The number of glyphs added.
  int AddGb2312(std::string_view text, const LcdFontFile& font);
  /// The blink timer: the bar's phase flips.
  void Blink() noexcept { m_blinkOn = m_blinkOn != 0 ? 0 : 1; }
  /// The grid and the cursor bar.
  void Paint(DrawContext& dc) const;

  // Data under the dialog's names
  int m_changed = 0;
  int m_wideGrid = 0;
  int m_blinkOn = 0;
  std::array<UserGlyph, kSlots> m_glyphs{};
  int m_cursor = 0;

private:
  void Advance() noexcept { m_cursor = (m_cursor + 1) % kSlots; }
};

}  // namespace qm

#endif
