#ifndef QM_CORE_PRINT_TITLEBLOCKDRAWING_H
#define QM_CORE_PRINT_TITLEBLOCKDRAWING_H

#include <core/platform/DrawContext.h>

#include <string>
#include <utility>
#include <vector>

namespace qm {

/**
 * @brief The rules and texts of a printed title block in device units, as the
 *        ladder and the FBD pages lay theirs out, drawn in one go: the rules
 *        with the pen, then the texts in the font.
 *
 * An empty text leaves its cell blank; a long one runs over the rules.
 */
struct TitleBlockDrawing {
  std::vector<std::pair<Point, Point>> rules;
  std::vector<std::pair<Point, std::string>> texts;

  void Rule(Point from, Point to) { rules.emplace_back(from, to); }
  void Text(Point topLeft, std::string text) {
    if (!text.empty()) texts.emplace_back(topLeft, std::move(text));
  }
  /// Draws it with the pen and font; the context's state is kept.
  void Draw(DrawContext& dc, const Pen& pen, const Font& font) const;
};

}  // namespace qm

#endif
