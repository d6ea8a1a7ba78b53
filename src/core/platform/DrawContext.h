#ifndef QM_CORE_PLATFORM_DRAWCONTEXT_H
#define QM_CORE_PLATFORM_DRAWCONTEXT_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// A colour as 0xRRGGBB.
using Color = std::uint32_t;

/// A point in device pixels.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

/// A width and height in device pixels.
struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

/**
 * @brief A rectangle in device pixels: left and top inside, right and bottom just
 * outside, so it covers right - left columns and bottom - top rows.
 */
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // Not an aggregate, so that a braced pair is only ever a Point.
  constexpr Rect() noexcept = default;
  constexpr Rect(int l, int t, int r, int b) noexcept : left(l), top(t), right(r), bottom(b) {}
  static constexpr Rect fromSize(int x, int y, int width, int height) noexcept {
    return {x, y, x + width, y + height};
  }
  constexpr int width() const noexcept { return right - left; }
  constexpr int height() const noexcept { return bottom - top; }
  constexpr bool isEmpty() const noexcept { return right <= left || bottom <= top; }
  constexpr bool contains(Point p) const noexcept {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  /// The common part; an empty rectangle when there is none.
  Rect intersected(const Rect& other) const noexcept;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, Null };

/// Outline of lines and shapes. A width of 0 or 1 is one pixel.
struct Pen {
  Color color = 0x000000;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid, Null };

/// Interior of rectangles, ellipses and polygons; a null brush leaves it unpainted.
struct Brush {
  Color color = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;

  static constexpr Brush null() noexcept { return {0, BrushStyle::Null}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

/**
 * @brief A font by face name and pixel size. An empty face is the platform's
 * default face. Extra spacing is added after every character, in pixels.
 */
struct Font {
  std::string face;
  int pixelSize = 12;
  bool bold = false;
  int extraSpacing = 0;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };

/// Placing of a text inside a rectangle. Lines always break at '\n'; with word
/// wrap they also break between words to fit the rectangle's width.
struct TextFormat {
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  bool wordWrap = false;
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

/// Everything a drawing call depends on, saved and restored as one.
struct DrawState {
  Pen pen;
  Brush brush;
  Font font;
  Color textColor = 0x000000;
  std::optional<Rect> clip;  ///< nothing: not clipped
  friend bool operator==(const DrawState&, const DrawState&) = default;
};

/**
 * @brief The drawing surface of every painter: screen, image, printer and tests.
 *
 * Coordinates are integer device pixels. Texts are UTF-8; a painter whose text
 * comes from relay or file bytes (GB2312) converts it with the platform text
 * codec before drawing or measuring it.
 *
 * The state (pen, brush, font, text colour, clip) lives here; implementations
 * read it when they draw. The defaults are a black one-pixel solid pen, a white
 * solid brush, the default face at 12 pixels, black text and no clip.
 * Shapes are outlined with the pen and filled with the brush; text takes the
 * text colour and is drawn without background.
 */
class DrawContext {
public:
  DrawContext() = default;
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;
  virtual ~DrawContext();

  // State
  const DrawState& state() const noexcept { return mState; }
  void setPen(const Pen& pen) { mState.pen = pen; }
  void setBrush(const Brush& brush) { mState.brush = brush; }
  void setFont(const Font& font) { mState.font = font; }
  void setTextColor(Color color) { mState.textColor = color; }
  /// Narrows the clip to its common part with rect (until the matching restore).
  void clipTo(const Rect& rect);
  /// Saves the whole state; restore() returns to it. An unmatched restore is ignored.
  void save();
  void restore();

  // Shapes
  /// A line with both end points drawn.
  virtual void drawLine(Point from, Point to) = 0;
  /// Outline with the pen on the rectangle's outermost pixels, interior with the
  /// brush; with a null pen the brush covers the whole rectangle.
  virtual void drawRect(const Rect& rect) = 0;
  /// Fills exactly the rectangle with a colour; pen and brush are untouched.
  virtual void fillRect(const Rect& rect, Color color) = 0;
  /// The ellipse inscribed in the rectangle, outlined and filled as drawRect.
  virtual void drawEllipse(const Rect& bounds) = 0;
  /// A closed polygon, filled with the winding rule.
  virtual void drawPolygon(std::span<const Point> points) = 0;
  /// An open line through the points.
  virtual void drawPolyline(std::span<const Point> points) = 0;

  // Text
  /// One line of text with its top-left corner at the point.
  virtual void drawText(Point topLeft, std::string_view text) = 0;
  /// Text placed in a rectangle and clipped to it.
  virtual void drawText(const Rect& rect, std::string_view text, TextFormat format = {}) = 0;
  /// Extent of a text in the current font: the widest line by the number of lines.
  /// With wrapWidth > 0 lines also break between words to fit that width.
  virtual Size measureText(std::string_view text, int wrapWidth = 0) const = 0;

  // Pictures
  /// A picture by id at its own size, top-left corner at the point.
  virtual void drawPicture(int id, Point topLeft) = 0;
  /// A picture by id scaled into the rectangle.
  virtual void drawPicture(int id, const Rect& target) = 0;
  /// A 1-bit bitmap scaled into the rectangle: rows of (width + 7) / 8 bytes,
  /// the most significant bit leftmost; a set bit is ink, a clear bit paper.
  /// Bits missing from a short span count as clear.
  virtual void drawBitmap(const Rect& target, Size size, std::span<const std::uint8_t> bits, Color ink,
                          Color paper) = 0;

protected:
  // Hooks for implementations that keep a state stack or clip of their own:
  // called after the state here has changed.
  virtual void onSave() {}
  virtual void onRestore() {}
  /// rect is the rectangle asked for, before the intersection.
  virtual void onClipTo(const Rect& rect) { (void)rect; }

private:
  DrawState mState;
  std::vector<DrawState> mSaved;
};

}  // namespace qm

#endif  // QM_CORE_PLATFORM_DRAWCONTEXT_H
