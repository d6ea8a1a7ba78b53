/*
 * Draws a function box's lines and texts at offsets from the box origin, and builds the operand
 * and number texts shown in it. The line methods select their own pen before drawing, while Text
 * uses whatever colour is current, which is why Magenta sets black again.
 */
#include "AnnotationCanvas.h"

#include "LadderPaintStyle.h"
#include "LadderText.h"
#include <core/model/ParamText.h>

namespace qm {

using namespace ladderstyle;

void AnnotationCanvas::Text(int x, int y, std::string_view text) {
  if (!text.empty()) mDc.drawText({mX + x, mY + y}, text);
}

void AnnotationCanvas::Magenta(int x, int y, std::string_view text) {
  mDc.setTextColor(kMagenta);
  Text(x, y, text);
  mDc.setTextColor(kBlack);
}

void AnnotationCanvas::Thin(int x1, int y1, int x2, int y2) {
  mDc.setPen(kBoxPen);
  mDc.drawLine({mX + x1, mY + y1}, {mX + x2, mY + y2});
}

void AnnotationCanvas::Thick(int x1, int y1, int x2, int y2) {
  mDc.setPen(kBracketPen);
  mDc.drawLine({mX + x1, mY + y1}, {mX + x2, mY + y2});
}

// The left side is left open at x 539, where the box continues the one before it. The output stub
// at y 51 is the middle of the brackets, which run from 30 to 72.
void AnnotationCanvas::ExtensionBox(std::string_view name) {
  Thin(539, 20, 649, 20);
  Thin(539, 82, 649, 82);
  Thin(649, 20, 649, 82);
  Thick(564, 30, 564, 72);
  Thick(563, 30, 569, 30);
  Thick(563, 72, 569, 72);
  Thick(615, 30, 615, 72);
  Thick(609, 30, 615, 30);
  Thick(609, 72, 615, 72);
  Thick(615, 51, 619, 51);
  Text(618, 43, name);
}

std::string Fpt(const std::array<std::uint8_t, 3>& bytes, int width, int encoding) {
  return FormatParamText(ParamBytes(bytes), width, encoding);
}

// For 'L' the number byte is itself a character: 'L' with 'o' gives "Low".
std::string OperandText(std::uint8_t letter, std::uint8_t number) {
  const char l = static_cast<char>(letter);
  if (letter == 'L') return DisplayBytes(std::string{'L', static_cast<char>(number), 'w'});
  return DisplayBytes(Join({std::string_view(&l, 1), HexText(number, 2)}));
}

std::string OperandTextLower(std::uint8_t letter, std::uint8_t number) {
  if (letter == 'L') return "Low";
  const char l = static_cast<char>(letter);
  return DisplayBytes(Join({std::string_view(&l, 1), HexText(number, 2, false)}));
}

// 42 becomes "00042" and then " 00042"; -42 is already six characters as "-00042" and gets no
// blank.
std::string B5Dec(int value) { return B5(DecText(value, 5)); }

std::string B5(std::string text) { return BlankBeforeWidth(std::move(text), 5); }

// An index past the end is ignored, where std::string::insert would throw.
void InsertAt(std::string& text, std::size_t index, std::string_view insert) {
  if (index <= text.size()) text.insert(index, insert);
}

}  // namespace qm
