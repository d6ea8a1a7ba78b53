#ifndef QM_CORE_MODEL_DIGITS_H
#define QM_CORE_MODEL_DIGITS_H

#include <cstdint>
#include <string_view>

namespace qm {

/// Hex digit value: 0-9, a-f and A-F give 0..15; every other byte gives -1.
/// Element numbers in grid cells are HexDigitValue(high) * 16 + HexDigitValue(low);
/// a malformed cell therefore yields a number that the caller's range test rejects.
int HexDigitValue(char c) noexcept;

/// Decimal digit value 0..9; every other byte gives -1 (input validation).
int DecimalDigitValue(char c) noexcept;

/// The value of the leading digits of the text in base 10 or 16, up to the first
/// other character or the text's end; 0 when it begins with none. For the short
/// number fields of names and references (the caller keeps them short).
int LeadingNumber(std::string_view text, int base) noexcept;

/// Hex digit value for relay replies: 0-9 and upper-case A-F give 0..15; every other
/// byte (lower-case letters included) gives 0, so a damaged reply decodes to zeros.
int HexDigitOrZero(unsigned char c) noexcept;

/// Firmware version from three digit characters: units, tenths and a third digit that
/// counts 0..9 in hundredths and continues with A..F in thousandths above .09
/// ('3','7','5' -> 3.75; '1','2','A' -> 1.291), so versions compare correctly as floats.
float VersionFromDigits(char units, char tenths, char third) noexcept;

/// The text read as an unsigned 32-bit hexadecimal number: leading white space,
/// an optional sign, an optional 0x prefix, digits up to the first non-hex byte.
/// No digits gives 0; a value beyond 32 bits gives 4294967295; the rest is ignored.
std::uint32_t HexStringValue(std::string_view text) noexcept;

}  // namespace qm

#endif
