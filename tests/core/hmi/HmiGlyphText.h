#ifndef QM_TESTS_CORE_HMI_HMIGLYPHTEXT_H
#define QM_TESTS_CORE_HMI_HMIGLYPHTEXT_H

#include <span>
#include <string>

namespace qm::tests {

/// Glyph codes as text a test can read: characters 16..122 as themselves,
/// '#' the placeholder, '=' ':', '^' and 'v' the arrows, '@' the degree sign,
/// 'U' and 'G' the first cells of user and device glyph pairs, '?' any other.
inline std::string GlyphText(std::span<const int> glyphs) {
  std::string text;
  for (const int g : glyphs) {
    if (g == 279) text += ' ';
    else if (g == 282) text += '#';
    else if (g == 308) text += '=';
    else if (g == 496) text += '^';
    else if (g == 497) text += 'v';
    else if (g == 970) text += '@';
    else if (g == 1210) text += 'U';
    else if (g == 1216) text += 'G';
    else if (g >= 16 + 247 && g <= 122 + 247) text += static_cast<char>(g - 247);
    else text += '?';
  }
  return text;
}

}  // namespace qm::tests

#endif
