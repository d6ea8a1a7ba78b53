/*
 * Loads a glyph file into memory and copies 32-byte glyphs out of it by byte offset or by two-byte
 * code; the code lookup works out an offset and leaves the bounds check to the offset lookup.
 */
#include "LcdFontFile.h"
#include "FileBytes.h"

#include <algorithm>
#include <fstream>

namespace qm {

namespace {

/// Room for every two-byte code, far more than the 94 x 94 GB2312 table needs.
constexpr std::size_t kMaxFileSize = 256 * 256 * LcdFontFile::kGlyphSize;

}  // namespace

bool LcdFontFile::Open(const std::string& path) {
  m_bytes.clear();
  m_bOpen = false;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    m_strError = "cannot open " + path;
    return false;
  }
  // Asks for one byte over the bound, so that an oversized file can be told from one of exactly
  // the largest size.
  const std::string raw = ReadStreamPrefix(file, kMaxFileSize + 1);
  m_bytes.assign(raw.begin(), raw.end());
  if (m_bytes.size() > kMaxFileSize) {
    m_bytes.clear();
    m_strError = path + " is too large for a font file";
    return false;
  }
  m_strError.clear();
  m_bOpen = true;
  return true;
}

bool LcdFontFile::ReadGlyphAt(long long offset, Glyph& glyph) const noexcept {
  glyph.fill(0);
  if (offset < 0 || static_cast<unsigned long long>(offset) + kGlyphSize > m_bytes.size()) {
    return false;
  }
  const auto start = m_bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  std::copy(start, start + kGlyphSize, glyph.begin());
  return true;
}

bool LcdFontFile::ReadGb2312Glyph(std::uint8_t hi, std::uint8_t lo, Glyph& glyph) const noexcept {
  // A byte outside 0xA1..0xFE would land on a neighbouring row's glyph.
  if (hi < 0xA1 || hi > 0xFE || lo < 0xA1 || lo > 0xFE) {
    glyph.fill(0);
    return false;
  }
  // Each row holds 94 glyphs: B0 A1 gives (176 - 161) * 94 + 0 = 1410, which is byte offset 45120.
  const long long index = (static_cast<long long>(hi) - 161) * 94 + (lo - 161);
  return ReadGlyphAt(index * static_cast<long long>(kGlyphSize), glyph);
}

}  // namespace qm
