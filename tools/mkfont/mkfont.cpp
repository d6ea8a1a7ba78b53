// mkfont: makes the 16 x 16 LCD font "CHS16.FON" from unifont.hex.
//
//   mkfont <unifont.hex> <CHS16.FON>
//
// The font holds one 32-byte glyph for every GB2312 code (hi, lo in 0xA1..0xFE)
// at ((hi - 0xA1) x 94 + (lo - 0xA1)) x 32: 16 rows of two bytes, the first byte
// the left half, the most significant bit leftmost, a set bit dark. Each code is
// turned into a Unicode character through iconv's GB2312 table and its glyph
// taken from unifont; a half-width glyph sits in the left half. A code without a
// character or a glyph stays blank, so the rows GB2312 leaves empty are blank.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "../common/ToolSupport.h"
#include "../common/UnifontHex.h"

namespace {

using qm::tools::GlyphMap;
using qm::tools::kGlyphBytes;

constexpr std::string_view kTool = "mkfont";
constexpr int kFirstByte = 0xA1;
constexpr int kCodesPerRow = 94;
constexpr std::size_t kFontBytes = kCodesPerRow * kCodesPerRow * kGlyphBytes;  // 282,752

/// The one Unicode character of a GB2312 code, if iconv maps it.
std::optional<char32_t> toUnicode(qm::tools::IconvConverter& gbToUtf32, int hi, int lo) {
  const char code[2] = {static_cast<char>(hi), static_cast<char>(lo)};
  const auto utf32 = gbToUtf32.convert(std::string_view(code, 2));
  if (!utf32 || utf32->size() != 4) return std::nullopt;
  char32_t c = 0;
  for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>((*utf32)[i]);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qm::tools;
  if (argc != 3) return fail(kTool, "usage: mkfont <unifont.hex> <CHS16.FON>");

  std::ifstream hex(argv[1]);
  if (!hex) return fail(kTool, std::string("cannot open ") + argv[1]);
  GlyphMap glyphs;
  if (const auto error = readUnifont(hex, glyphs)) return fail(kTool, argv[1] + (": " + *error));

  IconvConverter gbToUtf32("UTF-32LE", "GB2312");
  if (!gbToUtf32.isOpen()) return fail(kTool, gbToUtf32.error());

  std::string font(kFontBytes, '\0');
  std::size_t placed = 0;
  for (int row = 0; row < kCodesPerRow; ++row) {
    for (int col = 0; col < kCodesPerRow; ++col) {
      const auto c = toUnicode(gbToUtf32, kFirstByte + row, kFirstByte + col);
      const auto glyph = c ? glyphs.find(*c) : glyphs.end();
      if (glyph == glyphs.end()) continue;
      const std::size_t offset = (static_cast<std::size_t>(row) * kCodesPerRow + col) * kGlyphBytes;
      std::copy(glyph->second.begin(), glyph->second.end(), font.begin() + offset);
      ++placed;
    }
  }
  // A font without a single glyph means the wrong input, not an empty font.
  if (placed == 0) return fail(kTool, std::string("no GB2312 character has a glyph in ") + argv[1]);

  if (const auto error = writeFileAtomically(argv[2], font)) return fail(kTool, *error);
  return 0;
}
