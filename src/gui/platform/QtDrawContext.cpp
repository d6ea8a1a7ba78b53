/*
 * Carries out the drawing calls of a context on a QPainter, turning the program's own geometry,
 * colours, pens and fonts into Qt's. Outlined shapes and text first put the current state() on the
 * painter, so a change of pen or font takes effect at the next call that uses it. Save, restore
 * and clip go straight to the painter and nest there. Pictures come from the provider given at
 * construction. The painter is only borrowed and must outlive the context.
 */
#include "QtDrawContext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <climits>

namespace qm::gui {

namespace {

// The mask keeps the 24 colour bits; fromRgb makes the result opaque.
QColor toQColor(Color color) { return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFFu)); }

QRect toQRect(const Rect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }

QPoint toQPoint(Point p) { return {p.x, p.y}; }

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPolygon toQPolygon(std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point p : points) polygon << toQPoint(p);
  return polygon;
}

Qt::PenStyle toQtStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::Null:
      return Qt::NoPen;
    case PenStyle::Solid:
    default:
      return Qt::SolidLine;
  }
}

QPen toQPen(const Pen& pen) {
  QPen qpen(toQColor(pen.color));
  // A negative width becomes 0, which Qt draws as a one pixel line whatever the scale.
  qpen.setWidth(std::max(pen.width, 0));
  qpen.setStyle(toQtStyle(pen.style));
  // Qt's default join is bevelled; mitred joins keep the corners of rectangles sharp.
  qpen.setJoinStyle(Qt::MiterJoin);
  return qpen;
}

QBrush toQBrush(const Brush& brush) {
  return brush.style == BrushStyle::Null ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush.color));
}

QFont toQFont(const Font& font) {
  QFont qfont;
  // Without a face name the application's default family stays in use.
  if (!font.face.empty()) qfont.setFamily(toQString(font.face));
  // Qt accepts only pixel sizes above 0.
  qfont.setPixelSize(std::max(font.pixelSize, 1));
  qfont.setBold(font.bold);
  if (font.extraSpacing != 0) qfont.setLetterSpacing(QFont::AbsoluteSpacing, font.extraSpacing);
  return qfont;
}

int toQtFlags(TextFormat format) {
  int flags = 0;
  switch (format.h) {
    case HAlign::Center:
      flags |= Qt::AlignHCenter;
      break;
    case HAlign::Right:
      flags |= Qt::AlignRight;
      break;
    case HAlign::Left:
    default:
      flags |= Qt::AlignLeft;
      break;
  }
  switch (format.v) {
    case VAlign::Center:
      flags |= Qt::AlignVCenter;
      break;
    case VAlign::Bottom:
      flags |= Qt::AlignBottom;
      break;
    case VAlign::Top:
    default:
      flags |= Qt::AlignTop;
      break;
  }
  if (format.wordWrap) flags |= Qt::TextWordWrap;
  return flags;
}

}  // namespace

QtDrawContext::QtDrawContext(QPainter& painter, PictureProvider pictures)
  : mPainter(painter), mPictures(std::move(pictures)) {}

QtDrawContext::~QtDrawContext() = default;

void QtDrawContext::drawLine(Point from, Point to) {
  useShapeState();
  mPainter.drawLine(toQPoint(from), toQPoint(to));
}

void QtDrawContext::drawRect(const Rect& rect) {
  if (rect.isEmpty()) return;
  useShapeState();
  mPainter.drawRect(shapeRect(rect));
}

void QtDrawContext::fillRect(const Rect& rect, Color color) {
  if (rect.isEmpty()) return;
  mPainter.fillRect(toQRect(rect), toQColor(color));
}

void QtDrawContext::drawEllipse(const Rect& bounds) {
  if (bounds.isEmpty()) return;
  useShapeState();
  mPainter.drawEllipse(shapeRect(bounds));
}

void QtDrawContext::drawPolygon(std::span<const Point> points) {
  if (points.empty()) return;
  useShapeState();
  // With winding fill, parts where an outline overlaps itself in the same direction stay filled;
  // Qt's default odd-even rule would leave holes there.
  mPainter.drawPolygon(toQPolygon(points), Qt::WindingFill);
}

void QtDrawContext::drawPolyline(std::span<const Point> points) {
  if (points.empty()) return;
  useShapeState();
  mPainter.drawPolyline(toQPolygon(points));
}

