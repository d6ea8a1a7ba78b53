/*
 * Replays the stored lines and then the texts, in the order they were added, inside one save and
 * restore pair.
 */
#include "TitleBlockDrawing.h"

namespace qm {

void TitleBlockDrawing::Draw(DrawContext& dc, const Pen& pen, const Font& font) const {
  dc.save();
  dc.setPen(pen);
  for (const auto& [from, to] : rules) dc.drawLine(from, to);
  dc.setFont(font);
  for (const auto& [at, text] : texts) dc.drawText(at, text);
  dc.restore();
}

}  // namespace qm
