/*
 * Turns numbers and parameter texts into glyph codes in an LcdBuffer, at cells counted from the
 * writer's base cell. The value methods first produce a text, then let Pattern spread it over the
 * cells together with the fixed point and colon glyphs. Cells that a text or pattern does not
 * reach keep their earlier glyph, so clearing a field is left to the caller.
 */
#include "LcdFieldWriter.h"

#include "CharToGlyph.h"
#include "LcdBuffer.h"
#include "PanelGlyphs.h"

#include <core/model/ParamText.h>

#include <algorithm>
#include <cstdio>

namespace qm {

std::string DecimalText(long long value, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*lld", digits, value);
  return buf;
}

long long ClampToDigits(long long value, int digits) noexcept {
  // With 5 digits the limit is 100000, so the range is -99999 to 99999. More than 18 digits would
  // overflow the product.
  long long limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return std::clamp(value, -(limit - 1), limit - 1);
}

// The minus and the digits sort at or below '9' in ASCII, letters above it.
bool IsNumberText(const std::string& text) noexcept { return !text.empty() && text[0] != ' ' && text[0] <= '9'; }

std::string_view TimeBasePattern(int base) noexcept {
  if (base == 1) return "dd.dd";
  if (base == 2) return "ddd.d";
  return "dddd";
}

void LcdFieldWriter::Glyph(int cell, int glyph) { m_lcd.Set(m_base + cell, glyph); }
int LcdFieldWriter::GlyphAt(int cell) const { return m_lcd.Get(m_base + cell); }
void LcdFieldWriter::Char(int cell, char c) { Glyph(cell, CharToGlyph(c)); }

void LcdFieldWriter::Pattern(int cell, const std::string& text, std::string_view pattern) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const int at = cell + static_cast<int>(i);
    switch (pattern[i]) {
      case '.': Glyph(at, PanelGlyph::kDot); break;
      case ':': Glyph(at, PanelGlyph::kColon); break;
      case 'd':
        // Only the d cells depend on the text: "12" by "dd.dd" still writes the point.
        if (next < text.size()) Char(at, text[next]);
        ++next;
        break;
      default: break;
    }
  }
}

void LcdFieldWriter::Text(int cell, const std::string& text, std::size_t count) {
  for (std::size_t i = 0; i < std::min(count, text.size()); ++i) {
    const int at = cell + static_cast<int>(i);
    text[i] == '.' ? Glyph(at, PanelGlyph::kDot) : Char(at, text[i]);
  }
}

void LcdFieldWriter::SignedRun(int cell, long long value) {
  // Clamping comes before the negation below, which would overflow for the lowest long long;
  // 123456 shows as 99999.
  const long long shown = ClampToDigits(value, 5);
  Glyph(cell, shown < 0 ? kSignedMinus : PanelGlyph::kBlank);
  Pattern(cell + 1, DecimalText(shown < 0 ? -shown : shown, 5), "ddddd");
}

void LcdFieldWriter::SignedParam(int cell, const std::array<std::uint8_t, 3>& code) {
  const std::string t = FormatParamText(ParamBytes(code), 5, kParamNewer);
  // The first of six characters is the sign position: "-00012" gives the minus glyph and 00012 in
  // the digit cells.
  if (t.size() == 6 && IsNumberText(t)) {
    Glyph(cell, t[0] == '-' ? kSignedMinus : PanelGlyph::kBlank);
    Pattern(cell + 1, t.substr(1), "ddddd");
  } else if (t.size() == 5) {
    Pattern(cell + 1, t, "ddddd");
  } else {
    Pattern(cell + 1, t, "dddd");
  }
}

void LcdFieldWriter::ParamOrName(int cell, const std::array<std::uint8_t, 3>& code, std::string_view pattern) {
  const std::string t = FormatParamText(ParamBytes(code), 5, kParamNewer);
  Pattern(cell, t, t.size() == 5 ? pattern : "dddd");
}

}  // namespace qm
