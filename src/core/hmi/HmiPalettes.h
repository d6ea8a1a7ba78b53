#ifndef QM_CORE_HMI_HMIPALETTES_H
#define QM_CORE_HMI_HMIPALETTES_H

#include <array>
#include <cstdint>
#include <string_view>

namespace qm {

/**
 * @brief The three palettes of the HMI/Text editors: the characters a page can
 *        hold (page byte and the glyph it shows), the relay's built-in Chinese
 *        glyphs and the program's user glyphs.
 *
 * Both program kinds share them: nothing here knows a block.
 */
struct HmiPalettes {
  static constexpr int kCharacters = 215;
  static constexpr int kBuiltIn = 85;
  static constexpr int kUser = 60;
  /// The entries of the characters '0'..'9' (keypad digits).
  static constexpr int kFirstDigitEntry = 16;
  /// The last entry of the plain characters 32..122 (the only ones a phone page takes).
  static constexpr int kLastPlainEntry = 90;
  /// The number a page writes after 254 for user glyph 0.
  static constexpr int kFirstUserNumber = 5;

  std::array<int, kCharacters> glyph{};
  std::array<std::uint8_t, kCharacters> byte{};
  /// The device glyph a built-in entry draws.
  std::array<std::uint8_t, kBuiltIn> builtInGlyph{};
  /// The byte a built-in entry writes after 255 (the edition may differ from the glyph).
  std::array<std::uint8_t, kBuiltIn> builtInCode{};

  /**
   * The tables: a character entry shows the glyph of its byte in the character
   * table of charSet (the program's language variant; 1 takes the second set
   * for the bytes 179..216), so the palette, the panels and print agree; the
   * edition word "FENTIS" writes 87..90 for the entries 62..65.
   */
  static HmiPalettes Make(int charSet, std::string_view editionWord);

  /// Entries of a language: 0 characters, 1 built-in glyphs, 2 user glyphs.
  static constexpr int Size(int language) noexcept {
    return language == 1 ? kBuiltIn : language == 2 ? kUser : kCharacters;
  }
};

}  // namespace qm

#endif
