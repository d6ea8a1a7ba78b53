#include "HmiPalettes.h"

#include <core/model/LcdGlyphs.h>

namespace qm {
namespace {

constexpr std::string_view kSecondEditionWord = "FENTIS";
constexpr int kEditionFirst = 62;
constexpr int kEditionLast = 65;
constexpr int kEditionCode = 87;

struct Band {
  int first, last;  ///< entries
  int byteShift;    ///< page byte = entry + shift
};

// clang-format off
constexpr Band kBands[] = {{0, 196, 32}, {197, 203, 35}, {206, 210, 42}};
// One-off entries: entry, page byte.
constexpr int kSingles[][2] = {{204, 16}, {205, 17}, {211, 244}, {212, 245}, {213, 253}, {214, 246}};
// clang-format on

}  // namespace

HmiPalettes HmiPalettes::Make(int charSet, std::string_view editionWord) {
  HmiPalettes p;
  for (const Band& band : kBands) {
    for (int k = band.first; k <= band.last; ++k)
      p.byte[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + band.byteShift);
  }
  for (const auto& [entry, byte] : kSingles) p.byte[static_cast<std::size_t>(entry)] = static_cast<std::uint8_t>(byte);
  // An entry shows the glyph its byte shows on both panels and in print: the
  // program's one character table, whatever relay the program is for.
  CharGlyphMap map{};
  BuildLcdGlyphMap(map, charSet);
  for (int k = 0; k < kCharacters; ++k) p.glyph[static_cast<std::size_t>(k)] = map[p.byte[static_cast<std::size_t>(k)]];
  const bool secondEdition = editionWord == kSecondEditionWord;
  for (int k = 0; k < kBuiltIn; ++k) {
    const int index = k < 2 ? k : k + 2;
    p.builtInGlyph[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(index);
    const bool moved = secondEdition && k >= kEditionFirst && k <= kEditionLast;
    p.builtInCode[static_cast<std::size_t>(k)] =
        static_cast<std::uint8_t>(moved ? kEditionCode + k - kEditionFirst : index);
  }
  return p;
}

}  // namespace qm