void QtDrawContext::drawText(Point topLeft, std::string_view text) {
  useTextState();
  const QFontMetrics metrics(currentFont(), mPainter.device());
  // Qt places this text by its baseline, so the ascent is added: top 10 with an ascent of 12 gives
  // baseline 22.
  mPainter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), toQString(text));
}

void QtDrawContext::drawText(const Rect& rect, std::string_view text, TextFormat format) {
  if (rect.isEmpty()) return;
  useTextState();
  mPainter.drawText(toQRect(rect), toQtFlags(format), toQString(text));
}

// Measures with the same font and device as drawText, so the size fits what is painted. A
// wrapWidth of 0 or less means no wrapping; line breaks in the text still count.
Size QtDrawContext::measureText(std::string_view text, int wrapWidth) const {
  // Large enough not to limit the text, yet far enough below INT_MAX to leave room for sums on the
  // rectangle's edges.
  constexpr int kUnbounded = INT_MAX / 4;
  const QFontMetrics metrics(currentFont(), mPainter.device());
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
  const QRect bounds(0, 0, wrapWidth > 0 ? wrapWidth : kUnbounded, kUnbounded);
  const QSize size = metrics.boundingRect(bounds, flags, toQString(text)).size();
  return {size.width(), size.height()};
}

// Paints at the picture's own size, while the overload below stretches it to the target. Without a
// provider, or with a null pixmap, nothing is drawn.
void QtDrawContext::drawPicture(int id, Point topLeft) {
  const QPixmap picture = mPictures ? mPictures(id) : QPixmap();
  if (!picture.isNull()) mPainter.drawPixmap(toQPoint(topLeft), picture);
}

void QtDrawContext::drawPicture(int id, const Rect& target) {
  if (target.isEmpty()) return;
  const QPixmap picture = mPictures ? mPictures(id) : QPixmap();
  if (!picture.isNull()) mPainter.drawPixmap(toQRect(target), picture);
}

void QtDrawContext::drawBitmap(const Rect& target, Size size, std::span<const std::uint8_t> bits, Color ink,
                               Color paper) {
  if (target.isEmpty() || size.width <= 0 || size.height <= 0) return;
  QImage image(size.width, size.height, QImage::Format_RGB32);
  const QRgb inkRgb = toQColor(ink).rgb();
  const QRgb paperRgb = toQColor(paper).rgb();
  // Rows are padded to whole bytes: a width of 12 takes 2 bytes, so pixel x 9 in row 1 is bit 6 of
  // byte 3.
  const std::size_t stride = static_cast<std::size_t>(size.width + 7) / 8;
  for (int y = 0; y < size.height; ++y) {
    // Writing whole QRgb values relies on the 32 bits per pixel of Format_RGB32.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8);
      // Pixels beyond the end of the data are drawn as paper, so short data is never read past its
      // end.
      const bool set = at < bits.size() && ((bits[at] >> (7 - x % 8)) & 1) != 0;
      line[x] = set ? inkRgb : paperRgb;
    }
  }
  mPainter.drawImage(toQRect(target), image);
}

void QtDrawContext::onSave() { mPainter.save(); }

void QtDrawContext::onRestore() { mPainter.restore(); }

// Clips only ever narrow the area; the wider one comes back with onRestore.
void QtDrawContext::onClipTo(const Rect& rect) {
  // An empty rectangle clips everything away.
  mPainter.setClipRect(rect.isEmpty() ? QRect() : toQRect(rect), Qt::IntersectClip);
}

void QtDrawContext::useShapeState() {
  mPainter.setPen(toQPen(state().pen));
  mPainter.setBrush(toQBrush(state().brush));
}

void QtDrawContext::useTextState() {
  mPainter.setPen(QPen(toQColor(state().textColor)));
  mPainter.setFont(currentFont());
}

const QFont& QtDrawContext::currentFont() const {
  // The Qt font is rebuilt only when the state's font differs from the one it was made from. Both
  // members must change together, or a later call would return an outdated font.
  if (mFontSource != state().font) {
    mFont = toQFont(state().font);
    mFontSource = state().font;
  }
  return mFont;
}

// A one pixel outline reaches one pixel beyond a QRect's width and height, so the rectangle is
// shrunk by one: 10 x 10 is passed as 9 x 9 and covers 10 x 10. Without a pen the fill alone
// covers the full area.
QRect QtDrawContext::shapeRect(const Rect& rect) const {
  const QRect area = toQRect(rect);
  if (state().pen.style == PenStyle::Null) return area;
  return area.adjusted(0, 0, -1, -1);
}

}  // namespace qm::gui
