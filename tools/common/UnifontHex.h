#ifndef QM_TOOLS_COMMON_UNIFONTHEX_H
#define QM_TOOLS_COMMON_UNIFONTHEX_H

// Reading Debian's unifont.hex: one glyph a line, "XXXX:digits", 32 digits for
// an 8 x 16 glyph, 64 for a 16 x 16 one.

#include <array>
#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm::tools {

/// 16 rows of two bytes, the first byte the left half, the most significant bit
/// leftmost; an 8 x 16 glyph sits in the left half.
inline constexpr std::size_t kGlyphBytes = 32;
using Glyph = std::array<std::uint8_t, kGlyphBytes>;
using GlyphMap = std::unordered_map<char32_t, Glyph>;

inline bool parseHexByte(std::string_view digits, std::uint8_t& value) {
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
  return ec == std::errc() && end == digits.data() + 2;
}

/// Parses the glyph digits of one unifont line: 64 digits are a 16 x 16 glyph,
/// 32 digits an 8 x 16 glyph placed in the left half of each row.
inline bool parseGlyph(std::string_view digits, Glyph& glyph) {
  glyph.fill(0);
  const bool wide = digits.size() == 2 * kGlyphBytes;
  if (!wide && digits.size() != kGlyphBytes) return false;
  const std::size_t bytes = digits.size() / 2;
  for (std::size_t i = 0; i < bytes; ++i) {
    std::uint8_t value = 0;
    if (!parseHexByte(digits.substr(2 * i, 2), value)) return false;
    glyph[wide ? i : 2 * i] = value;
  }
  return true;
}

/// Parses "XXXX:digits" into its code point and glyph.
inline bool parseLine(std::string_view line, char32_t& code, Glyph& glyph) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + colon, value, 16);
  if (ec != std::errc() || end != line.data() + colon || value > 0x10FFFF) return false;
  code = value;
  return parseGlyph(line.substr(colon + 1), glyph);
}

/// Reads every glyph of a unifont.hex file; an error message on a malformed line.
inline std::optional<std::string> readUnifont(std::istream& in, GlyphMap& glyphs) {
  std::string line;
  for (std::size_t lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    char32_t code = 0;
    Glyph glyph{};
    if (!parseLine(line, code, glyph)) {
      return "malformed unifont line " + std::to_string(lineNo);
    }
    glyphs.emplace(code, glyph);  // the first glyph of a code wins
  }
  if (in.bad()) return std::string("read error");
  return std::nullopt;
}

}  // namespace qm::tools

#endif
