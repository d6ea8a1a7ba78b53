// The simulated panel's pictures of PictureFactory.

#include "PictureFactory.h"

#include <core/panel/GlyphAtlas.h>
#include <core/panel/PanelGeometry.h>
#include <core/panel/PanelPictures.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace qm::gui {

namespace {

namespace PP = qm::PanelPicture;

const QColor kBody(232, 232, 222);
const QColor kEdge(96, 96, 96);
const QColor kTerminal(70, 70, 70);
const QColor kKey(210, 214, 222);
const QColor kPressed(120, 130, 150);
const QColor kKeyInk(40, 44, 52);

// fromRgb ignores the top byte and makes the colour opaque, so a Color without alpha bits still
// shows.
QColor Lcd(Color c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// Converts an outline from layout coordinates to picture coordinates by adding the offset to each
// corner.
QPolygon ToPolygon(const std::vector<Point>& points, QPoint by) {
  QPolygon polygon;
  for (Point p : points) polygon << QPoint(p.x, p.y) + by;
  return polygon;
}

/// The middle of a key's outline (its corners' mean), where its mark goes.
QPointF KeyMiddle(const std::vector<Point>& region, QPoint by) {
  // An outline without corners divides by 1 instead of 0, and the result is then just the offset.
  QPointF sum;
  for (Point q : region) sum += QPointF(q.x, q.y);
  return sum / static_cast<qreal>(std::max<std::size_t>(region.size(), 1)) + QPointF(by);
}

/// What a key is: its name on the four corner keys, an arrow pointing its
/// way on the four cursor keys (slots as the geometry holds them).
void DrawKeyMark(QPainter& p, int slot, QPointF at) {
  // Indexed by slot 0 to 3, so the order here must match the order of the geometry's key regions.
  static constexpr std::array<const char*, 4> kNames{"DEL", "SEL", "ESC", "OK"};
  p.setPen(kKeyInk);
  p.setBrush(kKeyInk);
  if (slot < 4) {
    QFont font = p.font();
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(at - QPointF(12, 5), QSizeF(24, 10)), Qt::AlignCenter, QString::fromLatin1(kNames[static_cast<std::size_t>(slot)]));
    return;
  }
  // Left, Right, Down, Up: the tip's direction.
  static constexpr std::array<QPointF, 4> kTips{QPointF(-1, 0), QPointF(1, 0), QPointF(0, 1), QPointF(0, -1)};
  // Slots 4 to 7 map to entries 0 to 3; a higher slot would read past the array.
  const QPointF tip = kTips[static_cast<std::size_t>(slot - 4)];
  // The tip direction turned by a quarter, which gives the arrow's base. For Left, the tip is (-1,
  // 0) and the side (0, -1), so the corners lie at (-5, 0), (5, -5) and (5, 5) from the key's
  // middle.
  const QPointF side(-tip.y(), tip.x());
  constexpr qreal kReach = 5;
  p.drawPolygon(QPolygonF{at + tip * kReach, at - tip * kReach + side * kReach, at - tip * kReach - side * kReach});
}

/// The LCD window and the eight keys, laid out as the panel lays them out.
void DrawFace(QPainter& p, const PanelGeometry& g, QPoint by) {
  // The LCD's origin in the picture. The dark frame starts 8 pixels up and left of it and is 146 x
  // 98; the paper starts 2 pixels up and left and is 134 x 86, so it covers the whole 128 x 84
  // area that begins at the origin.
  const QPoint lcd = QPoint(g.lcdOrigin.x, g.lcdOrigin.y) + by;
  p.setPen(QPen(kEdge, 2));
  p.setBrush(QColor(60, 60, 60));
  p.drawRoundedRect(QRect(lcd - QPoint(8, 8), QSize(16 * 8 + 18, 4 * 21 + 14)), 4, 4);
  p.fillRect(QRect(lcd - QPoint(2, 2), QSize(16 * 8 + 6, 4 * 21 + 2)), Lcd(PP::kLcdPaper));
  p.setPen(QPen(kEdge, 1));
  p.setBrush(kKey);
  for (std::size_t slot = 0; slot < g.keyRegions.size(); ++slot) {
    // Set again for each key because DrawKeyMark leaves its ink pen and brush on the painter;
    // without this, the second key onwards would be filled with ink.
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kKey);
    p.drawPolygon(ToPolygon(g.keyRegions[slot], by));
    DrawKeyMark(p, static_cast<int>(slot), KeyMiddle(g.keyRegions[slot], by));
  }
}

/// One row of screw terminals.
void DrawTerminals(QPainter& p, int left, int right, int y) {
  p.setPen(Qt::NoPen);
  p.setBrush(kTerminal);
  // Screws are 11 pixels wide and 18 apart, and a screw that would pass the right limit is left
  // out. On the narrow relay, left 18 and right 244 give 12 screws, the last at x 216.
  for (int x = left; x + 12 <= right; x += 18) p.drawEllipse(QRect(x, y, 11, 11));
}

