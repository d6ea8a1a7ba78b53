#ifndef QM_CORE_HMI_HMIPAGEWRITER_H
#define QM_CORE_HMI_HMIPAGEWRITER_H

#include "HmiPageWalker.h"

#include <array>
#include <span>

namespace qm {

// The rules every HMI/Text editor keeps when it changes a page, so that every
// reader may rely on them: a line item owns its whole line, a field or glyph
// pair is whole and inside its line, and a phone-number page holds only text,
// line items and fields below its number.

/// "HMI/TEXT H%.2X ..." : a phone-number page holds a byte that is not allowed.
inline constexpr int kMsgPhonePageText = 61710;
/// "The HMI with phone number must between H01-H14!"
inline constexpr int kMsgPhonePageRange = 62493;

/// Blanks every item that covers one of count cells from first: a line item
/// (or the phone line) its whole line, a field or glyph pair all its cells.
void ClearHmiCells(HmiPage& page, const HmiPageVariant& variant, int first, int count,
                   const HmiPageWalker::WidthHook& hook = {});

/// A line item (240 or 241) on a line, which it clears first; a negative digit
/// leaves the digit cell blank (analog input lines).
void WriteHmiLineItem(HmiPage& page, int line, std::uint8_t code, char letter, int number, int digit);

/// Whether a page number may hold a phone-number page (H01..H14), else the
/// editor refuses the mark with kMsgPhonePageRange.
constexpr bool HmiPhonePageAllowed(int page) noexcept { return page >= 1 && page <= HmiPage::kLastPhonePage; }

/// Whether the cells 16..63 of a phone-number page hold only 32..122, 240, 241
/// and 242 (a page without the mark passes).
bool HmiPhonePageTextValid(const HmiPage& page) noexcept;

/// The two cell images of a glyph pair item: 254 g gives 1210 and g - 5, 255 i
/// gives 1216 and i. A user glyph number outside 5..64, a device index above
/// 127 or a pair cut by its line end gives two blanks.
std::array<int, 2> GlyphPairImage(const HmiPageItem& item) noexcept;

}  // namespace qm

#endif
