#include "CharToGlyph.h"

#include <core/model/LcdGlyphs.h>

namespace qm {

namespace {

constexpr int kGlyphOffset = 247;

bool HasGlyph(int c) noexcept {
  if (c >= '0' && c <= '9') return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case '-': case '.': case '/': case ':': case '<': case '>': return true;
    default: return false;
  }
}

}  // namespace

int CharToGlyph(char c) noexcept {
  // Taken as a signed byte, so the bytes of double-byte text are negative.
  const int code = static_cast<signed char>(c);
  return HasGlyph(code) ? code + kGlyphOffset : kBlankGlyph;
}

}  // namespace qm