// Draws a whole relay in layers: body, terminal strips, face, lettering, then the analog boxes.
// The face and the boxes take their places from LayoutSimulatorPanel, so they follow the geometry
// the panel itself computes.
QPixmap RelayPicture(const PanelPicture::RelayPictureKind& kind) {
  PanelLayoutInput in;
  in.modelCode = kind.modelCode;
  in.simulation = kind.simulation;
  // The simulation sizes are wider than the relay body and leave room beside it for the analog
  // boxes: 590 against 449 for a wide relay, 398 against 263 for a narrow one.
  const Size size = kind.simulation ? (kind.wide ? Size{590, 400} : Size{398, 377})
                                    : (kind.wide ? Size{449, 377} : Size{263, 377});
  in.panelWidth = size.width;
  in.panelHeight = size.height;
  in.screenWidth = 1024;
  const PanelGeometry g = LayoutSimulatorPanel(in);
  // The layout places the relay somewhere within the panel; this offset moves its origin to the
  // picture's corner. Whatever is taken from the geometry must have it added.
  const QPoint by(-g.origin.x, -g.origin.y);
  QPixmap pixmap(size.width, size.height);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The body keeps its plain width in the simulation picture too; the height comes from the
  // picture's size.
  const int bodyWidth = kind.wide ? 449 : 263;
  const QRect body(4, 4, bodyWidth - 8, size.height - 8);
  p.setPen(QPen(kEdge, 2));
  p.setBrush(kBody);
  p.drawRoundedRect(body, 8, 8);
  p.fillRect(QRect(body.left() + 6, body.top() + 4, body.width() - 12, 46), QColor(200, 200, 190));
  p.fillRect(QRect(body.left() + 6, body.bottom() - 40, body.width() - 12, 36), QColor(200, 200, 190));
  DrawTerminals(p, body.left() + 14, body.right() - 14, body.top() + 48 - 14);
  DrawTerminals(p, body.left() + 14, body.right() - 14, body.bottom() - 36);
  // A relay of the pad kind is drawn without window and keys; Pad() draws that face as a picture
  // of its own.
  if (!kind.pad) DrawFace(p, g, by);
  p.setPen(kEdge);
  QFont font = p.font();
  font.setPixelSize(13);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(body.left(), body.bottom() - 80, body.width(), 20), Qt::AlignCenter, QStringLiteral("PLC"));
  // The analog input boxes beside the relay.
  p.setPen(QPen(kEdge, 1));
  // Each box is spanned from its first digit to its third button, with a 22 pixel margin on the
  // left that holds the label A1, A2 and so on.
  for (int b = 0; b < g.analogBoxes; ++b) {
    const Rect& first = g.analogDigitRects[static_cast<std::size_t>(b)][0];
    const Rect& button = g.analogButtonRects[static_cast<std::size_t>(b)][2];
    p.setBrush(QColor(245, 245, 240));
    p.drawRoundedRect(QRect(QPoint(first.left - 22, first.top - 10) + by, QPoint(button.right + 8, button.bottom + 6) + by), 4, 4);
    p.fillRect(QRect(QPoint(first.left - 1, first.top - 1) + by, QSize(42, 14)), Lcd(PP::kLcdPaper));
    p.setBrush(kKey);
    for (const Rect& r : g.analogButtonRects[static_cast<std::size_t>(b)]) {
      p.drawRect(QRect(QPoint(r.left, r.top) + by, QSize(r.width(), r.height())));
    }
    p.drawText(QRect(QPoint(first.left - 22, first.top - 2) + by, QSize(20, 14)), Qt::AlignCenter,
               QStringLiteral("A%1").arg(b + 1));
  }
  return pixmap;
}

// Lays out a narrow relay and paints only its face, shifted so that the layout's origin lands at
// (136, -86), above the pad's own top edge. Window and keys thus keep the places they have on a
// relay. A change to the pad's position must change both numbers of that shift.
QPixmap Pad() {
  PanelLayoutInput in;
  in.modelCode = 0x02;
  in.panelWidth = 263;
  in.panelHeight = 377;
  const PanelGeometry g = LayoutSimulatorPanel(in);
  QPixmap pixmap(258, 155);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kEdge, 2));
  p.setBrush(kBody);
  p.drawRoundedRect(QRect(1, 1, 256, 153), 8, 8);
  // The pad sits at (x0 - 136, y0 + 86) of the plain picture.
  DrawFace(p, g, QPoint(136 - g.origin.x, -86 - g.origin.y));
  return pixmap;
}

// Gives small pictures a transparent canvas of the given size, so corners the callback leaves
// unpainted show what lies beneath. The callback runs before this returns and gets the full
// picture rectangle.
QPixmap Filled(Size size, const std::function<void(QPainter&, const QRect&)>& draw) {
  QPixmap pixmap(size.width, size.height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, QRect(0, 0, size.width, size.height));
  return pixmap;
}

