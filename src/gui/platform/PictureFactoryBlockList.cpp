/*
 * Paints the pictures of the FBD block list's strip from a table of letters and input counts.
 * BlockListPicture draws the input stubs first, then the body over their inner ends, and hands the
 * same painter to DrawMark for the letters or a drawn figure. A picture's index is its position in
 * the table, so reordering the table means changing the index constants below it as well. Nothing
 * is kept between calls; a valid index is painted anew each time.
 */
#include "PictureFactory.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace qm::gui {

namespace {

/// What a picture of the strip shows: its letters and how many inputs it has.
struct StripPicture {
  const char* letters;
  int inputs;
};

// clang-format off
constexpr std::array<StripPicture, 50> kStrip{{
    {"T", 1},   {"T", 2},    {"C", 3},   {"C", 2},    {"", 1},    // 4: the clock face
    {"G", 1},   {"G", 2},    {"", 1},    {"RS", 2},   {"I", 0},   // 7: the pulse wave
    {"Ai", 0},  {"HS-I", 0}, {"Q", 1},   {"M", 1},    {"N", 1},
    {"Hi", 0},  {"Lo", 0},   {"X", 0},   {"Y", 1},    {"H", 1},
    {"P", 1},   {"L", 1},    {"AND", 4}, {"AND", 4},  {"NAND", 4},
    {"NAND", 4}, {"OR", 4},  {"NOR", 4}, {"XOR", 2},  {"NOT", 1},
    {"S", 3},   {"Z", 0},    {"V", 0},   {"As", 1},   {"MD", 1},
    {"PI", 1},  {"MX", 2},   {"AR", 2},  {"DR", 1},   {"AT", 0},
    {"AQ", 1},  {"MU", 1},   {"BL", 4},  {"NI", 0},   {"NQ", 1},
    {"LG", 1},  {"MV", 1},   {"CV", 1},  {"J", 0},    {"K", 1},
}};
// clang-format on

constexpr int kClock = 4;
constexpr int kPulse = 7;
// Entries 22 and 23 both read AND, and 24 and 25 both read NAND; only the arrow tells the two of a
// pair apart.
constexpr int kAndRising = 23;
constexpr int kNandFalling = 25;

// Relies on the pen and brush the caller left on the painter, so letters and lines come out in the
// body's yellow.
void DrawMark(QPainter& p, int index, const QRectF& body) {
  if (index == kClock) {
    const QPointF centre = body.center();
    p.drawEllipse(centre, 12, 12);
    p.drawLine(centre, centre + QPointF(0, -9));
    p.drawLine(centre, centre + QPointF(6, 3));
    return;
  }
  if (index == kPulse) {
    // With the body passed in, the wave starts at (16, 32), rises to y 14 and ends at x 42, the
    // body's right edge.
    QPainterPath wave(QPointF(body.left() + 4, body.bottom() - 10));
    for (const QPointF& to : {QPointF(10, 0), QPointF(10, -18), QPointF(18, -18), QPointF(18, 0), QPointF(26, 0)})
      wave.lineTo(QPointF(body.left() + 4 + to.x(), body.bottom() - 10 + to.y()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return;
  }
  const QString shown = QString::fromLatin1(kStrip[static_cast<std::size_t>(index)].letters);
  QFont font = p.font();
  font.setBold(true);
  // Longer names get a smaller font to fit the 30 pixel body: NAND 9, AND 10, RS 14.
  font.setPixelSize(shown.size() > 3 ? 9 : shown.size() > 2 ? 10 : 14);
  p.setFont(font);
  p.drawText(body, Qt::AlignCenter, shown);
  if (index == kAndRising || index == kNandFalling) {
    // The edge the gate reacts to, as an arrow under its name.
    const qreal x = body.center().x();
    const qreal top = body.bottom() - 12;
    const qreal bottom = body.bottom() - 3;
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    // The barbs point back from the tip: rising has its tip at y 30 and barbs to 33, falling its
    // tip at 39 and barbs to 36.
    const qreal tip = index == kAndRising ? top : bottom;
    const qreal back = index == kAndRising ? 3 : -3;
    p.drawLine(QPointF(x, tip), QPointF(x - 3, tip + back));
    p.drawLine(QPointF(x, tip), QPointF(x + 3, tip + back));
  }
}

}  // namespace

QPixmap PictureFactory::BlockListPicture(int index) {
  if (index < 0 || index >= static_cast<int>(kStrip.size())) return {};
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const int inputs = kStrip[static_cast<std::size_t>(index)].inputs;
  p.setPen(QPen(Qt::black, 1.5));
  for (int i = 0; i < inputs; ++i) {
    // Each input sits in the middle of its share of 36 pixels: one input gives y 24, four give
    // 10.5, 19.5, 28.5 and 37.5.
    const qreal y = 6 + (i + 0.5) * 36.0 / inputs;
    p.drawLine(QPointF(1, y), QPointF(10, y));
  }
  const QRectF body(10, 4, 34, 40);
  p.setPen(QPen(QColor(255, 220, 0), 2));
  p.setBrush(QColor(20, 60, 170));
  p.drawRect(body);
  DrawMark(p, index, body.adjusted(2, 2, -2, -2));
  return picture;
}

}  // namespace qm::gui
