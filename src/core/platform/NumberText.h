#ifndef QM_CORE_PLATFORM_NUMBERTEXT_H
#define QM_CORE_PLATFORM_NUMBERTEXT_H

#include <string>

namespace qm {

/// A number with a fixed count of decimals, right-aligned with spaces to at
/// least `width` characters, in the C locale whatever the user's ("%*.*f").
std::string FixedText(double value, int width, int decimals);

/// A number as upper-case hexadecimal of at least `digits` digits ("%.2X"); a
/// negative number shows its 32-bit two's complement, as printf does.
std::string HexText(int value, int digits);

}  // namespace qm

#endif
