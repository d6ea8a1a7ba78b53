#include "HmiPalettes.h"

#include <core/model/CProgramBase.h>

#include <charconv>

namespace qm {
namespace {

constexpr std::string_view kSecondEditionWord = "FENTIS";
constexpr int kEditionFirst = 62;
constexpr int kEditionLast = 65;
constexpr int kEditionCode = 87;

struct Band {
  int first, last;  ///< entries
  int byteShift;    ///< page byte = entry + shift
  int glyphShift;   ///< glyph = entry + shift
};

// clang-format off
constexpr Band kBands[] = {
    {0, 90, 32, 279},   {91, 95, 32, 416},  {96, 127, 32, 279},
    {129, 184, 32, 285}, {185, 196, 32, 302}, {197, 203, 35, 302}, {206, 210, 42, 594},
};
// One-off entries: entry, page byte, glyph.
constexpr int kSingles[][3] = {{128, 160, 413}, {204, 16, 263}, {205, 17, 264},
                               {211, 244, 471}, {212, 245, 470}, {213, 253, 473}, {214, 246, 475}};
// clang-format on

double HeaderVersion(std::string_view header, double fallback) {
  const auto colon = header.find(':');
  if (colon == std::string_view::npos) return fallback;
  double version = 0;
  const char* first = header.data() + colon + 1;
  const auto [end, ec] = std::from_chars(first, header.data() + header.size(), version);
  return ec == std::errc() && end != first ? version : fallback;
}

}  // namespace

HmiPalettes HmiPalettes::Make(bool newerDevice, int charSet, std::string_view editionWord) {
  HmiPalettes p;
  for (const Band& band : kBands) {
    for (int k = band.first; k <= band.last; ++k) {
      p.byte[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + band.byteShift);
      p.glyph[static_cast<std::size_t>(k)] = k + band.glyphShift;
    }
  }
  for (const auto& [entry, byte, glyph] : kSingles) {
    p.byte[static_cast<std::size_t>(entry)] = static_cast<std::uint8_t>(byte);
    p.glyph[static_cast<std::size_t>(entry)] = glyph;
  }
  if (newerDevice) {
    for (int k = 129; k <= 184; ++k) {
      const bool secondSet = k >= 147 && charSet == 1;
      p.glyph[static_cast<std::size_t>(k)] = k + (secondSet ? 555 : 517);
    }
  }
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

bool HmiNewerDeviceGlyphs(const CProgramBase& program, std::string_view header) {
  if (program.m_bLinked != 0) return program.IsQM3Family() || program.m_fModuleVersion > 3.099f;
  return HeaderVersion(header, program.IsQM3Family() ? 3.75 : 3.0) > 3.4;
}

}  // namespace qm
