#include "LcdGlyphs.h"

#include <core/device/CDeviceProtocol.h>

namespace qm {

namespace {

/// A glyph code range: characters first..last map to code + offset.
struct GlyphRange {
  int first;
  int last;
  int offset;
};

// Characters without a row here show as blank. Codes 179..216 depend on the
// language variant and are handled apart.
constexpr std::array<GlyphRange, 14> kRanges = {{
    {16, 122, 247},
    {123, 127, 384},
    {128, 159, 247},
    {160, 160, 423 - 160},
    {161, 178, 485},
    {217, 228, 270},
    {232, 239, 267},
    {241, 241, 139 - 241},
    {244, 244, 471 - 244},
    {245, 245, 470 - 245},
    {246, 246, 475 - 246},
    {247, 247, 483 - 247},
    {248, 252, 552},
    {253, 253, 473 - 253},
}};

/// Value of one relay hex character: '0'..'9', 'A'..'F'; other characters above
/// '9' count 0, characters below '0' wrap (the relay never sends them).
std::uint8_t RelayHexValue(char c) noexcept {
  const auto u = static_cast<unsigned char>(c);
  if (u <= '9') return static_cast<std::uint8_t>(u - '0');
  if (u >= 'A' && u <= 'F') return static_cast<std::uint8_t>(u - 'A' + 10);
  return 0;
}

/// Offset of relay byte (block j, k; row n) and of program byte (block j, k;
/// row r): the relay keeps each 8 x 8 block transposed.
constexpr int RelayByte(int j, int k, int n) noexcept { return 16 * j + 8 * k + n; }
constexpr int ProgramByte(int j, int k, int r) noexcept { return 16 * j + 2 * r + k; }

}  // namespace

void BuildLcdGlyphMap(CharGlyphMap& map, int languageVariant) noexcept {
  map.fill(kBlankGlyph);
  for (const GlyphRange& r : kRanges) {
    for (int c = r.first; c <= r.last; ++c) map[c] = c + r.offset;
  }
  const int variantOffset = languageVariant == 1 ? 523 : 485;
  for (int c = 179; c <= 216; ++c) map[c] = c + variantOffset;
}

bool HexGlyphToBytes(std::string_view text, UserGlyph& glyph) noexcept {
  glyph.fill(0);
  if (text.size() < 64) return false;
  std::array<std::uint8_t, 32> relay{};
  for (int i = 0; i < 32; ++i) {
    relay[i] = static_cast<std::uint8_t>(RelayHexValue(text[2 * i]) * 16 + RelayHexValue(text[2 * i + 1]));
  }
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 2; ++k) {
      for (int r = 0; r < 8; ++r) {
        unsigned out = 0;
        for (int b = 0; b < 8; ++b) {
          out |= ((relay[RelayByte(j, k, 7 - b)] >> r) & 1U) << b;
        }
        glyph[ProgramByte(j, k, r)] = static_cast<std::uint8_t>(out);
      }
    }
  }
  return true;
}

std::string BytesToHexGlyph(const UserGlyph& glyph) {
  std::array<std::uint8_t, 32> relay{};
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 2; ++k) {
      for (int n = 0; n < 8; ++n) {
        unsigned out = 0;
        for (int r = 0; r < 8; ++r) {
          out |= ((glyph[ProgramByte(j, k, r)] >> (7 - n)) & 1U) << r;
        }
        relay[RelayByte(j, k, n)] = static_cast<std::uint8_t>(out);
      }
    }
  }
  std::string text(64, '0');
  for (int i = 0; i < 32; ++i) {
    text[2 * i] = CDeviceProtocol::HexDigitChar(relay[i] >> 4);
    text[2 * i + 1] = CDeviceProtocol::HexDigitChar(relay[i] & 0x0F);
  }
  return text;
}

}  // namespace qm
