#ifndef QM_CORE_PANEL_FORMATFIXEDPOINT_H
#define QM_CORE_PANEL_FORMATFIXEDPOINT_H

#include <string>

namespace qm {

/// A fixed-point text as the relay shows it: 0.001 is added to the absolute value,
/// which is then cut (not rounded) to the given decimals; the integer part is
/// padded with zeros to intDigits; a negative value gets a leading "-". Always
/// in the C locale.
std::string FormatFixedPoint(double value, int intDigits, int decimals);

/// A value held in exact hundredths, in integers (a double would lose the last
/// digit of 1.2 or 0.29): the whole part padded to intDigits, a point, then
/// decimals (1 or 2) digits cut, the sign once in front.
std::string FormatHundredths(long long hundredths, int intDigits, int decimals);

}  // namespace qm

#endif