QPixmap Switch(bool on) {
  // Both states use the size of the on picture, so toggling never changes the picture's extent;
  // the lamp and the LED below do the same.
  return Filled(PP::FixedSize(PP::kSwitchOn), [on](QPainter& p, const QRect& r) {
    p.setPen(QPen(kEdge, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    p.setBrush(on ? QColor(60, 200, 80) : QColor(190, 190, 190));
    // The knob has fixed coordinates, at the top (y 3) when on and lower (y 15) when off, and does
    // not follow the picture's size.
    p.drawRoundedRect(on ? QRect(3, 3, 10, 13) : QRect(3, 15, 10, 13), 2, 2);
  });
}

QPixmap Lamp(bool on) {
  return Filled(PP::FixedSize(PP::kLampOn), [on](QPainter& p, const QRect& r) {
    p.setPen(QPen(kEdge, 1));
    p.setBrush(on ? QColor(255, 70, 40) : QColor(120, 60, 60));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
  });
}

QPixmap Led(bool lit) {
  return Filled(PP::FixedSize(PP::kLedLit), [lit](QPainter& p, const QRect& r) {
    p.setPen(QPen(kEdge, 1));
    p.setBrush(lit ? QColor(60, 230, 60) : QColor(40, 80, 40));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
  });
}

/// An expansion module: a grey box with a row of terminal screws.
QPixmap Module(Size size, int units) {
  return Filled(size, [units](QPainter& p, const QRect& r) {
    // Units must be at least 1. Whole-number division leaves spare pixels at the right edge, and
    // each box is 2 pixels narrower than its share, which makes the gap between units.
    const int unitWidth = r.width() / units;
    for (int u = 0; u < units; ++u) {
      const QRect unit(r.left() + u * unitWidth, r.top(), unitWidth - 2, r.height() - 1);
      p.setPen(QPen(kEdge, 1));
      p.setBrush(kBody);
      p.drawRoundedRect(unit, 4, 4);
      DrawTerminals(p, unit.left() + 4, unit.right() - 2, unit.bottom() - 13);
    }
  });
}

QPixmap Pressed(Size size) {
  return Filled(size, [](QPainter& p, const QRect& r) {
    p.setPen(Qt::NoPen);
    // Alpha 160 of 255 lets the key underneath show through when this is painted over it.
    p.setBrush(QColor(kPressed.red(), kPressed.green(), kPressed.blue(), 160));
    p.drawRoundedRect(r, 5, 5);
  });
}

// A code without a glyph gives a cell of plain paper, not a null pixmap.
QPixmap Glyph(int code) {
  QImage image(GlyphAtlas::kWidth, GlyphAtlas::kHeight, QImage::Format_RGB32);
  image.fill(Lcd(PP::kLcdPaper));
  if (const GlyphRows* rows = GlyphAtlas::Find(code)) {
    for (int y = 0; y < GlyphAtlas::kHeight; ++y) {
      for (int x = 0; x < GlyphAtlas::kWidth; ++x) {
        // The highest bit is the leftmost pixel: a row of 0x80 inks only x 0.
        if (((*rows)[static_cast<std::size_t>(y)] >> (7 - x)) & 1) image.setPixel(x, y, Lcd(PP::kLcdInk).rgb());
      }
    }
  }
  return QPixmap::fromImage(image);
}

// The order of the tests decides the picture: ids from kGlyphBase up are glyphs, then come the
// relay pictures, then the ids with a drawing of their own.
QPixmap Draw(int id) {
  if (id >= PP::kGlyphBase) return Glyph(id - PP::kGlyphBase);
  const PP::RelayPictureKind relay = PP::DescribeRelayPicture(id);
  if (relay.known) return RelayPicture(relay);
  const Size size = PP::FixedSize(id);
  switch (id) {
    case PP::kPad: return Pad();
    case PP::kSwitchOff:
    case PP::kSwitchOn: return Switch(id == PP::kSwitchOn);
    case PP::kLampOff:
    case PP::kLampOn: return Lamp(id == PP::kLampOn);
    case PP::kLedDark:
    case PP::kLedLit: return Led(id == PP::kLedLit);
    case 915:
    case 916:
    // The id gives the number of units: 915 has one, 916 two and 917 three.
    case 917: return Module(size, id - 914);
    case 918:
    case 919:
    case 920: return Module(size, 1);
    case PP::kUnderline:
      return Filled(size, [](QPainter& p, const QRect& r) { p.fillRect(r, Lcd(PP::kLcdInk)); });
    default: break;
  }
  // Any other id with a fixed size is taken as a pressed key, so a new fixed-size picture needs
  // its own case above. An id without a size gives a null pixmap.
  return size.width > 0 ? Pressed(size) : QPixmap();
}

}  // namespace

QPixmap PictureFactory::PanelPicture(int id) {
  // Drawn once per id: the panel repaints at every blink.
  static std::unordered_map<int, QPixmap> cache;
  const auto found = cache.find(id);
  if (found != cache.end()) return found->second;
  // Null results are kept as well, so an unknown id is worked out only once. Entries are never
  // dropped, and the map has no lock.
  return cache.emplace(id, Draw(id)).first->second;
}

}  // namespace qm::gui
