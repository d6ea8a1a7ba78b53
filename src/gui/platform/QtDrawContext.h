#ifndef QM_GUI_PLATFORM_QTDRAWCONTEXT_H
#define QM_GUI_PLATFORM_QTDRAWCONTEXT_H

#include <core/platform/DrawContext.h>

#include <QFont>
#include <QPixmap>
#include <QRect>

#include <functional>
#include <optional>

class QPainter;

namespace qm::gui {

/// Gives the picture of an id; a null pixmap when there is none.
using PictureProvider = std::function<QPixmap(int id)>;

/**
 * @brief A drawing context over a QPainter: the screen, an image or a printer.
 *
 * The painter is borrowed; it must outlive this context and stay active. The
 * painter's own clip and transform, set by the caller, stay in force; the clip
 * of this context narrows them. Without a picture provider, pictures draw
 * nothing.
 */
class QtDrawContext final : public qm::DrawContext {
public:
  // Constructors / Destructor
  explicit QtDrawContext(QPainter& painter, PictureProvider pictures = {});
  ~QtDrawContext() override;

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

protected:
  void onSave() override;
  void onRestore() override;
  void onClipTo(const Rect& rect) override;

private:
  /// Selects the pen and brush of the state for a shape.
  void useShapeState();
  /// Selects the font and text colour of the state.
  void useTextState();
  const QFont& currentFont() const;
  /// The rectangle a shape covers with its outline (one pixel less wide and
  /// high than its area, as Qt strokes it), or its area when there is no pen.
  QRect shapeRect(const Rect& rect) const;

  QPainter& mPainter;
  PictureProvider mPictures;
  mutable std::optional<Font> mFontSource;  ///< the font mFont was made from
  mutable QFont mFont;
};

}  // namespace qm::gui

#endif  // QM_GUI_PLATFORM_QTDRAWCONTEXT_H
