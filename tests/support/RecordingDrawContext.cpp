/*
 * Turns each drawing call into an Entry appended to mEntries, which the queries then scan in
 * drawing order. The drawing overrides go through record(), which sets the kind and copies the
 * current state before the caller fills in the rest. Measuring records nothing: measureText()
 * splits at newlines, wrapLine() breaks at spaces and textWidth() adds up characters in the
 * current font.
 */
#include "RecordingDrawContext.h"

#include <algorithm>

namespace qm {

namespace {

/// Calls fn for every piece of text between separators, empty pieces included.
template <typename Fn>
void forEachPiece(std::string_view text, char separator, Fn&& fn) {
  for (;;) {
    const std::size_t end = text.find(separator);
    fn(text.substr(0, end));
    // Returning here matters: npos + 1 wraps to 0, so the loop would remove nothing and never end.
    // Empty text still yields one empty piece.
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

RecordingDrawContext::~RecordingDrawContext() = default;

std::size_t RecordingDrawContext::count(Kind kind) const noexcept {
  return static_cast<std::size_t>(std::count_if(
      mEntries.begin(), mEntries.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

std::vector<const RecordingDrawContext::Entry*> RecordingDrawContext::ofKind(Kind kind) const {
  std::vector<const Entry*> found;
  for (const Entry& e : mEntries) {
    // The pointers lead into mEntries, so a later drawing call or clear() can leave them dangling.
    if (e.kind == kind) found.push_back(&e);
  }
  return found;
}

std::vector<std::string> RecordingDrawContext::texts() const {
  std::vector<std::string> found;
  for (const Entry& e : mEntries) {
    if (e.kind == Kind::Text || e.kind == Kind::TextInRect) found.push_back(e.text);
  }
  return found;
}

const RecordingDrawContext::Entry* RecordingDrawContext::findText(
    std::string_view text) const noexcept {
  const auto it = std::find_if(mEntries.begin(), mEntries.end(), [text](const Entry& e) {
    return (e.kind == Kind::Text || e.kind == Kind::TextInRect) && e.text == text;
  });
  return it == mEntries.end() ? nullptr : &*it;
}

void RecordingDrawContext::drawLine(Point from, Point to) {
  record(Kind::Line).points = {from, to};
}

void RecordingDrawContext::drawRect(const Rect& rect) { record(Kind::Rect).rect = rect; }

void RecordingDrawContext::fillRect(const Rect& rect, Color color) {
  Entry& e = record(Kind::FillRect);
  e.rect = rect;
  e.color = color;
}

void RecordingDrawContext::drawEllipse(const Rect& bounds) { record(Kind::Ellipse).rect = bounds; }

void RecordingDrawContext::drawPolygon(std::span<const Point> points) {
  record(Kind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingDrawContext::drawPolyline(std::span<const Point> points) {
  record(Kind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingDrawContext::drawText(Point topLeft, std::string_view text) {
  Entry& e = record(Kind::Text);
  e.points = {topLeft};
  e.text = text;
}

void RecordingDrawContext::drawText(const Rect& rect, std::string_view text, TextFormat format) {
  Entry& e = record(Kind::TextInRect);
  e.rect = rect;
  e.text = text;
  e.format = format;
}

Size RecordingDrawContext::measureText(std::string_view text, int wrapWidth) const {
  Size total;
  // The widest line gives the width and the heights add up; empty text still measures one line
  // high.
  forEachPiece(text, '\n', [&](std::string_view line) {
    const Size part = wrapLine(line, wrapWidth);
    total.width = std::max(total.width, part.width);
    total.height += part.height;
  });
  return total;
}

void RecordingDrawContext::drawPicture(int id, Point topLeft) {
  Entry& e = record(Kind::Picture);
  e.points = {topLeft};
  e.pictureId = id;
}

void RecordingDrawContext::drawPicture(int id, const Rect& target) {
  Entry& e = record(Kind::ScaledPicture);
  e.rect = target;
  e.pictureId = id;
}

void RecordingDrawContext::drawBitmap(const Rect& target, Size size, std::span<const std::uint8_t> bits,
                                      Color ink, Color paper) {
  Entry& e = record(Kind::Bitmap);
  e.rect = target;
  e.bitmapSize = size;
  e.bits.assign(bits.begin(), bits.end());
  e.color = ink;
  e.paper = paper;
}

RecordingDrawContext::Entry& RecordingDrawContext::record(Kind kind) {
  // The reference holds only until the next record(), which may move the entries, so callers fill
  // it in at once.
  Entry& e = mEntries.emplace_back();
  e.kind = kind;
  e.state = state();
  return e;
}

int RecordingDrawContext::textWidth(std::string_view line) const noexcept {
  const Font& font = state().font;
  int width = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Only the lead byte of a multi-byte character counts. With pixel size 16 and extra spacing 1,
    // "aé" is 9 + 17 = 26 wide.
    if (byte >= 0x80 && byte < 0xC0) continue;  // continuation of a UTF-8 sequence
    width += (byte < 0x80 ? font.pixelSize / 2 : font.pixelSize) + font.extraSpacing;
  }
  return width;
}

Size RecordingDrawContext::wrapLine(std::string_view line, int wrapWidth) const {
  const int lineHeight = state().font.pixelSize;
  // A width of zero or less turns wrapping off.
  if (wrapWidth <= 0) return {textWidth(line), lineHeight};
  const int space = textWidth(" ");
  int lines = 1;
  int widest = 0;
  int current = 0;
  bool lineStarted = false;
  forEachPiece(line, ' ', [&](std::string_view word) {
    const int w = textWidth(word);
    // A flag, not current == 0, marks the start: a leading space gives an empty first word of
    // width 0, and the space after it must still count.
    if (!lineStarted) {
      current = w;
      lineStarted = true;
    } else if (current + space + w <= wrapWidth) {
      current += space + w;
    } else {
      // With pixel size 10, no extra spacing and wrap width 30, "aaa bb" fills 15 + 5 + 10 = 30
      // and "cc" starts a second line, giving 30 by 20. A word wider than the limit is not split,
      // so the result can exceed wrapWidth.
      widest = std::max(widest, current);
      ++lines;
      current = w;
    }
  });
  // The last line has not been compared with widest yet.
  return {std::max(widest, current), lines * lineHeight};
}

}  // namespace qm
