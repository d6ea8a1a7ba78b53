/*
 * Finds a glyph's rows by binary search over the generated table; the result points into that
 * table, so nothing is copied.
 */
#include "GlyphAtlas.h"

#include <algorithm>

namespace qm::GlyphAtlas {

const GlyphRows* Find(int code) noexcept {
  const GlyphAtlasEntry* end = kGlyphAtlasEntries + kGlyphAtlasCount;
  const GlyphAtlasEntry* found =
      std::lower_bound(kGlyphAtlasEntries, end, code, [](const GlyphAtlasEntry& e, int c) { return e.code < c; });
  return found != end && found->code == code ? &found->rows : nullptr;
}

}  // namespace qm::GlyphAtlas
