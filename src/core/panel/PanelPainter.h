#ifndef QM_CORE_PANEL_PANELPAINTER_H
#define QM_CORE_PANEL_PANELPAINTER_H

#include "LcdWindowFrame.h"
#include "PanelPictures.h"
#include "PanelScreen.h"

#include <core/model/LcdGlyphs.h>
#include <core/model/MenuGlyphs.h>
#include <core/platform/DrawContext.h>

#include <array>
#include <span>
#include <string>

namespace qm {

class LcdBuffer;
struct PanelGeometry;

/// Everything one paint of the simulated panel reads.
struct PanelPaintInput {
  const PanelGeometry* geometry = nullptr;
  const LcdBuffer* lcd = nullptr;
  PanelStateView state;         ///< blink phase included
  int cursorCell = 0;
  int cursorGlyph = 279;
  int modelCode = 0x34;
  bool currentGeneration = true;
  bool yreEdition = false;      ///< the edition word is YRE or BRAVEN
  bool simulate = false;
  bool monitor = false;
  int panelWidth = 0;
  int panelHeight = 0;
  bool keyPressed = false;
  int pressedKey = -1;          ///< key number 0..7
  int analogButton = -1;        ///< box x 3 + button; negative when none
  std::span<const int> inputs;  ///< I01.., Q01.., X01.., Y01..
  std::span<const int> outputs;
  std::span<const int> expInputs;
  std::span<const int> expOutputs;
  int expansionModules = 0;
  std::array<float, 4> analogInputs{};
  std::array<int, 4> analogDigitCursor{};
  const MenuGlyphTable* builtInGlyphs = nullptr;  ///< none while the font is not loaded
  std::span<const UserGlyph> userGlyphs;
  bool showCapacity = true;
  int freeCapacity = 0;
  Rect clientRect;             ///< the view's remembered client rectangle
  bool fiveContact = false;
  int statusTop = 0;           ///< y of the status line
  // Where the FBD view's panel differs
  bool statusLine = true;      ///< the ladder view's capacity and mode line
  Size switchSize{16, 31};
  std::array<Size, 8> pressedKeySizes = PanelPicture::kPressedKeySizes;
  /// The LCD as composed by its own view; none: from the ladder's screen map.
  const LcdWindowFrame* lcdFrame = nullptr;
  /// A 16 x 16 character without a table entry: a blank box, or nothing drawn.
  bool blankMissingWide = true;
};

/**
 * @brief Paints the simulated relay: its picture, pad and LED, switches, lamps,
 *        expansion modules and analog boxes, the pressed key, the status line
 *        and the LCD with its cursor.
 *
 * Pictures are drawn by id (PanelPicture), LCD glyphs as pictures
 * PanelPicture::Glyph(code), 16 x 16 characters as 1-bit bitmaps. Painting
 * changes nothing: the cursor is drawn over the cell, not written into it.
 */
class PanelPainter final {
public:
  PanelPainter(DrawContext& dc, const PanelPaintInput& input) noexcept : m_dc(dc), m_in(input) {}

  void DrawSimulatorView();
  /// Expansion modules, switches and lamps; (x, y) the expansion area's corner.
  void DrawPanelIo(Point corner);
  void DrawPressedKey();
  void DrawLcd();
  /// The ladder view's capacity and mode line alone.
  void DrawStatusLine();

  /// The relay picture the paint uses.
  int PictureId() const noexcept;
  /// The mode text of the status line (string id 61453, 61454 or 61455).
  int ModeTextId() const noexcept;

private:
  bool SimulationPictures() const noexcept { return m_in.simulate || m_in.monitor; }
  void DrawPadAndLed();
  void DrawAnalogBoxes();
  /// The ladder's window: its screen map's top line and cursor.
  LcdWindowFrame LadderLcdFrame() const;
  void DrawLcdFrame(const LcdWindowFrame& frame);
  void DrawCell(const Rect& cell, int glyph);
  void DrawWideGlyph(const Rect& cell, int marker, int index);

  DrawContext& m_dc;
  const PanelPaintInput& m_in;
};

}  // namespace qm

#endif
