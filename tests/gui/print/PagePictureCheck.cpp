/*
 * Compares a painted page with its recorded draw calls, entry by entry, so that something the
 * painter lost shows up as a failed expectation. The walk hands lines and both kinds of text to a
 * checker and passes over the other kinds. A checker answers true for an entry it cannot judge,
 * such as a pale or clipped one, and raises its counter only for those it does judge. The returned
 * counts therefore tell a caller whether anything was compared at all.
 */
#include "PagePictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace qm::tests {
namespace {

bool IsDarkColor(Color c) {
  // The channels are summed, so their order does not matter: 0x7F7F7F gives 381 and is dark,
  // 0x808080 gives 384 and is not.
  return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128;
}

/// Any dark pixel in the box, clipped to the picture.
bool HasInk(const QImage& image, int left, int top, int right, int bottom) {
  // All four bounds are inclusive. A box wholly outside the picture ends up with left > right or
  // top > bottom, the loops do not run, and the answer is false.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width() - 1);
  bottom = std::min(bottom, image.height() - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (qGray(image.pixel(x, y)) < 160) return true;
    }
  }
  return false;
}

bool Clipped(const RecordingDrawContext::Entry& e, int x, int y) {
  return e.state.clip && (x < e.state.clip->left || x >= e.state.clip->right || y < e.state.clip->top ||
                          y >= e.state.clip->bottom);
}

bool CheckLine(const QImage& image, const RecordingDrawContext::Entry& e, QPoint offset, PictureCheck& check) {
  const Point a = e.points[0];
  const Point b = e.points[1];
  const bool straight = a.x == b.x || a.y == b.y;
  if (!straight || std::abs(a.x - b.x) + std::abs(a.y - b.y) < 8) return true;
  if (e.state.pen.style != PenStyle::Solid || !IsDarkColor(e.state.pen.color)) return true;
  if (Clipped(e, (a.x + b.x) / 2, (a.y + b.y) / 2)) return true;
  // The clip above is in page coordinates, so the offset is added only now. A line from (10,20) to
  // (30,20) with offset (5,5) is looked for in the 3 x 3 pixels around (25,25), which tolerates a
  // shift of one pixel.
  const int x = (a.x + b.x) / 2 + offset.x();
  const int y = (a.y + b.y) / 2 + offset.y();
  ++check.lines;
  return HasInk(image, x - 1, y - 1, x + 1, y + 1);
}

bool CheckText(const QImage& image, const RecordingDrawContext::Entry& e, QPoint offset, PictureCheck& check) {
  if (e.text.find_first_not_of(' ') == std::string::npos || !IsDarkColor(e.state.textColor)) return true;
  // Plain text has no recorded box, so one is estimated with a full height per byte of text: "AB"
  // at 12 pixels gets 24 x 12. Sizes below 8 count as 8.
  const int height = std::max(e.state.font.pixelSize, 8);
  const Rect box = e.kind == RecordingDrawContext::Kind::Text
                       ? Rect::fromSize(e.points[0].x, e.points[0].y, height * static_cast<int>(e.text.size()), height)
                       : e.rect;
  if (Clipped(e, box.left, box.top)) return true;
  ++check.texts;
  return HasInk(image, box.left + offset.x(), box.top + offset.y(), box.right + offset.x(), box.bottom + offset.y());
}

}  // namespace

PictureCheck ExpectPictureShowsRecording(const QImage& image, const RecordingDrawContext& recording, QPoint offset) {
  PictureCheck check;
  for (const RecordingDrawContext::Entry& e : recording.entries()) {
    switch (e.kind) {
      case RecordingDrawContext::Kind::Line:
        EXPECT_TRUE(CheckLine(image, e, offset, check))
            << "line " << e.points[0].x << ',' << e.points[0].y << " - " << e.points[1].x << ',' << e.points[1].y;
        break;
      case RecordingDrawContext::Kind::Text:
      case RecordingDrawContext::Kind::TextInRect:
        EXPECT_TRUE(CheckText(image, e, offset, check)) << "text \"" << e.text << '"';
        break;
      default:
        break;
    }
  }
  return check;
}

}  // namespace qm::tests
