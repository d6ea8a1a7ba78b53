/*
 * Paints one frame of the relay panel from a PanelPaintInput, back to front, so each later picture
 * covers what lies under it. DrawSimulatorView runs the whole sequence and is the one place that
 * checks the geometry and LCD pointers; the other draw methods, the status line apart, read the
 * geometry unchecked. The LCD takes one of two routes, a frame composed by the caller or one built
 * here from the LCD buffer and the screen map, and both end in DrawLcdFrame. The input is held by
 * reference and must outlive the painter.
 */
#include "PanelPainter.h"

#include "CharToGlyph.h"
#include "FormatFixedPoint.h"
#include "GlyphAtlas.h"
#include "LcdBuffer.h"
#include "PanelGeometry.h"
#include "PanelGlyphs.h"
#include "PanelPictures.h"
#include "WideGlyphBits.h"

#include <core/platform/StringTable.h>

#include <algorithm>
#include <string>

namespace qm {

namespace {

constexpr Color kWhite = 0xFFFFFF;
// Bits of the model code: 0x10 allows four analog boxes instead of two, 0x02 adds the pad and LED,
// and 0x08 suppresses the analog boxes.
constexpr int kPainterWideBit = 0x10;
constexpr int kPainterPadBit = 0x02;
constexpr int kPainterBit08 = 0x08;
/// The status line's face, 14 pixels high.
constexpr int kStatusFontHeight = 14;

/// The rows of an LCD glyph that digits and the point fill: the font's cell
/// has a blank row above, and its cap height starts four rows lower.
constexpr int kAnalogDigitTopRow = 5;
constexpr int kAnalogDigitRows = 10;

// The state spans may be shorter than the geometry's rectangle lists; a missing state reads as 0
// and is drawn as off.
int StateAt(std::span<const int> states, std::size_t i) noexcept { return i < states.size() ? states[i] : 0; }

/// One character of an analog box: the rows a digit or point fills, pixel
/// for pixel and centred in its 10 x 10 square (squeezing the whole cell into
/// the square left the digits a few pixels high).
void DrawAnalogDigit(DrawContext& dc, const Rect& square, const GlyphRows& rows) {
  // An 8 pixel wide glyph in a 10 x 10 square starts (10 - 8) / 2 = 1 pixel from the left, and its
  // ten rows fill the height.
  const Rect band = Rect::fromSize(square.left + (square.width() - GlyphAtlas::kWidth) / 2,
                                   square.top + (square.height() - kAnalogDigitRows) / 2, GlyphAtlas::kWidth,
                                   kAnalogDigitRows);
  // One byte holds one row of eight pixels, so the span covers rows 5 to 14 of the glyph.
  dc.drawBitmap(band, {GlyphAtlas::kWidth, kAnalogDigitRows},
                std::span<const std::uint8_t>(rows.data() + kAnalogDigitTopRow, kAnalogDigitRows),
                PanelPicture::kLcdInk, PanelPicture::kLcdPaper);
}

}  // namespace

int PanelPainter::PictureId() const noexcept {
  return PanelPicture::RelayPicture(m_in.modelCode, m_in.currentGeneration, m_in.yreEdition, SimulationPictures());
}

// Simulation wins when both flags are set.
int PanelPainter::ModeTextId() const noexcept {
  if (m_in.simulate) return 61453;
  return m_in.monitor ? 61454 : 61455;
}

void PanelPainter::DrawSimulatorView() {
  // The LCD buffer is required here even when lcdFrame supplies the cells.
  if (m_in.geometry == nullptr || m_in.lcd == nullptr) return;
  const PanelGeometry& g = *m_in.geometry;
  // The rectangle is given by its edges and reaches past the panel: a 600 x 400 panel is cleared
  // from (-5, -5) to (602, 439).
  m_dc.fillRect({-5, -5, m_in.panelWidth + 2, m_in.panelHeight + 39}, kWhite);
  m_dc.drawPicture(PictureId(), Rect::fromSize(g.origin.x, g.origin.y, g.picture.width, g.picture.height));
  if ((m_in.modelCode & kPainterPadBit) != 0) DrawPadAndLed();
  if (SimulationPictures()) {
    DrawPanelIo(g.expansionOrigin);
    // Three buttons belong to each of four boxes: button 7 is box 7 / 3 = 2, button 7 % 3 = 1. The
    // range check also keeps a negative value from becoming a huge index.
    if (m_in.analogButton >= 0 && m_in.analogButton < 12) {
      const auto b = static_cast<std::size_t>(m_in.analogButton / 3);
      const auto k = static_cast<std::size_t>(m_in.analogButton % 3);
      const Rect& r = g.analogButtonRects[b][k];
      m_dc.drawPicture(PanelPicture::kAnalogButtons[k], Rect::fromSize(r.left, r.top, 23, 15));
    }
    if ((m_in.modelCode & kPainterBit08) == 0) DrawAnalogBoxes();
  }
  if (m_in.keyPressed) DrawPressedKey();
  if (m_in.statusLine) DrawStatusLine();
  DrawLcd();
}

// The pad and LED sit 9 pixels lower while simulating or monitoring. The LED follows the blink
// phase in those modes and stays dark otherwise.
void PanelPainter::DrawPadAndLed() {
  const Point o = m_in.geometry->origin;
  const bool sim = SimulationPictures();
  m_dc.drawPicture(PanelPicture::kPad, Rect::fromSize(o.x - 136, o.y + (sim ? 95 : 86), 258, 155));
  const int led = sim && m_in.state.blinkOn ? PanelPicture::kLedLit : PanelPicture::kLedDark;
  m_dc.drawPicture(led, Rect::fromSize(o.x + 177, o.y + (sim ? 161 : 152), 15, 15));
}

void PanelPainter::DrawPanelIo(Point corner) {
  const PanelGeometry& g = *m_in.geometry;
  const int modules = m_in.expansionModules;
  // A module count outside 1 to 3 draws no expansion pictures, and further down no expansion
  // switches or lamps.
  if (modules >= 1 && modules <= 3) {
    // One picture shows all input modules together, so its id and width both follow the count: two
    // modules take picture 916, 158 pixels wide.
    constexpr std::array<int, 3> kInWidths = {70, 158, 246};
    m_dc.drawPicture(PanelPicture::kExpansionIn1 + modules - 1,
                     Rect::fromSize(corner.x, corner.y, kInWidths[static_cast<std::size_t>(modules - 1)], 55));
    // Output modules are separate pictures 114 pixels apart; the third starts at 282 + 228 = 510
    // from the corner.
    for (int m = 0; m < modules; ++m) {
      m_dc.drawPicture(PanelPicture::kExpansionOut1 + m, Rect::fromSize(corner.x + 282 + 114 * m, corner.y, 91, 43));
    }
  }
  const auto drawSwitch = [&](const Rect& r, int on) {
    m_dc.drawPicture(on != 0 ? PanelPicture::kSwitchOn : PanelPicture::kSwitchOff,
                     Rect::fromSize(r.left, r.top, m_in.switchSize.width, m_in.switchSize.height));
  };
  const auto drawLamp = [&](const Rect& r, int on) {
    m_dc.drawPicture(on != 0 ? PanelPicture::kLampOn : PanelPicture::kLampOff, Rect::fromSize(r.left, r.top, 19, 19));
  };
  for (std::size_t i = 0; i < g.switchRects.size(); ++i) drawSwitch(g.switchRects[i], StateAt(m_in.inputs, i));
  // These two models wire their seventh and eighth switches to I09 and I0A.
  if ((m_in.modelCode == 0x48 || m_in.modelCode == 0x4A) && g.switchRects.size() >= 8) {
    // These are drawn over the pictures the loop above made from inputs 6 and 7, so they must come
    // after it. The states count from zero: I09 is index 8 and I0A index 9.
    drawSwitch(g.switchRects[6], StateAt(m_in.inputs, 8));
    drawSwitch(g.switchRects[7], StateAt(m_in.inputs, 9));
  }
  for (std::size_t i = 0; i < g.lampRects.size(); ++i) drawLamp(g.lampRects[i], StateAt(m_in.outputs, i));
  // Each module adds four switches and four lamps, so two modules give eight pairs. The count is
  // cast only after its range check, which keeps a negative one from turning into a huge size.
  const std::size_t expansions = modules >= 1 && modules <= 3 ? static_cast<std::size_t>(4 * modules) : 0;
  for (std::size_t i = 0; i < expansions && i < g.expSwitchRects.size() && i < g.expLampRects.size(); ++i) {
    drawSwitch(g.expSwitchRects[i], StateAt(m_in.expInputs, i));
    drawLamp(g.expLampRects[i], StateAt(m_in.expOutputs, i));
  }
}

void PanelPainter::DrawAnalogBoxes() {
  const PanelGeometry& g = *m_in.geometry;
  const int boxes = (m_in.modelCode & kPainterWideBit) != 0 ? 4 : 2;
  for (int b = 0; b < boxes && b < g.analogBoxes; ++b) {
    const auto bi = static_cast<std::size_t>(b);
    const std::string text = FormatFixedPoint(m_in.analogInputs[bi], 1, 2);
    // A box has four digit squares, so characters past the fourth are dropped. One without an
    // atlas glyph leaves its square as it was.
    for (std::size_t d = 0; d < 4 && d < text.size(); ++d) {
      const GlyphRows* rows = GlyphAtlas::Find(CharToGlyph(text[d]));
      if (rows != nullptr) DrawAnalogDigit(m_dc, g.analogDigitRects[bi][d], *rows);
    }
    const int cursor = m_in.analogDigitCursor[bi];
    // Any cursor value outside 0 to 3 hides the underline; the input's default of 0 marks the
    // first digit.
    if (cursor >= 0 && cursor < 4) {
      const Rect& digit = g.analogDigitRects[bi][static_cast<std::size_t>(cursor)];
      m_dc.drawPicture(PanelPicture::kUnderline, Rect::fromSize(digit.left, digit.bottom + 1, 10, 2));
    }
  }
}

// The key number indexes arrays of eight, so others are ignored. The keyPressed flag is not looked
// at here; a direct caller has to test it.
void PanelPainter::DrawPressedKey() {
  const int key = m_in.pressedKey;
  if (key < 0 || key >= 8) return;
  const auto k = static_cast<std::size_t>(key);
  const Point at = m_in.geometry->keyPressedPos[k];
  const Size size = m_in.pressedKeySizes[k];
  m_dc.drawPicture(PanelPicture::kPressedKeys[k], Rect::fromSize(at.x, at.y, size.width, size.height));
}

void PanelPainter::DrawStatusLine() {
  m_dc.setFont(Font{"System", kStatusFontHeight, false, 0});
  const Rect& client = m_in.clientRect;
  const int width = client.width();
  const int f = m_in.fiveContact ? 1 : 0;
  // The line starts a third of the way across, and a twelfth further left with fiveContact: at 960
  // pixels that is 320 or 240. Below 800 pixels the shift is dropped.
  int x = client.left + width / 3 - width * f / 12;
  if (width < 800 && f == 1) x = client.left + width / 3;
  const int y = m_in.statusTop;
  // Each text at its own place, but never over the end of the one before it:
  // a face wider than the line was laid out for still leaves a space between.
  const int space = m_dc.measureText(" ").width;
  int end = client.left;
  // If the text before ended at 420 and a space is 4 pixels wide, a text meant for 400 starts at
  // 424. The calls must therefore run from left to right.
  const auto put = [&](int at, Color color, const std::string& text) {
    const int left = std::max(at, end);
    m_dc.setTextColor(color);
    m_dc.drawText(Point{left, y}, text);
    end = left + m_dc.measureText(text).width + space;
  };
  if (m_in.showCapacity) {
    put(x + 70, 0x509638, LoadString(61450));
    put(x + 140, 0x0000FF, std::to_string(m_in.freeCapacity));
    put(x + 175, 0x329638, LoadString(61451));
  }
  put(x + 550, 0x0000FF, LoadString(61452));
  put(x + 605, 0x0000FF, LoadString(ModeTextId()));
}

void PanelPainter::DrawLcd() {
  // A supplied frame replaces the ladder's completely, its cursor included. Without one, the LCD
  // buffer must be set.
  if (m_in.lcdFrame != nullptr) {
    DrawLcdFrame(*m_in.lcdFrame);
    return;
  }
  DrawLcdFrame(LadderLcdFrame());
}

LcdWindowFrame PanelPainter::LadderLcdFrame() const {
  const LcdBuffer& lcd = *m_in.lcd;
  const PanelScreenInfo screen = MapPanelScreen(m_in.state);
  const int first = LcdBuffer::kLineCells * screen.topLine;
  // The cursor cell counts from the start of the buffer, so the window's first cell is subtracted.
  // A cursor scrolled out of view falls outside the range and is not drawn.
  const int cursorPos = m_in.cursorCell - first;
  const bool cursorInWindow = cursorPos >= 0 && cursorPos < LcdBuffer::kWindowCells;
  LcdWindowFrame frame;
  for (int i = 0; i < LcdBuffer::kWindowCells; ++i) frame.glyphs[static_cast<std::size_t>(i)] = lcd.Get(first + i);
  // The index of a 16 x 16 character in the last position, even past the window.
  frame.pastWindow = lcd.Get(first + LcdBuffer::kWindowCells);
  if (!cursorInWindow) return frame;
  // This refers to the frame's copy of the cell, so the LCD buffer stays unchanged. Underline
  // keeps the glyph and only records the position; None changes nothing.
  int& glyph = frame.glyphs[static_cast<std::size_t>(cursorPos)];
  if (screen.cursor == CursorDraw::Block) glyph = PanelGlyph::kBlockCursor;
  if (screen.cursor == CursorDraw::CellGlyph) glyph = m_in.cursorGlyph;
  if (screen.cursor == CursorDraw::BlankCell) glyph = PanelGlyph::kBlank;
  if (screen.cursor == CursorDraw::Underline) frame.underline = cursorPos;
  return frame;
}

void PanelPainter::DrawLcdFrame(const LcdWindowFrame& frame) {
  const PanelGeometry& g = *m_in.geometry;
  const int cells = std::min(LcdBuffer::kWindowCells, static_cast<int>(g.lcdCellRects.size()));
  for (int i = 0; i < cells; ++i) {
    const int glyph = frame.glyphs[static_cast<std::size_t>(i)];
    const Rect& rect = g.lcdCellRects[static_cast<std::size_t>(i)];
    if (glyph == PanelGlyph::kWideBuiltIn || glyph == PanelGlyph::kWideUser) {
      // The pair is consumed even when its character cannot be drawn.
      const int index = i + 1 < LcdBuffer::kWindowCells ? frame.glyphs[static_cast<std::size_t>(i + 1)] : frame.pastWindow;
      DrawWideGlyph(rect, glyph, index);
      // The skipped cell holds an index, which would otherwise be drawn as a glyph. With 1216 in
      // cell 4 and 7 in cell 5, entry 7 is drawn at cell 4 and the loop goes on at cell 6.
      ++i;
      continue;
    }
    DrawCell(rect, glyph);
  }
  // The underline comes after all cells so that no glyph covers it; a negative position means
  // none.
  if (frame.underline >= 0 && frame.underline < cells) {
    const Rect& rect = g.lcdCellRects[static_cast<std::size_t>(frame.underline)];
    m_dc.drawPicture(PanelPicture::kUnderline, Rect{rect.left, rect.bottom - 3, rect.left + 10, rect.bottom - 1});
  }
}

void PanelPainter::DrawCell(const Rect& cell, int glyph) {
  m_dc.drawPicture(PanelPicture::Glyph(glyph), Rect::fromSize(cell.left, cell.top, GlyphAtlas::kWidth, GlyphAtlas::kHeight));
}

void PanelPainter::DrawWideGlyph(const Rect& cell, int marker, int index) {
  const UserGlyph* source = WideGlyphSource(marker, index, m_in.builtInGlyphs, m_in.userGlyphs);
  // 16 x 16 pixels two pixels in from the corner of a 20 x 20 box; an index
  // outside its table leaves the box blank, or draws nothing at all.
  if (source == nullptr && !m_in.blankMissingWide) return;
  // A null source gets this far only with blankMissingWide set, and then gives the blank box.
  const WideGlyphBox bits = WideGlyphBits(source);
  m_dc.drawBitmap(Rect::fromSize(cell.left, cell.top, kWideGlyphBox, kWideGlyphBox), {kWideGlyphBox, kWideGlyphBox},
                  bits, PanelPicture::kLcdInk, PanelPicture::kLcdPaper);
}

}  // namespace qm
