#ifndef QM_CORE_PANEL_PANELGLYPHS_H
#define QM_CORE_PANEL_PANELGLYPHS_H

#include "CharToGlyph.h"

namespace qm {

/// Glyph codes of the relay's LCD that the panel screens and the painter use by
/// name. A glyph code is also the id of the 8 x 18 glyph picture in the atlas.
namespace PanelGlyph {

inline constexpr int kBlank = 279;
inline constexpr int kDigit0 = 295;     ///< "0".."9" are 295..304
inline constexpr int kLetterA = 312;    ///< "A".."Z" are 312..337
inline constexpr int kSmallA = 344;     ///< "a".."z" are 344..369
inline constexpr int kMinus = 292;
inline constexpr int kMinus2 = 942;     ///< a second minus glyph
inline constexpr int kDot = 293;
inline constexpr int kSlash = 294;
inline constexpr int kColon = 305;
inline constexpr int kEquals = 308;
inline constexpr int kPointer = 309;    ///< the menu pointer ">"
inline constexpr int kInverseShift = 55;  ///< inverse of code c is c - 55
inline constexpr int kBlockCursor = 506;
inline constexpr int kUnderline = 514;  ///< the underline cursor picture, not a cell glyph
inline constexpr int kCheckMark = 482;
inline constexpr int kCross = 139;
inline constexpr int kDegree = 970;
inline constexpr int kSlotFilled = 968;
inline constexpr int kSlotEmpty = 969;
inline constexpr int kWideBuiltIn = 1216;  ///< next cell: index into the built-in 16 x 16 table
inline constexpr int kWideUser = 1210;     ///< next cell: index into the program's user glyphs

/// Glyph of a digit 0..9 or hex digit 10..15; any other value (a damaged
/// record's) shows the character '0' + value, as the relay shows it.
inline int HexDigit(int value) noexcept {
  if (value >= 0 && value <= 9) return kDigit0 + value;
  if (value >= 10 && value <= 15) return kLetterA + value - 10;
  const int c = '0' + value;
  return c >= 0 && c <= 127 ? CharToGlyph(static_cast<char>(c)) : kBlank;
}

/// White-on-black form of a digit or hex letter glyph.
constexpr int Inverse(int glyph) noexcept { return glyph - kInverseShift; }

}  // namespace PanelGlyph

}  // namespace qm

#endif
