#ifndef QM_CORE_PLATFORM_LCDFONTFILE_H
#define QM_CORE_PLATFORM_LCDFONTFILE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The LCD font file "CHS16.FON": 16 x 16 glyphs of 32 bytes each, one per
 *        GB2312 code in row-major order (94 x 94).
 *
 * The file is read once into memory; every glyph read is bounded to it. A glyph
 * outside the file reads as a blank glyph and reports false.
 */
class LcdFontFile final {
public:
  // Types
  static constexpr std::size_t kGlyphSize = 32;
  using Glyph = std::array<std::uint8_t, kGlyphSize>;
  /// The file name beside the executable.
  static constexpr const char* kFileName = "CHS16.FON";

  // Constructors / Destructor
  LcdFontFile() = default;
  LcdFontFile(const LcdFontFile& other) = delete;
  LcdFontFile& operator=(const LcdFontFile& other) = delete;

  // General Methods
  /// Reads the file. False, with an error text and no glyphs, when it is missing,
  /// unreadable or larger than any font file can be.
  bool Open(const std::string& path);
  bool IsOpen() const noexcept { return m_bOpen; }
  const std::string& LastError() const noexcept { return m_strError; }

  /// The 32 bytes at a byte offset of the file; a blank glyph and false when the
  /// glyph does not lie wholly inside the file.
  bool ReadGlyphAt(long long offset, Glyph& glyph) const noexcept;
  /// The glyph of a two-byte GB2312 character (hi, lo 0xA1..0xFE), at offset
  /// ((hi - 161) * 94 + (lo - 161)) * 32.
  bool ReadGb2312Glyph(std::uint8_t hi, std::uint8_t lo, Glyph& glyph) const noexcept;

private:
  // Data
  std::vector<std::uint8_t> m_bytes;
  bool m_bOpen = false;
  std::string m_strError;
};

}  // namespace qm

#endif
