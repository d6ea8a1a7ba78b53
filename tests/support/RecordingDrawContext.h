#ifndef QM_TESTS_SUPPORT_RECORDINGDRAWCONTEXT_H
#define QM_TESTS_SUPPORT_RECORDINGDRAWCONTEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <core/platform/DrawContext.h>

namespace qm {

/**
 * @brief A drawing context that draws nothing and records every drawing call with
 * the state it was made in, so tests can check what a painter drew where.
 *
 * Text is measured with a fixed metric: an ASCII character is half the font's
 * pixel size wide, any other character the full pixel size, each plus the font's
 * extra spacing; a line is the pixel size high. Word wrap breaks at spaces.
 */
class RecordingDrawContext final : public DrawContext {
public:
  // Types
  enum class Kind : std::uint8_t {
    Line,           ///< points: from, to
    Rect,           ///< rect
    FillRect,       ///< rect, color
    Ellipse,        ///< rect (the bounds)
    Polygon,        ///< points
    Polyline,       ///< points
    Text,           ///< points: top-left; text
    TextInRect,     ///< rect, text, format
    Picture,        ///< points: top-left; pictureId
    ScaledPicture,  ///< rect (the target), pictureId
    Bitmap,         ///< rect (the target), bits, bitmapSize, color (ink), paper
  };

  /// One drawing call; the fields its kind does not use keep their defaults.
  struct Entry {
    Kind kind = Kind::Line;
    std::vector<Point> points;
    Rect rect;
    std::string text;
    TextFormat format;
    Color color = 0;
    int pictureId = 0;
    std::vector<std::uint8_t> bits;
    Size bitmapSize;
    Color paper = 0;
    DrawState state;
  };

  // Constructors / Destructor
  RecordingDrawContext() = default;
  ~RecordingDrawContext() override;

  // Queries
  const std::vector<Entry>& entries() const noexcept { return mEntries; }
  std::size_t count(Kind kind) const noexcept;
  std::vector<const Entry*> ofKind(Kind kind) const;
  /// The texts of both text kinds, in drawing order.
  std::vector<std::string> texts() const;
  /// The first text entry drawing exactly this text, or nullptr.
  const Entry* findText(std::string_view text) const noexcept;
  void clear() noexcept { mEntries.clear(); }

  // DrawContext
  void drawLine(Point from, Point to) override;
  void drawRect(const Rect& rect) override;
  void fillRect(const Rect& rect, Color color) override;
  void drawEllipse(const Rect& bounds) override;
  void drawPolygon(std::span<const Point> points) override;
  void drawPolyline(std::span<const Point> points) override;
  void drawText(Point topLeft, std::string_view text) override;
  void drawText(const Rect& rect, std::string_view text, TextFormat format = {}) override;
  Size measureText(std::string_view text, int wrapWidth = 0) const override;
  void drawPicture(int id, Point topLeft) override;
  void drawPicture(int id, const Rect& target) override;
  void drawBitmap(const Rect& target, Size size, std::span<const std::uint8_t> bits, Color ink,
                  Color paper) override;

private:
  Entry& record(Kind kind);
  int textWidth(std::string_view line) const noexcept;
  /// Number of lines one line of text takes when wrapped at spaces, and the widest.
  Size wrapLine(std::string_view line, int wrapWidth) const;

  std::vector<Entry> mEntries;
};

}  // namespace qm

#endif  // QM_TESTS_SUPPORT_RECORDINGDRAWCONTEXT_H
